/*
 * Checks the project-folder helpers against real folders made under a temporary directory. The
 * cases cover finding a project from its source folder, testing whether a Save As folder lies
 * within a project, classifying a Save As target, copying trees with or without player files, and
 * filling the documents projects folder on first run. Each case builds its own files, calls one
 * helper and reads the results back from disk, so no state is shared between cases. Checks for
 * absence use symlink_status, so a link is seen as itself and is not followed.
 */
#include "designer/project_folders.h"
#include "test_support.h"

namespace carvelle {
namespace {

namespace fs = std::filesystem;

TEST(ProjectFolders, ASourceFolderPickedMeansItsProject) {
    test::TempDir dir;
    // A project here is a folder whose AutoRunSource child holds AutoRun.src. The other folder
    // gets only an empty lowercase autorunsource: it has the name but no project file.
    test::WriteFile(dir.Path() / "cd" / "AutoRunSource" / "AutoRun.src", "x");
    fs::create_directories(dir.Path() / "other" / "autorunsource");
    EXPECT_EQ(ProjectOfSourceFolder(dir.Path() / "cd" / "AutoRunSource"), dir.Path() / "cd");
    // A trailing separator must give the same project. A plain parent_path on this path would
    // return the source folder itself.
    EXPECT_EQ(ProjectOfSourceFolder(dir.Path() / "cd" / "AutoRunSource/"), dir.Path() / "cd");
    // The project folder itself is not a source folder, so it yields no project.
    EXPECT_FALSE(ProjectOfSourceFolder(dir.Path() / "cd"));
    EXPECT_FALSE(ProjectOfSourceFolder(dir.Path() / "other" / "autorunsource"))
        << "without a project file it is an ordinary folder";
}

TEST(ProjectFolders, SaveAsRefusesTheProjectAndWhatLiesInItOnly) {
    // Each case is a folder tested against the project /media/cd. The table shows that the
    // comparison ignores letter case and a trailing slash, and resolves .. before comparing. It
    // also matches whole path components: /media/cd2 shares the text prefix but lies outside, and
    // so does the parent /media.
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
    // A folder that does not exist is reported as Empty, just like an existing empty one.
    EXPECT_EQ(DescribeSaveAsTarget(dir.Path() / "empty"), SaveAsTarget::Empty);
    EXPECT_EQ(DescribeSaveAsTarget(dir.Path() / "absent"), SaveAsTarget::Empty);
    // Any content that is not a project makes the target Other. The project folder is recognised
    // by its AutoRunSource/AutoRun.src.
    EXPECT_EQ(DescribeSaveAsTarget(dir.Path() / "used"), SaveAsTarget::Other);
    EXPECT_EQ(DescribeSaveAsTarget(dir.Path() / "project"), SaveAsTarget::Project);
}

TEST(ProjectFolders, ProjectTreesAreCopiedWithoutPlayerFilesOrLinks) {
    test::TempDir dir;
    const fs::path from = dir.Path() / "from";
    test::WriteFile(from / "AutoRunSource" / "Main.pg", "page");
    test::WriteFile(from / "docs" / "manual.pdf", "pdf");
    // This descriptor is in capitals and sits in a subfolder. Its absence in the copy shows the
    // exclusion ignores case and applies at any depth, not only at the top.
    test::WriteFile(from / "docs" / "AUTORUN.INF", "nested descriptor");
    test::WriteFile(from / "autorun.exe", "player");
    test::WriteFile(from / "Autorun.ico", "icon");
    test::WriteFile(from / "autorun.tgt", "target");
    // The link points back to the temporary root, so following it would recurse into the tree
    // being copied.
    fs::create_directory_symlink(dir.Path(), from / "docs" / "loop");
    const fs::path to = dir.Path() / "to";
    // An older manual.pdf already sits in the target. The copy must replace it with the source's
    // content.
    test::WriteFile(to / "docs" / "manual.pdf", "old pdf");
    CopyProjectTree(from, to);
    EXPECT_EQ(test::ReadFile(to / "AutoRunSource" / "Main.pg"), "page");
    EXPECT_EQ(test::ReadFile(to / "docs" / "manual.pdf"), "pdf");
    for (const fs::path& left : {to / "docs" / "AUTORUN.INF", to / "autorun.exe",
                                 to / "Autorun.ico", to / "autorun.tgt", to / "docs" / "loop"}) {
        // symlink_status does not follow links, so a copied link would count as present even if
        // its target were missing.
        EXPECT_FALSE(fs::exists(fs::symlink_status(left))) << left;
    }
}

TEST(ProjectFolders, SaveAsCopiesEverythingButLinksAndStopsAtTheFirstFailure) {
    test::TempDir dir;
    const fs::path from = dir.Path() / "from";
    test::WriteFile(from / "autorun.exe", "player");
    test::WriteFile(from / "AutoRunSource" / "Main.pg", "page");
    fs::create_directory_symlink(dir.Path(), from / "loop");
    const fs::path to = dir.Path() / "to";
    fs::create_directories(to);
    // Unlike CopyProjectTree, this copy keeps player files, so the old autorun.exe must be
    // overwritten by the source's.
    test::WriteFile(to / "autorun.exe", "old player");
    std::error_code error;
    ASSERT_TRUE(CopyFolderTree(from, to, error)) << error.message();
    EXPECT_EQ(test::ReadFile(to / "autorun.exe"), "player");
    EXPECT_EQ(test::ReadFile(to / "AutoRunSource" / "Main.pg"), "page");
    EXPECT_FALSE(fs::exists(fs::symlink_status(to / "loop")));

    // The target folder must already exist; the copy fails rather than create it.
    EXPECT_FALSE(CopyFolderTree(from, dir.Path() / "absent", error));
    EXPECT_FALSE(fs::exists(dir.Path() / "absent")) << "a missing target is not made";
    // A missing source makes the copy fail as well.
    EXPECT_FALSE(CopyFolderTree(dir.Path() / "absent", to, error));

    // A folder in the way of a file cannot be replaced: the copy fails and says why.
    const fs::path blocked = dir.Path() / "blocked";
    fs::create_directories(blocked / "AutoRunSource" / "Main.pg");
    // The error is cleared first, so the check below sees only what this call reported.
    error.clear();
    EXPECT_FALSE(CopyFolderTree(from, blocked, error));
    EXPECT_TRUE(error);
}

TEST(ProjectFolders, TheFirstRunFillsTheProjectsFolderOnce) {
    test::TempDir dir;
    const fs::path program = dir.Path() / "program";
    test::WriteFile(program / "CDROM" / "AutoRunSource" / "AutoRun.src", "cd");
    test::WriteFile(program / "CDROM" / "autorun.exe", "player");
    // Of these sample folders, only SampleCD0 and SampleCD20 are expected in the projects folder;
    // SampleCD21 is left out.
    test::WriteFile(program / "SampleCD0" / "a.txt", "0");
    test::WriteFile(program / "SampleCD20" / "b.txt", "20");
    test::WriteFile(program / "SampleCD21" / "c.txt", "21");
    test::WriteFile(program / "AutoRunSource" / "Main.pg", "page");
    const fs::path documents = dir.Path() / "Documents";
    fs::create_directories(documents);
    // An empty result means success. On failure the helper returns the root folder it could not
    // make, as the last case shows.
    EXPECT_FALSE(PrepareProjectsFolder(program, documents));
    const fs::path root = documents / "Carvelle Enterprise Projects";
    EXPECT_EQ(test::ReadFile(root / "CDROM" / "AutoRunSource" / "AutoRun.src"), "cd");
    // The CDROM project is copied without its player file.
    EXPECT_FALSE(fs::exists(root / "CDROM" / "autorun.exe"));
    EXPECT_EQ(test::ReadFile(root / "SampleCD0" / "a.txt"), "0");
    EXPECT_EQ(test::ReadFile(root / "SampleCD20" / "b.txt"), "20");
    EXPECT_FALSE(fs::exists(root / "SampleCD21"));
    EXPECT_EQ(test::ReadFile(root / "AutoRunSource" / "Main.pg"), "page");

    // A second run leaves what the author changed.
    test::WriteFile(root / "SampleCD0" / "a.txt", "mine");
    // On a second run, files already present are not overwritten.
    EXPECT_FALSE(PrepareProjectsFolder(program, documents));
    EXPECT_EQ(test::ReadFile(root / "SampleCD0" / "a.txt"), "mine");

    // Without a documents folder nothing is made anywhere.
    EXPECT_FALSE(PrepareProjectsFolder(program, fs::path()));
    // A documents "folder" that is a file: the root cannot be made and is named.
    test::WriteFile(dir.Path() / "file", "x");
    EXPECT_EQ(PrepareProjectsFolder(program, dir.Path() / "file"),
              dir.Path() / "file" / "Carvelle Enterprise Projects");
}

} // namespace
} // namespace carvelle
