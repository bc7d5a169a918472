// How the grid's rows show stored values and take typed or chosen ones, row kind by row kind.

#include "designer/object_rules.h"
#include "designer/property_rows.h"
#include "test_support.h"

namespace carvelle {
namespace {

using namespace props;

// One object of a kind on a page, and its rows.
struct OneObject {
    // The rows are built once. Target() is computed again on each call, so it always refers to the
    // current page.Objects[0].
    TPage page;
    std::vector<PropertyRow> rows;
    explicit OneObject(std::uint8_t kind) {
        CreateObject(page, kind, 0, 0);
        rows = PropertyRows(Target());
    }
    TAutoObject& Object() { return page.Objects[0]; }
    RowTarget Target() { return ObjectTarget(page, page.Objects[0]); }
    // Returns the kind's block from the object's variant. std::get throws bad_variant_access if
    // the object holds another kind.
    template <class K> K& Block() { return std::get<K>(Object().Properties); }
    const PropertyRow& Row(const std::string& name) {
        const PropertyRow* row = FindRow(rows, name);
        if (!row) {
            ADD_FAILURE() << "no row " << name;
            // A static empty row lets a missing name be reported as a failure while the caller
            // still gets a reference to use.
            static const PropertyRow none;
            return none;
        }
        return *row;
    }
    EditOutcome Set(const std::string& name, const std::string& text) {
        return Row(name).Set(Target(), text);
    }
    std::string Get(const std::string& name) { return Row(name).Get(Target()); }
};

struct OnePage {
    TPage page;
    // page is declared first, so it exists before the rows are built from a target over it.
    std::vector<PropertyRow> rows = PropertyRows(PageTarget(page));
    EditOutcome Set(const std::string& name, const std::string& text) {
        return FindRow(rows, name)->Set(PageTarget(page), text);
    }
    std::string Get(const std::string& name) { return FindRow(rows, name)->Get(PageTarget(page)); }
};

TEST(PropertyValues, PercentRowsRoundHalvesToEven) {
    // Entered percent -> stored 0-255 -> shown again.
    const struct {
        const char* typed;
        int stored;
        const char* shown;
    } cases[] = {
        {"10", 26, "10"},  // 25.5 -> 26
        {"30", 76, "30"},  // 76.5 -> 76
        {"50", 128, "50"}, // 127.5 -> 128
        {"70", 178, "70"}, // 178.5 -> 178
        {"90", 230, "90"}, // 229.5 -> 230
        {"31", 79, "31"},  {"100", 255, "100"}, {"0", 0, "0"},
    };
    for (const auto& [typed, stored, shown] : cases) {
        OnePage p;
        const EditOutcome outcome = p.Set("ShadowAlpha (%)", typed);
        EXPECT_EQ(outcome.Result, EditResult::Applied) << typed;
        EXPECT_EQ(p.page.ShadowAlpha, stored) << typed;
        EXPECT_EQ(outcome.Display, shown) << typed;
    }
    // Stored values shown as percent: 80 is 31.37, 2 is 0.78, 1 is 0.39.
    const std::pair<int, const char*> shownCases[] = {
        {80, "31"}, {2, "1"}, {1, "0"}, {255, "100"}, {20, "8"}};
    // The shown percent is the stored value divided by 2.55, rounded to nearest. For example, 20
    // gives 7.84, shown as 8.
    for (const auto& [stored, shown] : shownCases) {
        OnePage p;
        p.page.FadeInStep = stored;
        EXPECT_EQ(p.Get("FadeInStep (%)"), shown) << stored;
    }
    OnePage p;
    // Zero is below the lowest allowed step, so it is clamped up to 1 percent, stored as 3. 400
    // clamps to 255.
    EXPECT_EQ(p.Set("FadeOutStep (%)", "0").Result, EditResult::Clamped);
    EXPECT_EQ(p.page.FadeOutStep, 3); // 1 % is 2.55
    EXPECT_EQ(p.Set("FadeOutStep (%)", "400").Result, EditResult::Clamped);
    EXPECT_EQ(p.page.FadeOutStep, 255);

    OneObject label(3);
    // The label's noise uses the same 0-255 scaling as the page's percent rows.
    EXPECT_EQ(label.Set("Noise (%)", "50").Result, EditResult::Applied);
    EXPECT_EQ(label.Block<kinds::Label>().Look.Effect.Noise, 128);
    // These hold 0-100 as they are.
    label.Set("Alpha (%)", "50");
    EXPECT_EQ(label.Block<kinds::Label>().Look.Effect.Alpha, 50);
    label.Set("ShadowAlpha (%)", "30");
    EXPECT_EQ(label.Block<kinds::Label>().Look.Effect.Shadow.Alpha, 30);
}

TEST(PropertyValues, IntegerRowsClampOrRefuse) {
    OneObject slides(13);
    // An out-of-range integer is clamped, stored and shown in its clamped form, and it counts as a
    // change.
    EditOutcome outcome = slides.Set("Step (%)", "250");
    EXPECT_EQ(outcome.Result, EditResult::Clamped);
    EXPECT_TRUE(outcome.Changed);
    EXPECT_EQ(outcome.Display, "100");
    EXPECT_EQ(slides.Block<kinds::SlideShow>().Settings.Step, 100);

    OneObject shape(19);
    EXPECT_EQ(shape.Set("BorderWidth", "-5").Result, EditResult::Clamped);
    EXPECT_EQ(shape.Block<kinds::Shape>().BorderWidth, 0);

    // Text that is not a whole number, is empty or is too large to read is refused. The message
    // quotes the text, and the cell gets the current width back.
    OneObject button(0);
    const struct {
        const char* typed;
        const char* message;
    } refused[] = {{"abc", "\"abc\" is not a valid value."},
                   {"", "\"\" is not a valid value."},
                   {"12x", "\"12x\" is not a valid value."},
                   {"1.5", "\"1.5\" is not a valid value."},
                   {"99999999999", "\"99999999999\" is not a valid value."}};
    for (const auto& [typed, message] : refused) {
        outcome = button.Set("Width", typed);
        EXPECT_EQ(outcome.Result, EditResult::Refused) << typed;
        EXPECT_EQ(outcome.Message, message);
        EXPECT_EQ(outcome.Caption, "Information");
        EXPECT_EQ(outcome.Display, "105") << "the cell gets the current value back";
        EXPECT_FALSE(outcome.Changed);
        EXPECT_EQ(button.Block<kinds::Button>().Bounds.Width, 105);
    }
    outcome = button.Set("Width", "105");
    EXPECT_EQ(outcome.Result, EditResult::Applied);
    EXPECT_FALSE(outcome.Changed);
    // Width has a lower bound, 2 here, so -7 is clamped, while Left may be negative.
    outcome = button.Set("Width", "-7");
    EXPECT_EQ(outcome.Result, EditResult::Clamped);
    EXPECT_EQ(button.Block<kinds::Button>().Bounds.Width, 2);
    EXPECT_EQ(button.Set("Left", "-7").Result, EditResult::Applied);
    EXPECT_EQ(button.Block<kinds::Button>().Bounds.Left, -7);

    // The text effect's shadow offset is one signed byte: it never wraps.
    OneObject label(3);
    EXPECT_EQ(label.Set("ShadowXOff", "300").Result, EditResult::Clamped);
    EXPECT_EQ(label.Block<kinds::Label>().Look.Effect.Shadow.OffsetX, 127);
    // The angle is clamped at -360 at the low end.
    EXPECT_EQ(label.Set("Angle", "-400").Display, "-360");
}

TEST(PropertyValues, FadeHeightBoundByTheObjectsHeight) {
    OneObject scroll(7);
    kinds::ScrollText& block = scroll.Block<kinds::ScrollText>();
    // FadeHeight is clamped to an upper bound from the object's height, 209 for a new scroll text,
    // and to a lower bound of 2.
    EXPECT_EQ(scroll.Set("FadeHeight", "500").Display, "209");
    EXPECT_EQ(block.FadeHeight, 209);
    EXPECT_EQ(scroll.Set("FadeHeight", "1").Display, "2");
    scroll.Set("FadeHeight", "50");
    // The scroll text never gets lower than its fade.
    EXPECT_EQ(scroll.Set("Height", "20").Display, "50");
    EXPECT_EQ(block.Bounds.Height, 50);
    // The height is set directly, bypassing its row's clamping, so the two bounds can cross.
    block.Bounds.Height = 1;
    EXPECT_EQ(scroll.Set("FadeHeight", "5").Display, "2") << "the minimum wins over a lower top";
}

TEST(PropertyValues, ChoiceWordsAndStoredCodes) {
    OneObject shape(19);
    const PropertyRow& shapeRow = shape.Row("Shape");
    // The 38 words are listed in an order unlike their stored codes. The list starts with a 3D
    // shape, while Rectangle, code 0, sits at index 12.
    ASSERT_EQ(shapeRow.Choices.size(), 38u);
    EXPECT_EQ(shapeRow.Choices.front(), "3DBorderLowered");
    EXPECT_EQ(shapeRow.Choices[12], "Rectangle");
    EXPECT_EQ(shapeRow.Choices[16], "Triangle1");
    EXPECT_EQ(shapeRow.Choices.back(), "Polygon14");
    const std::pair<const char*, int> shapes[] = {{"Rectangle", 0},
                                                  {"RoundRect", 1},
                                                  {"Ellipse", 2},
                                                  {"Diamond", 3},
                                                  {"Triangle1", 4},
                                                  {"Triangle8", 11},
                                                  {"Polygon1", 12},
                                                  {"Polygon14", 25},
                                                  {"3DFrameLowered", 26},
                                                  {"3DFrameRaised", 27},
                                                  {"3DBorderLowered", 28},
                                                  {"3DBorderRaised", 29},
                                                  {"3DBoxLowered", 30},
                                                  {"3DBoxRaised", 31},
                                                  {"3DRoundBoxLowered", 32},
                                                  {"3DRoundBoxRaised", 33},
                                                  {"HorizontalLine", 34},
                                                  {"VerticalLine", 35},
                                                  {"LeftTopRightBottomLine", 36},
                                                  {"RightTopLeftBottomLine", 37}};
    for (const auto& [word, code] : shapes) {
        shape.Set("Shape", word);
        EXPECT_EQ(shape.Block<kinds::Shape>().Figure, code) << word;
        // The code is stored directly before reading back, so the display is checked separately
        // from the Set above.
        shape.Block<kinds::Shape>().Figure = code;
        EXPECT_EQ(shape.Get("Shape"), word) << code;
    }
    const std::pair<const char*, int> fills[] = {{"Solid", 0},
                                                 {"Clear", 1001},
                                                 {"Horizontal", 1002},
                                                 {"Vertical", 1003},
                                                 {"FDiagonal", 1004},
                                                 {"BDiagonal", 1005},
                                                 {"Cross", 1006},
                                                 {"DiagCross", 1007},
                                                 {"GradientTopBottom", 1},
                                                 {"GradientBottomTop", 2},
                                                 {"GradientLeftRight", 3},
                                                 {"GradientRightLeft", 4},
                                                 {"GradientMiddleTopBottom", 5},
                                                 {"GradientTopBottomMiddle", 6},
                                                 {"GradientMiddleLeftRight", 7},
                                                 {"GradientLeftRightMiddle", 8}};
    // FillStyle lists Solid first, then the seven brush styles stored from 1001, then the
    // gradients stored from 1 upward.
    EXPECT_EQ(shape.Row("FillStyle").Choices[1], "Clear");
    EXPECT_EQ(shape.Row("FillStyle").Choices[8], "GradientTopBottom");
    for (const auto& [word, code] : fills) {
        shape.Set("FillStyle", word);
        EXPECT_EQ(shape.Block<kinds::Shape>().FillStyle, code) << word;
        EXPECT_EQ(shape.Get("FillStyle"), word);
    }
    // A code with no word shows as empty text.
    shape.Block<kinds::Shape>().FillStyle = 999;
    EXPECT_EQ(shape.Get("FillStyle"), "");
    // FillStyle takes only the listed words. Even a word that differs only in case is refused,
    // with no message and no change to the stored code.
    EditOutcome outcome = shape.Set("FillStyle", "solid");
    EXPECT_EQ(outcome.Result, EditResult::Refused) << "typing is refused";
    EXPECT_EQ(outcome.Message, "");
    EXPECT_EQ(shape.Block<kinds::Shape>().FillStyle, 999);

    // The page's gradient list order is not its stored order.
    OnePage p;
    p.Set("GradientStyle", "TopBottomMiddle");
    EXPECT_EQ(p.page.GradientStyle, 7);
    p.Set("GradientStyle", "MiddleLeftRight");
    EXPECT_EQ(p.page.GradientStyle, 6);
    p.Set("BackImageStyle", "Tile");
    EXPECT_EQ(p.page.BackImageStyle, 3);

    // Layout is stored top, centre, bottom; the list says top, bottom, centre.
    OneObject label(3);
    label.Set("Layout", "Bottom");
    EXPECT_EQ(label.Block<kinds::Label>().Layout, 2);
    label.Set("Layout", "Center");
    EXPECT_EQ(label.Block<kinds::Label>().Layout, 1);
    // The text gradient is off for "None" and on with any other style.
    TextGradual& gradual = label.Block<kinds::Label>().Look.Effect.Gradual;
    EXPECT_EQ(label.Get("GradientStyle"), "None");
    label.Set("GradientStyle", "TopToBottom");
    EXPECT_TRUE(gradual.Enabled);
    EXPECT_EQ(gradual.Style, 2);
    label.Set("GradientStyle", "None");
    EXPECT_FALSE(gradual.Enabled);

    OneObject slides(13);
    const PropertyRow& style = slides.Row("Style");
    // The slide show style list has 151 entries, with Random first. The later entries start with
    // their code and a dash, so choosing Choices[7] stores 7.
    ASSERT_EQ(style.Choices.size(), 151u);
    EXPECT_EQ(style.Choices[0], "Random");
    EXPECT_EQ(style.Choices[7].rfind("7-", 0), 0u);
    slides.Set("Style", style.Choices[7]);
    EXPECT_EQ(slides.Block<kinds::SlideShow>().Settings.Style, 7);
    // A new slide show's ImageStyle shows ShrinkFit.
    EXPECT_EQ(slides.Get("ImageStyle"), "ShrinkFit");

    OneObject image(2);
    // ImageStyle is kept as three flags. Stretch sets only the Stretch flag, and Normal clears all
    // three.
    image.Set("ImageStyle", "Stretch");
    const kinds::Image& picture = image.Block<kinds::Image>();
    EXPECT_TRUE(picture.Stretch && !picture.Center && !picture.AutoSize);
    EXPECT_EQ(image.Get("ImageStyle"), "Stretch");
    image.Set("ImageStyle", "Normal");
    EXPECT_TRUE(!picture.Stretch && !picture.Center && !picture.AutoSize);
}

TEST(PropertyValues, BooleansColoursPicturesAndEditors) {
    OneObject list(20);
    // Boolean rows offer False and True and take only those exact words.
    EXPECT_EQ(list.Row("Border").Choices, (std::vector<std::string>{"False", "True"}));
    EXPECT_EQ(list.Get("Border"), "True");
    EXPECT_TRUE(list.Set("Border", "False").Changed);
    EXPECT_EQ(list.Block<kinds::ListBox>().Border, 0);
    EXPECT_EQ(list.Set("Border", "false").Result, EditResult::Refused);
    // List-valued rows show [None] when empty and [Items] once they hold anything, never the
    // content itself.
    EXPECT_EQ(list.Get("Items"), "[None]");
    list.Block<kinds::ListBox>().Items.resize(1);
    EXPECT_EQ(list.Get("Items"), "[Items]");
    EXPECT_EQ(list.Get("Color"), "Window");
    EXPECT_EQ(list.Get("Cursor"), "[Default]");
    EXPECT_EQ(list.Get("PopupMenu (Right Click)"), "[None]");
    list.Object().PopupMenu.resize(1);
    EXPECT_EQ(list.Get("PopupMenu (Right Click)"), "[MenuItems]");

    OnePage p;
    EXPECT_EQ(p.Get("BackColor"), "White");
    // A colour that matches no named colour shows as Custom.
    p.page.BackColor = 0x123456;
    EXPECT_EQ(p.Get("BackColor"), "Custom");
    EXPECT_EQ(p.Get("PageIcon"), "[Default]");
    // PageIcon is in icon mode and shows [Default] when empty rather than [None].
    EXPECT_TRUE(FindRow(p.rows, "PageIcon")->IconMode);
    p.page.PageIcon.Class = GraphicClass::Icon;
    EXPECT_EQ(p.Get("PageIcon"), "[Icon]");
    // The PNG class is shown as [PNGImage], not by its enum name.
    const std::pair<GraphicClass, const char*> pictures[] = {
        {GraphicClass::None, "[None]"},           {GraphicClass::Bitmap, "[Bitmap]"},
        {GraphicClass::JPEGImage, "[JPEGImage]"}, {GraphicClass::GIFImage, "[GIFImage]"},
        {GraphicClass::Metafile, "[Metafile]"},   {GraphicClass::PNGObject, "[PNGImage]"}};
    for (const auto& [graphicClass, shown] : pictures) {
        p.page.BackImage.Class = graphicClass;
        EXPECT_EQ(p.Get("BackImage"), shown);
    }
    // A typed colour name is refused. The colour is written through the pointer that ColourValue
    // gives for this target, and the row then shows its name.
    EXPECT_EQ(p.Set("BackColor", "Red").Result, EditResult::Refused) << "the editor sets colours";
    *FindRow(p.rows, "BackColor")->ColourValue(PageTarget(p.page)) = Colours::Red;
    EXPECT_EQ(p.Get("BackColor"), "Red");
    EXPECT_EQ(p.Get("ToolBarFont"), "MS Sans Serif");
    EXPECT_EQ(p.Get("MenuBarItems"), "[None]");

    OneObject edit(14);
    EXPECT_EQ(edit.Get("TextList"), "[None]");
    edit.Block<kinds::Edit>().TextList = "a";
    EXPECT_EQ(edit.Get("TextList"), "[Items]");
    // PasswordChar keeps only the first typed character, and empty text stores 0.
    EXPECT_EQ(edit.Set("PasswordChar", "*#").Display, "*");
    EXPECT_EQ(edit.Block<kinds::Edit>().PasswordChar, '*');
    EXPECT_EQ(edit.Set("PasswordChar", "").Display, "");
    EXPECT_EQ(edit.Block<kinds::Edit>().PasswordChar, 0);

    OneObject shellList(26);
    // Root takes no typing and refuses typed text, while the media player's FileName accepts a
    // typed path.
    EXPECT_FALSE(shellList.Row("Root").AcceptsTyping);
    EXPECT_EQ(shellList.Set("Root", "\\docs").Result, EditResult::Refused);
    OneObject media(12);
    EXPECT_TRUE(media.Set("FileName", "\\media\\intro.avi").Changed);
    EXPECT_EQ(media.Block<kinds::MediaPlayer>().FileName, "\\media\\intro.avi");
}

TEST(PropertyValues, LinkRowsShowOnlyExistingObjects) {
    TPage page;
    CreateObject(page, 23, 0, 0);
    CreateObject(page, 20, 0, 0).Command.Name = "Files";
    std::get<kinds::TreeView>(page.Objects[0].Properties).AssociatedListView = "Files";
    const RowTarget target = ObjectTarget(page, page.Objects[0]);
    const std::vector<PropertyRow> rows = PropertyRows(target);
    const PropertyRow* row = FindRow(rows, "AssociatedListView");
    ASSERT_NE(row, nullptr);
    // Only a list box has the stored name so far, and the row shows a link only when an object of
    // the expected kind has that name.
    EXPECT_EQ(row->Get(target), "") << "a list box is not a list view";
    // Adding an object of kind 22 with the same name makes the stored link show.
    CreateObject(page, 22, 0, 0).Command.Name = "Files";
    const RowTarget again = ObjectTarget(page, page.Objects[0]);
    EXPECT_EQ(row->Get(again), "Files");
    // A name with no matching object is still stored, but it shows as empty.
    EXPECT_EQ(row->Set(again, "Other").Display, "");
    EXPECT_EQ(std::get<kinds::TreeView>(page.Objects[0].Properties).AssociatedListView, "Other");
}

TEST(PropertyValues, BorderStyleWordsBothWays) {
    using namespace BorderIcon;
    // Each word sets both the style code and the icon flags. Plain words give the system menu
    // alone, MinimizeIcon words add Minimize, and NoneIcon words clear all icons. The Maximize and
    // Help flags set beforehand are dropped in each case.
    const struct {
        const char* word;
        std::uint8_t style;
        std::uint8_t icons;
    } chosen[] = {
        {"Single", 1, SystemMenu},
        {"Sizeable", 2, SystemMenu},
        {"ToolWindow", 4, SystemMenu},
        {"SizeToolWin", 5, SystemMenu},
        {"SingleMinimizeIcon", 1, SystemMenu | Minimize},
        {"SizeableMinimizeIcon", 2, SystemMenu | Minimize},
        {"SingleNoneIcon", 1, 0},
        {"SizeableNoneIcon", 2, 0},
        {"ToolWindowNoneIcon", 4, 0},
        {"SizeToolWinNoneIcon", 5, 0},
    };
    for (const auto& [word, style, icons] : chosen) {
        OnePage p;
        p.page.BorderIcons = Maximize | Help;
        EXPECT_TRUE(p.Set("BorderStyle", word).Changed) << word;
        EXPECT_EQ(p.page.BorderStyle, style) << word;
        EXPECT_EQ(p.page.BorderIcons, icons) << word;
        EXPECT_EQ(p.Get("BorderStyle"), word);
    }
    OnePage p;
    p.page.BorderIcons = SystemMenu | Help;
    // None sets style 0 and leaves the icons as they were. Dialog cannot be chosen, although it
    // can be shown.
    p.Set("BorderStyle", "None");
    EXPECT_EQ(p.page.BorderStyle, 0);
    EXPECT_EQ(p.page.BorderIcons, SystemMenu | Help) << "icons stay";
    EXPECT_EQ(p.Set("BorderStyle", "Dialog").Result, EditResult::Refused);

    // Reading back also depends on the icon flags. Sizeable with Minimize but no SystemMenu reads
    // as its NoneIcon word, Maximize is ignored, and the unknown code 9 gives empty text.
    const struct {
        std::uint8_t style;
        std::uint8_t icons;
        const char* shown;
    } shown[] = {{0, 0, "None"},
                 {3, SystemMenu | Minimize, "Dialog"},
                 {4, SystemMenu | Minimize, "ToolWindowMinimizeIcon"},
                 {5, SystemMenu | Minimize | Maximize, "SizeToolWinMinimizeIcon"},
                 {2, Minimize, "SizeableNoneIcon"},
                 {2, SystemMenu | Maximize, "Sizeable"},
                 {9, SystemMenu, ""}};
    for (const auto& [style, icons, word] : shown) {
        EXPECT_EQ(BorderStyleWord(style, icons), word) << int(style) << "/" << int(icons);
    }
}

TEST(PropertyValues, ObjectNameTakesAnyText) {
    TPage page;
    CreateObject(page, 0, 0, 0);
    CreateObject(page, 0, 0, 0);
    const RowTarget target = ObjectTarget(page, page.Objects[1]);
    // The first row is the object's name, and it accepts any text. Here it takes Button1, which
    // the first object already has, so both objects end up named Button1.
    const EditOutcome outcome = PropertyRows(target).front().Set(target, "Button1");
    EXPECT_EQ(outcome.Result, EditResult::Applied);
    EXPECT_EQ(page.Objects[1].Command.Name, "Button1");
    EXPECT_EQ(page.Objects[0].Command.Name, "Button1");
}

} // namespace
} // namespace carvelle
