/*
 * Builds a complete sample project in a folder: a header with two start-up installers and eight
 * page entries, the pages with their objects, and the documents, sounds, clips and slides those
 * pages refer to. SampleHeader fixes the page order, and SamplePages builds one TPage for each
 * entry by position. WriteSampleProject then writes each page file, the generated media and
 * documents, the target file and finally the project file. Objects are made with CreateObject from
 * a kind number and read back with std::get, so each number must match the alternative asked for,
 * or std::get throws std::bad_variant_access. Any failed step ends the write with false.
 */
#include "sample_project.h"

#include "actions/action_codes.h"
#include "common/error_codes.h"
#include "common/error_report.h"
#include "common/native_path.h"
#include "common/primitives.h"
#include "designer/object_rules.h"
#include "objects/page.h"
#include "project_file.h"
#include "sample_media.h"
#include "sample_slides.h"
#include "target_file.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace carvelle {

namespace {

// The entry order is relied on: SamplePages reads entries[0] to entries[7] by position, and the
// target writer's callback looks pages up by the same index.
ProjectHeader SampleHeader() {
    ProjectHeader header;
    TSettings& s = header.Settings;
    s.Title = "Carvelle Sample CD";
    s.Style = 0;
    s.TabSheets = JoinTextLines({"Products", "Support"});
    s.TabFont.Name = "Tahoma";
    s.TabFont.Size = 9;
    s.Hint.UseCustomizedHint = true;
    s.Hint.Direction = 2;
    s.Hint.BackStyle = 2;
    s.Hint.GradientColor = RgbColour(255, 220, 120);

    TInstallWare reader;
    reader.Executable = "\\Install\\reader-setup.exe";
    reader.Parameters = "/quiet";
    reader.StartFolder = "\\Install";
    reader.Wait = true;
    // With NoViewer, the installer runs only when there is no viewer for its FileType, here PDF.
    reader.When = InstallWhen::NoViewer;
    reader.FileType = ".pdf (PDF Document)";
    reader.Prompt = true;
    reader.PromptCaption = "Install Software";
    reader.PromptMessage = "No PDF viewer was found. Install one now?";
    reader.AllowSkip = true;

    TInstallWare runtime;
    runtime.Executable = "\\Install\\runtime.exe";
    runtime.When = InstallWhen::Always;
    runtime.Prompt = true;
    runtime.PromptCaption = "Caf\xE9 Runtime"; // stored texts are Windows-1252
    runtime.PromptMessage = "The runtime will be installed now.";
    s.Installers = {reader, runtime};

    const auto page = [](const char* name, PageKind kind) {
        // Every entry gets Position 0, a SavedName equal to its Name, and is not marked modified.
        return TAutoFormInfo{name, static_cast<std::uint8_t>(kind), 0, name, false};
    };
    header.Pages = {page("Welcome", PageKind::SplashScreen), page("Main", PageKind::MainPage),
                    page("Products", PageKind::SubPage),     page("Support", PageKind::SubPage),
                    page("Gallery", PageKind::SubPage),      page("Documents", PageKind::SubPage),
                    page("Media", PageKind::SubPage),        page("Goodbye", PageKind::ExitForm)};
    return header;
}

// The help page the Support page browses; its links run the player's browser commands.
std::string SampleSupportPage() {
    // The doubled backslash is C++ escaping, so the page itself holds docs\notes.txt.
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Support</title></head>\n"
           "<body style=\"font-family: sans-serif\">\n<h2>Support</h2>\n"
           "<p>Answers to common questions are in the release notes.</p>\n"
           "<p><a href=\"about:blankCMD_OPEN=docs\\notes.txt\">Open the release notes</a></p>\n"
           "<p><a href=\"about:blankCMD_EXIT\">Close this page</a></p>\n"
           "</body></html>\n";
}

// A page of the sample: its caption, a title label and what `fill` adds.
template <typename Fill>
TPage SamplePage(const TAutoFormInfo& entry, const std::string& caption, Fill&& fill) {
    TPage page;
    // Name and kind are copied from the header entry, so each page file agrees with its list
    // entry.
    page.PageName = entry.Name;
    page.PageKind = entry.Kind;
    page.Caption = caption;
    page.GradientColor = RgbColour(40, 70, 140);
    // The title label is created first. Its reference is used only before fill runs, because any
    // later CreateObject ends it.
    auto& title = std::get<kinds::Label>(CreateObject(page, 3, 24, 16).Properties);
    title.Caption = caption;
    title.Bounds.Width = 400;
    title.Bounds.Height = 40;
    fill(page);
    // Runs after fill, so every object the fill added takes part in the reordering.
    ReorderObjects(page);
    return page;
}

kinds::Button& AddButton(TPage& page, const char* caption, std::int32_t top, ActionCode action,
                         const char* target) {
    // Kind 0 is read back as a Button. The returned reference holds only until the next
    // CreateObject, so callers set any extra fields at once, as the Register button does.
    TAutoObject& object = CreateObject(page, 0, 24, top);
    object.Command.ActionKind = ActionKindOf(action);
    object.Command.Target = target;
    auto& button = std::get<kinds::Button>(object.Properties);
    button.Caption = caption;
    button.Bounds.Width = 160;
    return button;
}

Picture SampleEmblem(std::uint32_t light, std::uint32_t dark, std::int32_t size = 112) {
    // The default of 112 pixels is used for the main page emblem. The image buttons ask for 40.
    return Picture{GraphicClass::Bitmap, SampleEmblemBitmap(size, size, light, dark)};
}

// What the page's look can do: effect text, shapes and image buttons.
void AddGallery(TPage& page) {
    page.Width = 640;
    page.Height = 480;
    // Each call creates a new label, so the caller must finish with the returned reference before
    // the next call. shadowed is complete before graded is made.
    const auto label = [&](const char* caption, std::int32_t top, std::int32_t size) -> auto& {
        auto& block = std::get<kinds::Label>(CreateObject(page, 3, 24, top).Properties);
        block.Caption = caption;
        block.Font = kinds::ArialFont(size);
        block.Font.Style = FontStyle::Bold;
        block.Bounds.Width = 300;
        block.Bounds.Height = size * 2;
        return block;
    };
    auto& shadowed = label("Soft shadow", 64, 24);
    shadowed.Font.Color = RgbColour(255, 200, 40);
    shadowed.Look.Effect.Shadow = {60, 30, Colours::Black, true, 4, 4};
    shadowed.Look.Effect.Texture.Enabled = false;
    auto& graded = label("Gradient outline", 116, 24);
    graded.Look.Effect.Gradual = {true, RgbColour(200, 0, 60), RgbColour(255, 230, 90), 3};
    graded.Look.Effect.Outline = true;
    graded.Look.Effect.Shadow.Enabled = false;
    graded.Look.Effect.Texture.Enabled = false;

    // Kind 4 is read back as a Link. Its command visits the web site given as the target.
    TAutoObject& linkObject = CreateObject(page, 4, 24, 172);
    linkObject.Command.ActionKind = ActionKindOf(ActionCode::VisitWebsite);
    linkObject.Command.Target = "https://www.example.com/";
    auto& link = std::get<kinds::Link>(linkObject.Properties);
    link.Caption = "Visit the web site";
    link.Font = kinds::ArialFont(14);
    link.Font.Color = Colours::White;
    link.Hot.UnderLine = true;
    link.Hot.Color = RgbColour(255, 220, 120);

    auto& scroll = std::get<kinds::ScrollText>(CreateObject(page, 7, 24, 210).Properties);
    scroll.Lines = JoinTextLines({"Scrolling credits", "", "Design: Carvelle",
                                  "Pictures: made by the sample", "Sound: a generated click"});
    scroll.Font = kinds::ArialFont(12);
    scroll.Font.Color = Colours::White;
    // The bounds repeat the position given to CreateObject, as they do for the other objects on
    // this page.
    scroll.Bounds = {24, 210, 280, 110};
    scroll.Look.Effect.Texture.Enabled = false;
    scroll.Look.BackColor = RgbColour(30, 50, 110);

    auto& fading = std::get<kinds::FadeLabel>(CreateObject(page, 5, 24, 336).Properties);
    fading.Lines = JoinTextLines({"Lines fade in", "one after another", "and again"});
    fading.Font = kinds::ArialFont(16);
    fading.Font.Color = Colours::White;
    fading.Bounds = {24, 336, 280, 32};
    fading.Look.Effect.Texture.Enabled = false;

    // Shapes: a row of figures with gradient, hatched and solid fills.
    struct ShapeLook {
        std::int32_t Figure;
        std::int32_t FillStyle;
        Colour Fill;
        Colour Gradient;
    };
    // Laid out three per row: i % 3 picks the column at 95-pixel steps from x 340, and i / 3 picks
    // the row, so the six shapes sit in two rows at y 64 and y 159.
    const ShapeLook shapes[] = {
        {4, 1, RgbColour(255, 240, 120), RgbColour(220, 80, 0)},
        {2, 5, RgbColour(255, 255, 255), RgbColour(40, 120, 220)},
        {1, 3, RgbColour(120, 220, 140), RgbColour(0, 90, 60)},
        {3, 1005, RgbColour(255, 255, 255), Colours::Black},
        {24, 0, RgbColour(250, 170, 200), Colours::Black},
        {29, 0, Colours::White, Colours::Black},
    };
    for (std::size_t i = 0; i < std::size(shapes); ++i) {
        const auto x = static_cast<std::int32_t>(340 + (i % 3) * 95);
        const auto y = static_cast<std::int32_t>(64 + (i / 3) * 95);
        auto& shape = std::get<kinds::Shape>(CreateObject(page, 19, x, y).Properties);
        shape.Figure = shapes[i].Figure;
        shape.FillStyle = shapes[i].FillStyle;
        shape.FillColor = shapes[i].Fill;
        shape.GradientColor = shapes[i].Gradient;
        shape.BorderWidth = 2;
        shape.BorderColor = RgbColour(20, 30, 60);
        shape.Bounds = {x, y, 80, 80};
    }

    // Image buttons with the emblem beside and above their captions.
    const std::pair<const char*, std::uint8_t> buttons[] = {{"Picture left", 0},
                                                            {"Picture on top", 1}};
    // Two buttons 140 pixels apart, at x 340 and x 480. The picture-on-top button is 90 high
    // rather than 56 so the emblem fits above its caption.
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        const auto x = static_cast<std::int32_t>(340 + i * 140);
        TAutoObject& object = CreateObject(page, 1, x, 270);
        object.Command.ActionKind = ActionKindOf(ActionCode::CloseWindow);
        auto& button = std::get<kinds::ImageButton>(object.Properties);
        button.Caption = buttons[i].first;
        button.ImageLayout = buttons[i].second;
        button.ButtonStyle = 1;
        button.NormalImage = SampleEmblem(0x9FC5FF, 0x1F3F8F, 40);
        button.MouseOverImage = SampleEmblem(0xCFE3FF, 0x3F6FBF, 40);
        button.NormalFont.Color = Colours::White;
        button.Bounds = {x, 270, 130, i == 0 ? 56 : 90};
    }
    // The slide show sits below the image buttons at (340, 364), 276 x 108.
    AddSampleSlideShow(page, 340, 364, 276, 108);
}

// A status line that shows the comment of whatever the pointer is over.
void AddCommentLine(TPage& page) {
    // Kind 17 is read back as a SimpleText. It must be added after every object it annotates,
    // because the loop below only visits objects already on the page.
    TAutoObject& line = CreateObject(page, 17, 24, 392);
    auto& caption = std::get<kinds::SimpleText>(line.Properties);
    caption.Caption = "Point at an item to learn more.";
    caption.Font.Color = Colours::White;
    caption.Bounds = {24, 392, 540, 17};
    // The line's name is copied out now, and the loop points each annotated object's CommentViewer
    // at it.
    const std::string viewer = line.Command.Name;
    const std::pair<const char*, const char*> comments[] = {
        {"Read the manual", "Opens the manual in your PDF viewer."},
        {"Products", "What Carvelle makes."},
        {"Support", "Help pages, and registration."},
        {"Gallery", "Effect text, shapes and image buttons."},
        {"Documents", "The guides and notes on this CD."},
        {"Media", "A video clip, an animation and a Flash movie."},
        {"Exit", "Ends the sample."},
    };
    for (TAutoObject& object : page.Objects) {
        const auto* button = std::get_if<kinds::Button>(&object.Properties);
        // Images get the viewer but keep their own comment, such as the emblem's, which is set on
        // the main page.
        if (std::holds_alternative<kinds::Image>(object.Properties)) {
            object.Command.CommentViewer = viewer;
        }
        // Buttons are matched by caption. A button whose caption is not in the table gets neither
        // a comment nor a viewer.
        for (const auto& [shown, comment] : comments) {
            if (button && button->Caption == shown) {
                object.Command.Comment = comment;
                object.Command.CommentViewer = viewer;
            }
        }
    }
}

// Help in a web page, and a registration form checked when it is submitted.
void AddSupport(TPage& page) {
    auto& box = std::get<kinds::TextBox>(CreateObject(page, 8, 24, 70).Properties);
    box.Text = JoinTextLines({"Write to support@example.invalid."});
    // The bounds repeat the position given to CreateObject.
    box.Bounds = {24, 70, 250, 50};

    auto& browser = std::get<kinds::Explorer>(CreateObject(page, 11, 300, 70).Properties);
    browser.ExplorerType = 2;
    // Browses the help page that WriteSampleProject saves under the project's docs folder.
    browser.Target = "\\docs\\support.html";
    browser.Bounds = {300, 70, 270, 300};

    auto& prompt = std::get<kinds::SimpleText>(CreateObject(page, 17, 24, 126).Properties);
    prompt.Caption = "Registration key (the sample's is SAMPLE-KEY):";
    prompt.Font.Color = Colours::White;
    prompt.Bounds = {24, 126, 250, 17};
    auto& key = std::get<kinds::Edit>(CreateObject(page, 14, 24, 145).Properties);
    key.AccurateText = "SAMPLE-KEY";
    key.CharCase = 1; // upper case, as keys are printed
    key.MaxLength = 10;
    key.AllowRetry = 3;
    key.ErrorMessage = "That is not the registration key, please try again.";
    key.FailedMessage = "The registration key was not accepted.";
    // The key field, radio button and check box take TabOrder 0, 1 and 2, in that order.
    key.TabOrder = 0;
    key.Bounds = {24, 145, 250, 21};
    auto& news = std::get<kinds::RadioButton>(CreateObject(page, 15, 24, 172).Properties);
    news.Caption = "Send me news";
    news.NeedCheck = false;
    news.TabOrder = 1;
    news.Font.Color = Colours::White;
    news.Color = RgbColour(40, 70, 140);
    news.Bounds = {24, 172, 250, 17};
    auto& agree = std::get<kinds::CheckBox>(CreateObject(page, 16, 24, 196).Properties);
    agree.Caption = "I accept the licence";
    agree.ErrorMessage = "Please accept the licence to register.";
    agree.TabOrder = 2;
    agree.Font.Color = Colours::White;
    agree.Color = RgbColour(40, 70, 140);
    agree.Bounds = {24, 196, 250, 17};
    // Submit: the form is checked, and the page closes once it passes.
    AddButton(page, "Register", 230, ActionCode::None, "").ButtonType = 3;
    AddButton(page, "Back", 270, ActionCode::CloseWindow, "");
}

// The sample's documents: a list of guides, a tree of topics paired with a list view of their
// documents, and the CD's docs folder browsed as it is.
TListBoxItem DocumentItem(const char* caption, const char* file, std::uint32_t tint, int iconSize,
                          const char* details = "") {
    TListBoxItem item;
    item.Caption = caption;
    // The icon is a document bitmap of iconSize pixels in the item's tint.
    item.Icon = Picture{GraphicClass::Bitmap, SampleDocumentBitmap(iconSize, tint)};
    // file must not be null. An empty string leaves the item with no command.
    if (*file != '\0') {
        item.Command.ActionKind = ActionKindOf(ActionCode::OpenRunFile);
        item.Command.Target = file;
    }
    // The topic items pass Text, Topic or Web page here, matching the list view's Kind column.
    item.SubItemsText = details;
    return item;
}

TreeNode TopicNode(const char* caption, std::uint32_t tint) {
    TreeNode node;
    node.Item.Caption = caption;
    // Tree icons are 18 pixels, while list items use 16.
    node.Item.Icon = Picture{GraphicClass::Bitmap, SampleDocumentBitmap(18, tint)};
    return node;
}

void AddDocuments(TPage& page) {
    page.Width = 640;
    page.Height = 520;
    constexpr std::uint32_t kBlue = 0x2F6FD0;
    constexpr std::uint32_t kGreen = 0x2E9E5B;
    constexpr std::uint32_t kOrange = 0xE07B22;
    const auto heading = [&](const char* caption, std::int32_t left, std::int32_t top,
                             Colour colour) {
        auto& text = std::get<kinds::SimpleText>(CreateObject(page, 17, left, top).Properties);
        text.Caption = caption;
        text.Font = kinds::ArialFont(10);
        text.Font.Style = FontStyle::Bold;
        text.Font.Color = colour;
        text.Bounds = {left, top, 200, 17};
    };
    const Colour ink = RgbColour(30, 45, 80);

    heading("Guides", 24, 64, ink);
    // Kind 20 is read back as a ListBox. Each item opens its document with OpenRunFile.
    auto& guides = std::get<kinds::ListBox>(CreateObject(page, 20, 24, 84).Properties);
    guides.ItemHeight = 22;
    guides.Items = {DocumentItem("Read me first", "\\docs\\readme.txt", kBlue, 16),
                    DocumentItem("Installation", "\\docs\\install.txt", kGreen, 16),
                    DocumentItem("Release notes", "\\docs\\notes.txt", kOrange, 16),
                    DocumentItem("Licence", "\\docs\\licence.txt", 0x7A7F8C, 16)};
    guides.Bounds = {24, 84, 170, 170};

    heading("Topics", 210, 64, ink);
    // Objects are held by value in the page: a reference ends with the next CreateObject.
    const std::string listName = "TopicDocuments";
    TAutoObject& listObject = CreateObject(page, 22, 390, 84);
    // The tree view finds this list view by its Command.Name, so both must use listName.
    listObject.Command.Name = listName;
    auto& documents = std::get<kinds::ListView>(listObject.Properties);
    documents.ViewStyle = 3; // report: name and kind in columns
    documents.IconWidth = documents.IconHeight = 16;
    documents.ReportRowSelect = true;
    // Two report columns, Document and Kind.
    documents.ReportColumns = {ListColumn{0, false, "Document", -1, 0, 0, 0, 130},
                               ListColumn{0, false, "Kind", -1, 0, 0, 0, 90}};
    documents.Bounds = {390, 84, 226, 170};
    auto& topics = std::get<kinds::TreeView>(CreateObject(page, 23, 210, 84).Properties);
    topics.AssociatedListView = listName;
    topics.ExpandLevels = 2;
    TreeNode start = TopicNode("Getting started", kBlue);
    start.Item.ListItems = {DocumentItem("Installation", "\\docs\\install.txt", kGreen, 16, "Text"),
                            DocumentItem("Read me first", "\\docs\\readme.txt", kBlue, 16, "Text")};
    TreeNode manuals = TopicNode("Manuals", kGreen);
    TreeNode user = TopicNode("User guide", kGreen);
    user.Item.ListItems = {
        DocumentItem("User guide", "\\docs\\guides\\user-guide.txt", kGreen, 16, "Text")};
    TreeNode reference = TopicNode("Reference", kGreen);
    reference.Item.ListItems = {
        DocumentItem("Reference", "\\docs\\guides\\reference.txt", kGreen, 16, "Text")};
    manuals.Children = {user, reference};
    // Items that stand for the children select them when clicked.
    manuals.Item.ListItems = {DocumentItem("User guide", "", kGreen, 16, "Topic"),
                              DocumentItem("Reference", "", kGreen, 16, "Topic")};
    TreeNode support = TopicNode("Support", kOrange);
    support.Item.ListItems = {
        DocumentItem("Release notes", "\\docs\\notes.txt", kOrange, 16, "Text"),
        DocumentItem("Help page", "\\docs\\support.html", kOrange, 16, "Web page")};
    topics.Nodes = {start, manuals, support};
    topics.Bounds = {210, 84, 170, 170};

    heading("On this CD", 24, 270, Colours::White);
    const std::string filesName = "DocsFolder";
    TAutoObject& filesObject = CreateObject(page, 26, 210, 290);
    filesObject.Command.Name = filesName;
    auto& files = std::get<kinds::ShellListView>(filesObject.Properties);
    files.Root = "\\docs";
    files.ViewStyle = 3;
    files.Bounds = {210, 290, 406, 150};
    auto& folders = std::get<kinds::ShellTreeView>(CreateObject(page, 25, 24, 290).Properties);
    folders.Root = "\\docs";
    // The shell tree view drives the shell list view by its name, and both are rooted at the docs
    // folder.
    folders.ShellListView = filesName;
    folders.Bounds = {24, 290, 170, 150};

    AddButton(page, "Back", 456, ActionCode::CloseWindow, "");
}

// A video clip with its control bar, a looping animation and a Flash movie.
void AddMedia(TPage& page) {
    // Kind 12 is read back as a MediaPlayer that plays and loops the generated clip.
    TAutoObject& clip = CreateObject(page, 12, 24, 70);
    clip.Command.Comment = "Colour bars and a bouncing ball, a clip the sample makes itself.";
    auto& player = std::get<kinds::MediaPlayer>(clip.Properties);
    player.FileName = "\\media\\clip.avi";
    player.Play = true;
    player.Loop = true;
    // The video area at one and a half times the clip's size, and the control bar.
    player.Bounds = {24, 70, kSampleClipWidth * 3 / 2, kSampleClipHeight * 3 / 2 + 22};
    player.Hint = "Video clip";

    TAutoObject& spinner = CreateObject(page, 10, 300, 70);
    auto& avi = std::get<kinds::Avi>(spinner.Properties);
    avi.FileName = "\\media\\spinner.avi";
    avi.Hint = "Animation";
    // Shown at the spinner's own 96-pixel size.
    avi.Bounds = {300, 70, kSampleSpinnerSize, kSampleSpinnerSize};

    TAutoObject& banner = CreateObject(page, 18, 300, 190);
    auto& flash = std::get<kinds::Flash>(banner.Properties);
    flash.MovieFile = "\\media\\banner.swf";
    flash.Hint = "Flash movie";
    flash.Bounds = {300, 190, kSampleBannerWidth, kSampleBannerHeight};
}

// header.Pages must hold at least eight entries in SampleHeader's order, since operator[] does no
// bounds check.
std::vector<TPage> SamplePages(const ProjectHeader& header) {
    const auto& entries = header.Pages;
    return {
        SamplePage(entries[0], "Welcome",
                   [](TPage& page) {
                       page.StayTime = 3;
                       page.BorderStyle = 0;
                   }),
        SamplePage(entries[1], "Carvelle Sample CD",
                   [](TPage& page) {
                       AddButton(page, "Read the manual", 80, ActionCode::OpenRunFile,
                                 "\\docs\\manual.pdf");
                       AddButton(page, "Products", 120, ActionCode::ShowSubPage, "Products");
                       AddButton(page, "Support", 160, ActionCode::ShowSubPage, "Support");
                       AddButton(page, "Gallery", 200, ActionCode::ShowSubPage, "Gallery");
                       AddButton(page, "Documents", 240, ActionCode::ShowSubPage, "Documents");
                       AddButton(page, "Media", 280, ActionCode::ShowSubPage, "Media");
                       AddButton(page, "Exit", 320, ActionCode::Exit, "");
                       // This covers every object created so far: the title label and the seven
                       // buttons.
                       for (TAutoObject& object : page.Objects) {
                           object.Command.ClickSound = "\\sounds\\click.wav";
                       }
                       // Created after the click-sound loop, so the emblem, the list and the
                       // comment line get no click sound.
                       TAutoObject& emblem = CreateObject(page, 2, 400, 80);
                       emblem.Command.Comment = "The Carvelle emblem, drawn by the sample itself.";
                       auto& image = std::get<kinds::Image>(emblem.Properties);
                       image.Width = image.Height = 120;
                       image.Center = true;
                       image.Transparent = true;
                       image.NormalImage = SampleEmblem(0x9FC5FF, 0x1F3F8F);
                       image.MouseOverImage = SampleEmblem(0xCFE3FF, 0x3F6FBF);
                       auto& list =
                           std::get<kinds::ListBox>(CreateObject(page, 20, 220, 80).Properties);
                       list.Bounds.Width = 170; // clear of the emblem
                       list.Bounds.Height = 160;
                       list.Items.resize(2);
                       list.Items[0].Caption = "Release notes";
                       list.Items[0].Command.ActionKind = ActionKindOf(ActionCode::OpenRunFile);
                       list.Items[0].Command.Target = "\\docs\\notes.txt";
                       list.Items[1].Caption = "Web site";
                       // Called last, so the comment line sees every button and the emblem already
                       // on the page.
                       AddCommentLine(page);
                   }),
        SamplePage(entries[2], "Products",
                   [](TPage& page) {
                       auto& text = std::get<kinds::Text>(CreateObject(page, 6, 24, 70).Properties);
                       text.Lines = JoinTextLines({"Carvelle Designer", "Carvelle Player"});
                   }),
        SamplePage(entries[3], "Support", AddSupport),
        SamplePage(entries[4], "Gallery", AddGallery),
        SamplePage(entries[5], "Documents", AddDocuments),
        SamplePage(entries[6], "Media", AddMedia),
        SamplePage(entries[7], "Goodbye", [](TPage& page) { page.StayTime = 2; }),
    };
}

} // namespace

bool WriteSampleProject(const std::string& folder) {
    // A plain concatenation. The page files and the project file go in this folder.
    const std::string sourceFolder = folder + kSourceFolderName;
    std::error_code ec;
    // Composed paths use backslashes, so each is turned native with ToNativePath before a
    // file-system call.
    std::filesystem::create_directories(ToNativePath(sourceFolder), ec);
    if (ec) {
        ReportFileError(ErrorCode::ProjectFileWrite, ToNativePath(sourceFolder).string(),
                        ec.value());
        return false;
    }
    ProjectHeader header = SampleHeader();
    const std::vector<TPage> pages = SamplePages(header);
    for (const TPage& page : pages) {
        // Each page is saved as <PageName>.pg. A failure returns false here with no further
        // report.
        if (!WritePageFile(sourceFolder + "\\" + page.PageName + ".pg", page)) {
            return false;
        }
    }
    // Parent folders are created for each file, but that error code is not tested, so a missing
    // folder shows up as the stream failing to open. The lambda returns whether the stream is
    // still good after writing.
    const auto save = [&](const std::string& relative, const std::vector<std::uint8_t>& bytes) {
        const auto path = ToNativePath(folder + relative);
        std::filesystem::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(out);
    };
    const std::string notes = "Carvelle Sample CD\r\nRelease notes.\r\n";
    const auto text = [](const char* line) {
        const std::string body = std::string("Carvelle Sample CD\r\n") + line + "\r\n";
        return std::vector<std::uint8_t>(body.begin(), body.end());
    };
    const std::string help = SampleSupportPage();
    // || stops at the first failed save, so the later files are not written. errno at that point
    // is reported against the project folder, not against the file.
    if (!save("\\sounds\\click.wav", SampleClickSound()) ||
        !save("\\media\\clip.avi", SampleClipAvi()) ||
        !save("\\media\\spinner.avi", SampleSpinnerAvi()) ||
        !save("\\media\\banner.swf", SampleBannerMovie()) ||
        !save("\\docs\\notes.txt", std::vector<std::uint8_t>(notes.begin(), notes.end())) ||
        !save("\\docs\\support.html", std::vector<std::uint8_t>(help.begin(), help.end())) ||
        !save("\\docs\\readme.txt", text("Read me first.")) ||
        !save("\\docs\\install.txt", text("Installing the sample.")) ||
        !save("\\docs\\licence.txt", text("Licence.")) ||
        !save("\\docs\\guides\\user-guide.txt", text("User guide.")) ||
        !save("\\docs\\guides\\reference.txt", text("Reference."))) {
        ReportFileError(ErrorCode::ProjectFileWrite, ToNativePath(folder).string(), errno);
        return false;
    }
    // The slide images go into kSampleSlidesFolder under the project folder and are reported the
    // same way on failure.
    for (const auto& [name, bytes] : SampleSlideFiles()) {
        if (!save(std::string(kSampleSlidesFolder) + "\\" + name, bytes)) {
            ReportFileError(ErrorCode::ProjectFileWrite, ToNativePath(folder).string(), errno);
            return false;
        }
    }
    // The target file first, so the source file keeps the positions it left.
    return WriteTargetFile(folder, header,
                           [&](Stream& stream, std::size_t index) {
                               // The index maps straight to pages because SamplePages follows the
                               // header's page order. The project file is written only if the
                               // target file succeeds.
                               return WritePage(stream, pages[index]);
                           }) &&
           WriteProjectFile(sourceFolder + "\\" + kSourceFileName, header);
}

} // namespace carvelle
