/*
 * Tests the new-project wizard logic and the designer's first save into a folder that already
 * holds a project. CheckNewProject validates the folder and each page choice and reports the first
 * problem it finds. MakeNewProjectPages then turns the choices into pages, either blank or loaded
 * from a template file. DesignerProject::StartNew takes those pages, and its Save writes them. The
 * fixture writes a two-object exit-form template into a temporary Templates tree before each test.
 */
#include "designer/designer_project.h"
#include "designer/new_project.h"
#include "designer/object_rules.h"
#include "test_support.h"

namespace carvelle {
namespace {

namespace fs = std::filesystem;
using What = NewProjectProblem::What;

// Collects the PageName of each page in order, so a whole page list can be compared with one
// EXPECT_EQ.
std::vector<std::string> Names(const std::vector<TPage>& pages) {
    std::vector<std::string> names;
    for (const TPage& page : pages) {
        names.push_back(page.PageName);
    }
    return names;
}

// Returns a reference so a test can edit the choice inside the vector; a kind missing from the
// list throws instead of returning a dangling reference.
NewPageChoice& Choice(std::vector<NewPageChoice>& choices, PageKind kind) {
    for (NewPageChoice& choice : choices) {
        if (choice.Kind == kind) {
            return choice;
        }
    }
    throw std::logic_error("no such kind");
}

class NewProjectTest : public test::RecordingTest {
protected:
    test::TempDir dir;
    fs::path folder = dir.Path() / "cd";
    // The template sits under Templates/Pages/<kind name>, with "001" as the file name.
    fs::path templateFile = dir.Path() / "Templates" / "Pages" / "Exit Form" / "001";

    void SetUp() override {
        fs::create_directories(folder);
        TPage exit;
        exit.Caption = "Goodbye";
        exit.PageName = "Template page";
        exit.BackColor = 0x123456;
        // The first object is saved with its command name cleared; the template test below expects
        // it back as "Button1", so loading fills in an empty name.
        CreateObject(exit, 0, 4, 4).Command.Name.clear();
        CreateObject(exit, 3, 40, 4);
        fs::create_directories(templateFile.parent_path());
        ASSERT_TRUE(WritePageFile(templateFile.string(), exit));
    }
};

TEST_F(NewProjectTest, ChecksComeInTheWizardsOrder) {
    std::vector<NewPageChoice> choices = DefaultNewPageChoices();
    // A folder made only of spaces counts as no folder at all, and this is checked before the
    // folder's existence.
    EXPECT_EQ(CheckNewProject("   ", choices).Problem, What::NoFolder);
    EXPECT_EQ(CheckNewProject((dir.Path() / "absent").string(), choices).Problem,
              What::FolderMissing);
    // Surrounding spaces are trimmed before the folder is looked up, so a padded path still
    // passes.
    EXPECT_EQ(CheckNewProject(" " + folder.string() + " ", choices).Problem, What::None);

    // An included kind without "Blank Page" and without a template names that kind; an
    // excluded one is not looked at.
    Choice(choices, PageKind::SecurityForm).Blank = false;
    // SecurityForm is not included by default, so turning off its Blank flag raises nothing until
    // it is included.
    EXPECT_EQ(CheckNewProject(folder.string(), choices).Problem, What::None);
    Choice(choices, PageKind::SecurityForm).Included = true;
    Choice(choices, PageKind::SplashScreen).Blank = false;
    // The number is the choice's position in kind order (Main 0, Splash 1, Screen Background 2,
    // Agreement 3, Security 4, Exit 5), so Splash Screen gives 1.
    EXPECT_EQ(CheckNewProject(folder.string(), choices),
              (NewProjectProblem{What::TemplateNotChosen, 1}));
    Choice(choices, PageKind::SplashScreen).Template = templateFile.string();
    // Once Splash Screen has a template, the next offending kind, Security Form at position 4, is
    // named.
    EXPECT_EQ(CheckNewProject(folder.string(), choices),
              (NewProjectProblem{What::TemplateNotChosen, 4}));

    Choice(choices, PageKind::SecurityForm).Blank = true;
    test::WriteFile(folder / "AutoRunSource" / "AutoRun.src", "a project");
    // With every page choice valid, an existing AutoRunSource/AutoRun.src is the last problem
    // reported.
    EXPECT_EQ(CheckNewProject(folder.string(), choices).Problem, What::ProjectExists);
    EXPECT_STREQ(NewProjectMessage(What::ProjectExists), "The project file exists, overwrite?");
}

TEST_F(NewProjectTest, PagesFollowTheKindOrderWithTheKindsNames) {
    struct Case {
        std::vector<PageKind> included;
        std::vector<std::string> names;
    };
    // Each case lists the included kinds out of order; the expected names show that output follows
    // kind order, with Main Page always first.
    const Case cases[] = {
        {{}, {"Main Page"}},
        {{PageKind::ExitForm, PageKind::SplashScreen}, {"Main Page", "Splash Screen", "Exit Form"}},
        {{PageKind::ExitForm, PageKind::SecurityForm, PageKind::AgreementForm,
          PageKind::ScreenBackground, PageKind::SplashScreen},
         {"Main Page", "Splash Screen", "Screen Background", "Agreement Form", "Security Form",
          "Exit Form"}},
    };
    for (const Case& c : cases) {
        std::vector<NewPageChoice> choices = DefaultNewPageChoices();
        for (NewPageChoice& choice : choices) {
            // Main Page is forced in every case, so the empty case still yields one page.
            choice.Included =
                choice.Kind == PageKind::MainPage ||
                std::find(c.included.begin(), c.included.end(), choice.Kind) != c.included.end();
        }
        std::vector<TPage> pages;
        ASSERT_TRUE(MakeNewProjectPages(choices, pages));
        EXPECT_EQ(Names(pages), c.names);
        for (const TPage& page : pages) {
            EXPECT_EQ(page.Caption, page.PageName);
            // Both caption and name come from the kind's name, whatever the choice held.
            EXPECT_EQ(PageKindName(page.PageKind), page.PageName);
        }
    }
}

TEST_F(NewProjectTest, ATemplateGivesItsContentUnderTheKindsNameUnlessBlankIsChecked) {
    std::vector<NewPageChoice> choices = DefaultNewPageChoices();
    NewPageChoice& exit = Choice(choices, PageKind::ExitForm);
    exit.Included = true;
    exit.Blank = false;
    exit.Template = templateFile.string();
    std::vector<TPage> pages;
    ASSERT_TRUE(MakeNewProjectPages(choices, pages));
    // Exit Form comes last in kind order, so it is the final page made.
    const TPage& made = pages.back();
    EXPECT_EQ(made.PageName, "Exit Form");
    EXPECT_EQ(made.Caption, "Exit Form");
    EXPECT_EQ(made.PageKind, static_cast<std::uint8_t>(PageKind::ExitForm));
    // Only the content comes from the template; the template's own caption "Goodbye" and name
    // "Template page" are replaced by the kind's name.
    EXPECT_EQ(made.BackColor, 0x123456u);
    ASSERT_EQ(made.Objects.size(), 2u);
    EXPECT_EQ(made.Objects[0].Command.Name, "Button1");

    // Blank checked again: the remembered template is ignored.
    exit.Blank = true;
    ASSERT_TRUE(MakeNewProjectPages(choices, pages));
    EXPECT_TRUE(pages.back().Objects.empty());
    // A blank page keeps a default-constructed page's colour, not the template's.
    EXPECT_EQ(pages.back().BackColor, TPage{}.BackColor);

    exit.Blank = false;
    exit.Template = (dir.Path() / "gone").string();
    // An unreadable template fails the whole build and raises exactly one report.
    EXPECT_FALSE(MakeNewProjectPages(choices, pages));
    ExpectOneReport("/1075).");
}

// A project open in one folder, then a new one made in a folder that already holds a project:
// the save deletes there only the page files named like the pages of the project left.
TEST_F(NewProjectTest, SavingInAnExistingProjectFolderDeletesOnlyTheFormerPagesNames) {
    // A program folder holding a player and a default icon stands in for the installed designer
    // that DesignerProject is given.
    const fs::path program = dir.Path() / "program";
    test::WriteFile(program / "carvelle", "player");
    test::WriteFile(program / "Default.ico", "icon");
    DesignerPlace place;
    place.ProgramFolder = program.string();
    place.RunningExecutable = (program / "carvelle").string();

    const fs::path old = dir.Path() / "old";
    fs::create_directories(old);
    DesignerProject project(place);
    std::vector<TPage> pages;
    ASSERT_TRUE(MakeNewProjectPages(DefaultNewPageChoices(), pages));
    ASSERT_TRUE(project.StartNew(old.string(), pages));
    project.AddPage(PageKind::SubPage, TPage{});
    // Index 3 is the sub page just added; its working copy exists before any save.
    const fs::path unsavedCopy = project.WorkingCopyFile(3);
    ASSERT_TRUE(fs::exists(unsavedCopy));

    const fs::path existing = folder / "AutoRunSource";
    // The planted files include names matching pages of the old project ("Sub Page", "Splash
    // Screen", "Main Page") and one that matches none ("Other").
    for (const char* file : {"Sub Page.pg", "Splash Screen.pg", "Other.pg", "Main Page.pg"}) {
        test::WriteFile(existing / file, "page of the project there");
    }
    test::WriteFile(existing / "AutoRun.src", "its project file");

    std::vector<NewPageChoice> choices = DefaultNewPageChoices();
    // Only Main Page stays, so the new project has a single page.
    Choice(choices, PageKind::SplashScreen).Included = false;
    Choice(choices, PageKind::ScreenBackground).Included = false;
    ASSERT_TRUE(MakeNewProjectPages(choices, pages));
    ASSERT_TRUE(project.StartNew(folder.string(), pages));
    // StartNew into a new folder removes the old project's unsaved working copies at once.
    EXPECT_FALSE(fs::exists(unsavedCopy)) << "the left project's working copies go";
    // The old project's four page names are remembered for deletion but only acted on at save.
    ASSERT_EQ(project.DeletedPages().size(), 4u);
    EXPECT_EQ(project.Pages().size(), 1u);
    EXPECT_FALSE(fs::exists(existing / "AutoRun.src.new"));
    EXPECT_EQ(test::ReadFile(existing / "Main Page.pg"), "page of the project there")
        << "nothing is written before the save";

    ASSERT_TRUE(project.Save(folder.string()));
    // Page files named after the project left are deleted from the new folder.
    EXPECT_FALSE(fs::exists(existing / "Sub Page.pg"));
    EXPECT_FALSE(fs::exists(existing / "Splash Screen.pg"));
    // Files that do not match any former page name survive the save.
    EXPECT_EQ(test::ReadFile(existing / "Other.pg"), "page of the project there");
    TPage main;
    ASSERT_TRUE(ReadPageFile((existing / "Main Page.pg").string(), main));
    EXPECT_EQ(main.PageName, "Main Page");
    // The save consumes the deletion list, so a second save would delete nothing.
    EXPECT_TRUE(project.DeletedPages().empty());
    ExpectNoReport();
}

} // namespace
} // namespace carvelle
