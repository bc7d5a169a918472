#include "designer/project_folders.h"
#include "test_support.h"

namespace carvelle {
namespace {

namespace fs = std::filesystem;

TEST(ProjectFolders, ASourceFolderPickedMeansItsProject) {
    test::TempDir dir;
    test::WriteFile(dir.Path() / "cd" / "AutoRunSource" / "AutoRun.src", "x");
    fs::create_directories(dir.Path() / "other" / "autorunsource");
    EXPECT_EQ(ProjectOfSourceFolder(dir.Path() / "cd" / "AutoRunSource"), dir.Path() / "cd");
    EXPECT_EQ(ProjectOfSourceFolder(dir.Path() / "cd" / "AutoRunSource/"), dir.Path() / "cd");
    EXPECT_FALSE(ProjectOfSourceFolder(dir.Path() / "cd"));
    EXPECT_FALSE(ProjectOfSourceFolder(dir.Path() / "other" / "autorunsource"))
        << "without a project file it is an ordinary folder";
}

TEST(ProjectFolders, SaveAsRefusesTheProjectAndWhatLiesInItOnly) {
    const struct {
        const char* folder;
        bool within;
    } cases[] = {
        {"/media/cd", true},         {"/media/cd/", true},  {"/MEDIA/CD/pictures", true},
        {"/media/cd/../cd/x", true}, {"/media/cd2", false}, {"/media", false},
        {"/other/cd", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LiesWithin(c.folder, "/media/cd"), c.within) << c.folder;
    }
}

TEST(ProjectFolders, SaveAsTargetsAreTold) {
    test::TempDir dir;
    fs::create_directories(dir.Path() / "empty");
    test::WriteFile(dir.Path() / "used" / "notes.txt", "x");
    test::WriteFile(dir.Path() / "project" / "AutoRunSource" / "AutoRun.src", "x");
    EXPECT_EQ(DescribeSaveAsTarget(dir.Path() / "empty"), SaveAsTarget::Empty);
    EXPECT_EQ(DescribeSaveAsTarget(dir.Path() / "absent"), SaveAsTarget::Empty);
    EXPECT_EQ(DescribeSaveAsTarget(dir.Path() / "used"), SaveAsTarget::Other);
    EXPECT_EQ(DescribeSaveAsTarget(dir.Path() / "project"), SaveAsTarget::Project);
}

TEST(ProjectFolders, ProjectTreesAreCopiedWithoutPlayerFilesOrLinks) {
    test::TempDir dir;
    const fs::path from = dir.Path() / "from";
    test::WriteFile(from / "AutoRunSource" / "Main.pg", "page");
    test::WriteFile(from / "docs" / "manual.pdf", "pdf");
    test::WriteFile(from / "docs" / "AUTORUN.INF", "nested descriptor");
    test::WriteFile(from / "autorun.exe", "player");
    test::WriteFile(from / "Autorun.ico", "icon");
    test::WriteFile(from / "autorun.tgt", "target");
    fs::create_directory_symlink(dir.Path(), from / "docs" / "loop");
    const fs::path to = dir.Path() / "to";
    test::WriteFile(to / "docs" / "manual.pdf", "old pdf");
    CopyProjectTree(from, to);
    EXPECT_EQ(test::ReadFile(to / "AutoRunSource" / "Main.pg"), "page");
    EXPECT_EQ(test::ReadFile(to / "docs" / "manual.pdf"), "pdf");
    for (const fs::path& left : {to / "docs" / "AUTORUN.INF", to / "autorun.exe", to / "Autorun.ico",
                                to / "autorun.tgt", to / "docs" / "loop"}) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(left))) << left;
    }
}

} // namespace
} // namespace carvelle
