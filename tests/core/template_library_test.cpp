/*
 * Tests template icons and the template library. FitIntoArea and PlaceInIcon shrink a painting
 * into the icon and centre it. The page-kind functions map kinds to tabs and folders, and the name
 * rules decide which template and group names are accepted. The file operations add, list, read,
 * rename and delete page and object templates and their groups. The folder tests work in a fresh
 * TempDir per test and check through RecordingTest how many reports each operation leaves.
 */
#include "designer/object_rules.h"
#include "designer/template_icon_layout.h"
#include "designer/template_library.h"
#include "objects/kind_blocks.h"
#include "test_support.h"

namespace carvelle {
namespace {

namespace fs = std::filesystem;

// FitIntoArea only shrinks, keeps the aspect and truncates. For 598x435 into 123x91, fitting the
// height would need 125 wide, so it fits the width instead and 435·123/598 = 89.47 becomes 89. A
// zero width gives 0x0 however tall the painting is.
TEST(TemplateIconLayout, FitsKeepingTheAspectAndNeverEnlarging) {
    struct Case {
        IconSize painting;
        IconSize area;
        IconSize fitted;
    };
    const Case cases[] = {
        {{100, 50}, {123, 91}, {100, 50}},  // fits: kept
        {{123, 91}, {123, 91}, {123, 91}},  // exactly the area
        {{598, 435}, {123, 91}, {123, 89}}, // both: to the height gives 125 wide, so the width
        {{400, 400}, {123, 91}, {91, 91}},  // both: the height alone suffices
        {{300, 50}, {123, 91}, {123, 20}},  // only too wide: 50 * 123 / 300 = 20.5 truncated
        {{50, 300}, {123, 91}, {15, 91}},   // only too tall: 50 * 91 / 300 = 15.17
        {{1000, 1}, {64, 48}, {64, 0}},     // a thin line truncates to nothing
        {{105, 25}, {64, 48}, {64, 15}},    // a default Button: 25 * 64 / 105 = 15.2
        {{0, 40}, {64, 48}, {0, 0}},        // nothing to paint
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.painting.Width) + "x" + std::to_string(c.painting.Height));
        EXPECT_EQ(FitIntoArea(c.painting, c.area), c.fitted);
    }
}

TEST(TemplateIconLayout, CentresInTheWholeIcon) {
    // A page scaled to the area's width sits 2 pixels in, inside the outline at 0 and 126.
    EXPECT_EQ(PlaceInIcon(kPageTemplateIcon, {598, 435}), (PixelRect{2, 3, 125, 92}));
    EXPECT_EQ(PlaceInIcon(kPageTemplateIcon, {100, 50}), (PixelRect{14, 23, 114, 73}));
    // An odd remainder rounds towards the top left.
    EXPECT_EQ(PlaceInIcon(kObjectTemplateIcon, {105, 25}), (PixelRect{0, 16, 64, 31}));
    EXPECT_EQ(PlaceInIcon(kObjectTemplateIcon, {21, 13}), (PixelRect{21, 17, 42, 30}));
}

// Main and sub pages share the Normal tab. Tab index 1 names the Splash Screen folder under Pages.
TEST(TemplateLibrary, TabsServeTheirPageKinds) {
    const std::pair<PageKind, const char*> cases[] = {
        {PageKind::MainPage, "Normal"},
        {PageKind::SubPage, "Normal"},
        {PageKind::SplashScreen, "Splash Screen"},
        {PageKind::ScreenBackground, "Screen Background"},
        {PageKind::AgreementForm, "Agreement Form"},
        {PageKind::SecurityForm, "Security Form"},
        {PageKind::ExitForm, "Exit Form"},
    };
    for (const auto& [kind, tab] : cases) {
        EXPECT_STREQ(PageTemplateTabName(PageTemplateTabOf(static_cast<std::uint8_t>(kind))), tab);
    }
    EXPECT_EQ(PageTemplatesFolder("/p/Templates", 1), fs::path("/p/Templates/Pages/Splash Screen"));
}

// Rejected names are empty names, dot names, anything with either slash, a control character, or
// the reserved Icons name; UTF-8 letters pass. A background group needs at least one character
// before an exact, case-sensitive "Background" ending.
TEST(TemplateLibrary, NamesAndGroupRules) {
    for (const char* name : {"001", "Button001", "My Group", "01Background", "caf\xC3\xA9"}) {
        EXPECT_TRUE(IsSafeTemplateName(name)) << name;
    }
    for (const char* name : {"", ".", "..", "../x", "a/b", "a\\b", "Icons", "tab\tname"}) {
        EXPECT_FALSE(IsSafeTemplateName(name)) << name;
    }
    EXPECT_TRUE(IsBackgroundGroup("01Background"));
    EXPECT_TRUE(IsBackgroundGroup("xyBackground"));
    EXPECT_FALSE(IsBackgroundGroup("Background"));
    EXPECT_FALSE(IsBackgroundGroup("01background"));
    EXPECT_FALSE(IsBackgroundGroup("01Backgrounds"));
}

class TemplateFolderTest : public test::RecordingTest {
protected:
    // Each test gets its own temporary directory, so the numbering always starts from an empty
    // folder.
    test::TempDir dir;
    fs::path folder = dir.Path() / "Templates" / "Pages" / "Normal";

    // The page's caption tells the read-back page templates apart.
    static TPage Page(const std::string& caption) {
        TPage page;
        page.Caption = caption;
        CreateObject(page, 0, 8, 8);
        return page;
    }
};

// Numbers are three digits and reuse the lowest free one: after 001 is deleted, the next template
// takes 001 again, not 003.
TEST_F(TemplateFolderTest, PageTemplatesTakeTheFirstFreeNumber) {
    EXPECT_EQ(AddPageTemplate(folder, Page("one")), "001");
    EXPECT_EQ(AddPageTemplate(folder, Page("two")), "002");
    ASSERT_TRUE(DeleteTemplate(folder, "001"));
    EXPECT_EQ(AddPageTemplate(folder, Page("three")), "001");
    TPage read;
    ASSERT_TRUE(ReadPageFile((folder / "001").string(), read));
    EXPECT_EQ(read.Caption, "three");
    // The icons folder and anything but a regular file are not templates.
    test::WriteFile(TemplateIconFile(folder, "001"), "BM");
    fs::create_directories(folder / "nested");
    fs::create_symlink(folder / "002", folder / "link");
    EXPECT_EQ(ListTemplates(folder), (std::vector<std::string>{"001", "002"}));
    ExpectNoReport();
}

// Object templates are named by kind plus a per-kind number that continues from what the group
// already holds, so a second Button gets 002 while the first Image gets 001.
TEST_F(TemplateFolderTest, ObjectTemplatesAreNumberedPerKindAndStopAtTheFirstFailure) {
    const fs::path group = dir.Path() / "Objects" / "Buttons";
    fs::create_directories(group);
    TPage page;
    CreateObject(page, 0, 0, 0);
    ASSERT_EQ(AddObjectTemplates(group, {page.Objects[0]}), std::vector<std::string>{"Button001"});
    CreateObject(page, 0, 10, 0);
    CreateObject(page, 2, 20, 0);
    EXPECT_EQ(AddObjectTemplates(group, page.Objects),
              (std::vector<std::string>{"Button002", "Button003", "Image001"}));

    // A file is one record and nothing else; reading it gives the object back.
    TAutoObject read;
    ASSERT_TRUE(ReadObjectTemplate(group / "Button003", read));
    EXPECT_EQ(read, page.Objects[1]);
    // One extra byte after the record is enough to refuse the file. A damaged file and a missing
    // one leave the same single report.
    test::WriteFile(group / "Damaged", test::ReadFile(group / "Button003") + "x");
    EXPECT_FALSE(ReadObjectTemplate(group / "Damaged", read));
    ExpectOneReport("/1082).");
    EXPECT_FALSE(ReadObjectTemplate(group / "Missing", read));
    ExpectOneReport("/1082).");

    // A group folder that is gone: the first write fails once and the rest are not tried.
    fs::remove_all(group);
    EXPECT_TRUE(AddObjectTemplates(group, page.Objects).empty());
    ExpectOneReport("/1081).");
}

// Renaming moves the icon file along with the template. It refuses an existing name, an empty
// name, a path separator or an escape upward, and it fails for a source that does not exist; none
// of these leave a report or change the listing.
TEST_F(TemplateFolderTest, RenameMovesTheIconAndRefusesWhatWouldLoseOrEscape) {
    ASSERT_TRUE(AddPageTemplate(folder, Page("a")));
    ASSERT_TRUE(AddPageTemplate(folder, Page("b")));
    test::WriteFile(TemplateIconFile(folder, "001"), "icon of 001");

    ASSERT_TRUE(RenameTemplate(folder, "001", "Welcome"));
    EXPECT_EQ(ListTemplates(folder), (std::vector<std::string>{"002", "Welcome"}));
    EXPECT_EQ(test::ReadFile(TemplateIconFile(folder, "Welcome")), "icon of 001");
    EXPECT_FALSE(fs::exists(TemplateIconFile(folder, "001")));

    for (const char* refused : {"002", "../escaped", "", "sub/name"}) {
        EXPECT_FALSE(RenameTemplate(folder, "Welcome", refused)) << refused;
    }
    EXPECT_FALSE(RenameTemplate(folder, "gone", "other"));
    EXPECT_EQ(ListTemplates(folder), (std::vector<std::string>{"002", "Welcome"}));
    EXPECT_FALSE(fs::exists(folder.parent_path() / "escaped"));
    ExpectNoReport();
}

// Surrounding spaces are trimmed before the checks, so "  Buttons " creates Buttons and a later
// "Buttons" finds it existing. The limit is 20 characters, and a name of only spaces is invalid.
TEST_F(TemplateFolderTest, GroupsAreCreatedOnceWithinTheirLength) {
    const fs::path objects = dir.Path() / "Objects";
    EXPECT_EQ(CreateTemplateGroup(objects, "  Buttons "), GroupCreation::Created);
    EXPECT_TRUE(fs::is_directory(objects / "Buttons"));
    EXPECT_EQ(CreateTemplateGroup(objects, "Buttons"), GroupCreation::Exists);
    EXPECT_EQ(CreateTemplateGroup(objects, std::string(20, 'x')), GroupCreation::Created);
    EXPECT_EQ(CreateTemplateGroup(objects, std::string(21, 'x')), GroupCreation::Invalid);
    EXPECT_EQ(CreateTemplateGroup(objects, "   "), GroupCreation::Invalid);
    EXPECT_EQ(CreateTemplateGroup(objects, ".."), GroupCreation::Invalid);
    EXPECT_EQ(ListTemplateGroups(objects),
              (std::vector<std::string>{"Buttons", std::string(20, 'x')}));
}

// Deleting removes every template file and the Icons folder, including an icon left without a
// template. A folder the library does not recognise stops the deletion with GroupFailed and is
// left intact.
TEST_F(TemplateFolderTest, DeletingAGroupRemovesItsTemplatesAndIconsButNothingElse) {
    const fs::path group = dir.Path() / "Objects" / "01Background";
    fs::create_directories(group);
    TPage page;
    CreateObject(page, 2, 0, 0);
    CreateObject(page, 2, 0, 0);
    ASSERT_EQ(AddObjectTemplates(group, page.Objects).size(), 2u);
    test::WriteFile(TemplateIconFile(group, "Image001"), "BM");
    test::WriteFile(TemplateIconFile(group, "Image009"), "stale icon");
    test::WriteFile(group / "keep" / "notes.txt", "not a template");

    const GroupDeletion blocked = DeleteTemplateGroup(group);
    EXPECT_EQ(blocked.Result, GroupDeletion::Outcome::GroupFailed);
    EXPECT_TRUE(ListTemplates(group).empty());
    EXPECT_FALSE(fs::exists(group / "Icons"));
    EXPECT_EQ(test::ReadFile(group / "keep" / "notes.txt"), "not a template");

    // Once only the group remains, deleting removes the folder itself.
    fs::remove_all(group / "keep");
    EXPECT_EQ(DeleteTemplateGroup(group).Result, GroupDeletion::Outcome::Deleted);
    EXPECT_FALSE(fs::exists(group));
}

// Each empty name gets its kind's prefix and the first number not already taken: Button1 exists,
// so Button2; a kind-3 object gets Label1.
TEST_F(TemplateFolderTest, UnnamedObjectsGetUniqueNames) {
    TPage page;
    CreateObject(page, 0, 0, 0); // Button1
    CreateObject(page, 0, 0, 0).Command.Name.clear();
    CreateObject(page, 3, 0, 0).Command.Name.clear();
    NameUnnamedObjects(page);
    EXPECT_EQ(page.Objects[1].Command.Name, "Button2");
    EXPECT_EQ(page.Objects[2].Command.Name, "Label1");
}

} // namespace
} // namespace carvelle
