/*
 * Builds the page templates, object-template groups and sample CDs that the program ships, using
 * the program's own page model and writers. PageTemplates makes two pages for each dialog tab
 * through the helpers Add, Title and Buttons, which place unnamed, unselected objects.
 * ObjectGroups builds loose objects on a scratch page and returns copies of them.
 * WriteShippedTemplates writes a tab folder or group folder only when it lists no templates yet,
 * and stops at the first write that fails. WriteSampleCds writes the bundled sample and then a
 * second project built from the "001" template of each tab's folder.
 */
#include "shipped_templates.h"

#include "designer/new_project.h"
#include "designer/object_rules.h"
#include "designer/template_library.h"
#include "objects/object_bounds.h"
#include "project/project_file.h"
#include "project/sample_media.h"
#include "project/sample_project.h"

#include <functional>
#include <system_error>

namespace carvelle {

namespace fs = std::filesystem;

namespace {

// As<Block> reads the created properties back with std::get, so each kind number here must produce
// the kinds:: block later requested for it.
constexpr std::uint8_t kButton = 0;
constexpr std::uint8_t kImage = 2;
constexpr std::uint8_t kLabel = 3;
constexpr std::uint8_t kLink = 4;
constexpr std::uint8_t kText = 6;
constexpr std::uint8_t kTextBox = 8;
constexpr std::uint8_t kEdit = 14;
constexpr std::uint8_t kCheckBox = 16;
constexpr std::uint8_t kSimpleText = 17;
constexpr std::uint8_t kShape = 19;

// Templates carry no names: whoever uses one names its objects in their page.
TAutoObject& Add(TPage& page, std::uint8_t kind, Bounds bounds) {
    TAutoObject& object = CreateObject(page, kind, bounds.Left, bounds.Top);
    object.Command.Name.clear();
    object.Selected = false;
    // A zero or negative Width leaves whatever size CreateObject chose for the kind, and the
    // position it was given.
    if (bounds.Width > 0) {
        SetObjectBounds(object.Properties, bounds);
    }
    return object;
}

template <typename Block> Block& As(TAutoObject& object) {
    // std::get throws std::bad_variant_access when the object holds a different block type.
    return std::get<Block>(object.Properties);
}

void Title(TPage& page, const std::string& text, Bounds at, Colour colour, std::int32_t size) {
    auto& label = As<kinds::Label>(Add(page, kLabel, at));
    label.Caption = text;
    label.Font = kinds::ArialFont(size);
    label.Font.Color = colour;
    label.Font.Style = FontStyle::Bold;
}

void Buttons(TPage& page, const std::vector<std::string>& captions, std::int32_t left,
             std::int32_t top, bool across) {
    for (std::size_t i = 0; i < captions.size(); ++i) {
        // The spacing is 120 across (a 105-wide button plus 15) and 36 down (a 25-high button plus
        // 11). Example: across from left 24, the third button (i = 2) sits at 264.
        const auto step = static_cast<std::int32_t>(i) * (across ? 120 : 36);
        auto& button = As<kinds::Button>(
            Add(page, kButton, {across ? left + step : left, across ? top : top + step, 105, 25}));
        button.Caption = captions[i];
    }
}

TPage Blank(Colour back, Colour gradient, std::uint8_t gradientStyle) {
    TPage page;
    page.BackColor = back;
    page.GradientColor = gradient;
    page.GradientStyle = gradientStyle;
    return page;
}

// Two looks for each tab of the "Page Templates" dialog.
std::vector<std::vector<TPage>> PageTemplates() {
    // The assignments below fill indices 0 to 5. WriteShippedTemplates indexes this result by tab
    // up to kPageTemplateTabCount.
    std::vector<std::vector<TPage>> tabs(kPageTemplateTabCount);

    TPage menu = Blank(RgbColour(255, 255, 255), RgbColour(160, 192, 255), 1);
    Title(menu, "Welcome", {24, 20, 400, 40}, RgbColour(0, 32, 96), 24);
    Buttons(menu, {"Install", "Browse CD", "Read Me", "Exit"}, 24, 90, false);
    auto& text = As<kinds::Text>(Add(menu, kText, {160, 90, 400, 220}));
    text.Lines = "Thank you for choosing our product.\r\nStart with the buttons on the left.\r\n";
    TPage bar = Blank(RgbColour(32, 48, 64), RgbColour(96, 128, 160), 2);
    Title(bar, "Product CD", {24, 16, 500, 40}, RgbColour(255, 255, 255), 22);
    Buttons(bar, {"Install", "Documents", "Web Site", "Exit"}, 24, 360, true);
    auto& link = As<kinds::Link>(Add(bar, kLink, {24, 300, 200, 24}));
    link.Caption = "Visit our web site";
    tabs[0] = {menu, bar};

    TPage splash = Blank(RgbColour(0, 32, 96), RgbColour(0, 128, 192), 1);
    splash.BorderStyle = 0;
    splash.Width = 400;
    splash.Height = 240;
    splash.StayTime = 3;
    Title(splash, "Loading...", {40, 90, 320, 40}, RgbColour(255, 255, 255), 20);
    TPage plain = Blank(RgbColour(255, 255, 255), 0, 0);
    plain.BorderStyle = 0;
    plain.Width = 360;
    plain.Height = 200;
    Title(plain, "Welcome", {40, 70, 280, 40}, RgbColour(0, 64, 128), 22);
    tabs[1] = {splash, plain};

    TPage full = Blank(RgbColour(0, 0, 64), RgbColour(0, 96, 160), 1);
    full.WindowState = 2;
    full.BorderStyle = 0;
    TPage dark = Blank(RgbColour(24, 24, 24), RgbColour(80, 80, 80), 5);
    dark.WindowState = 2;
    dark.BorderStyle = 0;
    tabs[2] = {full, dark};

    TPage agreement = Blank(RgbColour(240, 240, 240), 0, 0);
    Title(agreement, "License Agreement", {16, 12, 400, 30}, RgbColour(0, 0, 0), 14);
    auto& terms = As<kinds::TextBox>(Add(agreement, kTextBox, {16, 50, 556, 250}));
    terms.Text = "Read the license terms before you use the software on this disc.\r\n";
    As<kinds::CheckBox>(Add(agreement, kCheckBox, {16, 312, 300, 17})).Caption =
        "I accept the terms of the agreement";
    Buttons(agreement, {"OK", "Cancel"}, 340, 350, true);
    // Buttons appended the two buttons last, so the final two objects are "OK" and "Cancel". They
    // get ButtonType 1 and 2.
    As<kinds::Button>(agreement.Objects[agreement.Objects.size() - 2]).ButtonType = 1;
    As<kinds::Button>(agreement.Objects.back()).ButtonType = 2;
    // The copy is taken after the buttons are typed, so the second look keeps them and differs
    // only in background colour.
    TPage short_ = agreement;
    short_.BackColor = RgbColour(255, 255, 255);
    tabs[3] = {agreement, short_};

    TPage security = Blank(RgbColour(240, 240, 240), 0, 0);
    security.Width = 360;
    security.Height = 180;
    Title(security, "Password", {16, 16, 200, 24}, RgbColour(0, 0, 0), 12);
    auto& password = As<kinds::Edit>(Add(security, kEdit, {16, 50, 310, 21}));
    password.PasswordChar = '*';
    Buttons(security, {"OK", "Cancel"}, 100, 100, true);
    As<kinds::Button>(security.Objects[security.Objects.size() - 2]).ButtonType = 1;
    As<kinds::Button>(security.Objects.back()).ButtonType = 2;
    // Copied after the password box and typed buttons, so both looks share them.
    TPage blue = security;
    blue.GradientStyle = 1;
    blue.BackColor = RgbColour(255, 255, 255);
    blue.GradientColor = RgbColour(160, 192, 255);
    tabs[4] = {security, blue};

    TPage goodbye = Blank(RgbColour(255, 255, 255), RgbColour(160, 192, 255), 1);
    goodbye.Width = 400;
    goodbye.Height = 200;
    goodbye.StayTime = 3;
    Title(goodbye, "Thank you!", {40, 70, 320, 40}, RgbColour(0, 32, 96), 22);
    // Copied after the title is added, so the quiet look keeps the title and drops the border and
    // gradient.
    TPage quiet = goodbye;
    quiet.BorderStyle = 0;
    quiet.GradientStyle = 0;
    tabs[5] = {goodbye, quiet};
    return tabs;
}

struct Group {
    const char* name;
    std::vector<TAutoObject> objects;
};

// Objects are created on a throwaway page because Add needs one. The lambda's auto return type
// copies `made` out before the next Add can grow the page's vector.
std::vector<Group> ObjectGroups() {
    TPage scratch;
    const auto object = [&](std::uint8_t kind, Bounds at,
                            const std::function<void(TAutoObject&)>& set) {
        TAutoObject& made = Add(scratch, kind, at);
        set(made);
        return made;
    };
    std::vector<Group> groups;
    groups.push_back({"Buttons",
                      {object(kButton, {0, 0, 105, 25},
                              [](TAutoObject& o) { As<kinds::Button>(o).Caption = "Install"; }),
                       object(kButton, {0, 0, 105, 25},
                              [](TAutoObject& o) { As<kinds::Button>(o).Caption = "Exit"; }),
                       object(kSimpleText, {0, 0, 120, 20}, [](TAutoObject& o) {
                           As<kinds::SimpleText>(o).Caption = "Read Me";
                       })}});
    groups.push_back({"Texts",
                      {object(kLabel, {0, 0, 240, 32},
                              [](TAutoObject& o) {
                                  auto& label = As<kinds::Label>(o);
                                  label.Caption = "Heading";
                                  label.Font = kinds::ArialFont(20);
                                  label.Font.Style = FontStyle::Bold;
                              }),
                       object(kLink, {0, 0, 180, 24}, [](TAutoObject& o) {
                           As<kinds::Link>(o).Caption = "Visit our web site";
                       })}});
    groups.push_back({"Shapes",
                      {object(kShape, {0, 0, 120, 80},
                              [](TAutoObject& o) {
                                  auto& shape = As<kinds::Shape>(o);
                                  shape.FillColor = RgbColour(160, 192, 255);
                                  shape.Figure = 1; // rounded rectangle
                              }),
                       object(kShape, {0, 0, 80, 80}, [](TAutoObject& o) {
                           auto& shape = As<kinds::Shape>(o);
                           shape.FillColor = RgbColour(255, 220, 120);
                           shape.Figure = 2; // ellipse
                       })}});
    // Backgrounds: dropped on a page, an Image here becomes the page's background picture.
    const auto gradient = [](std::uint32_t from, std::uint32_t to) {
        // y runs from 0 to 119 on the 160×120 bitmap, so the blend factor runs from 0 to 1. The
        // top row is `from` and the bottom row is `to`, and x is ignored, giving horizontal bands.
        return SampleBitmap(160, 120, [=](int, int y) { return MixColour(from, to, y / 119.0); });
    };
    const auto background = [&](std::uint32_t from, std::uint32_t to) {
        // `set` runs inside `object` before `background` returns, so capturing `from` and `to` by
        // reference is enough.
        return object(kImage, {0, 0, 160, 120}, [&](TAutoObject& o) {
            auto& image = As<kinds::Image>(o);
            image.Stretch = true;
            image.NormalImage = {GraphicClass::Bitmap, gradient(from, to)};
        });
    };
    groups.push_back(
        {"01Background", {background(0xFFFFFF, 0xA0C0FF), background(0x002060, 0x0080C0)}});
    return groups;
}

} // namespace

bool WriteShippedTemplates(const fs::path& templates) {
    const auto pages = PageTemplates();
    for (int tab = 0; tab < kPageTemplateTabCount; ++tab) {
        // The same page list is used on every run. Only the emptiness of the folder decides
        // whether a tab is written.
        const fs::path folder = PageTemplatesFolder(templates, tab);
        if (!ListTemplates(folder).empty()) {
            continue; // written before; a rebuild keeps what an author added
        }
        for (TPage page : pages[static_cast<std::size_t>(tab)]) {
            // Every page of a tab gets that tab's first kind and that kind's name as its caption,
            // overriding the page's own values.
            const PageKind kind = PageTemplateTabKinds(tab).front();
            page.PageKind = static_cast<std::uint8_t>(kind);
            page.Caption = PageKindName(static_cast<std::int32_t>(kind));
            // A failed write returns false at once. Folders that already hold templates are
            // skipped on the next run.
            if (!AddPageTemplate(folder, page)) {
                return false;
            }
        }
    }
    const fs::path objects = ObjectTemplatesFolder(templates);
    for (const Group& group : ObjectGroups()) {
        const fs::path folder = objects / group.name;
        std::error_code ec;
        // The error is ignored here, so an existing folder is not an error. Success is judged only
        // by the count that AddObjectTemplates returns.
        fs::create_directories(folder, ec);
        if (!ListTemplates(folder).empty()) {
            continue;
        }
        // Fewer written entries than objects given fails the whole run.
        if (AddObjectTemplates(folder, group.objects).size() != group.objects.size()) {
            return false;
        }
    }
    return true;
}

bool WriteSampleCds(const fs::path& programFolder) {
    // If the bundled sample fails, SampleCD1 is not attempted.
    if (!WriteSampleProject((programFolder / "SampleCD0").string())) {
        return false;
    }
    // A project as the new-project wizard makes it from the first template of each tab.
    std::vector<NewPageChoice> choices = DefaultNewPageChoices();
    const fs::path templates = programFolder / kTemplatesFolderName;
    for (NewPageChoice& choice : choices) {
        const fs::path folder = PageTemplatesFolder(
            templates, PageTemplateTabOf(static_cast<std::uint8_t>(choice.Kind)));
        // Every kind except SecurityForm is included, and none uses a blank page.
        choice.Included = choice.Kind != PageKind::SecurityForm;
        choice.Blank = false;
        // The choice points at the "001" entry of the tab folder that holds this kind, under the
        // program's templates folder.
        choice.Template = (folder / "001").string();
    }
    std::vector<TPage> pages;
    // Short-circuit: the project source is written only when every page was made.
    return MakeNewProjectPages(choices, pages) &&
           WriteNewProjectSource((programFolder / "SampleCD1").string(), pages);
}

} // namespace carvelle
