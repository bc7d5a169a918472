// Publishing never writes, moves or deletes anything that is not its own, and never stops half
// way: clashing names are refused before anything moves, a move failing part way is undone,
// links are replaced rather than written through, and a package never carries a name its
// reader refuses.
#include "common/safe_file.h"
#include "project/package.h"
#include "publish/executable_publish.h"
#include "publish/folder_merge.h"
#include "publish/folder_publish.h"
#include "test_support.h"
#include "tree_snapshot.h"

#include <map>

namespace carvelle {
namespace {

namespace fs = std::filesystem;

// A scratch folder holding a project, an outside folder and whatever a case adds.
class PublishSafetyTest : public test::RecordingTest {
protected:
    test::TempDir dir;
    fs::path project = dir.Path() / "cd";
    fs::path outside = dir.Path() / "outside";
    fs::path out = dir.Path() / "out";

    void SetUp() override {
        test::WriteFile(project / "autorun.exe", "player");
        test::WriteFile(project / "autorun.tgt", "new target");
        test::WriteFile(project / "docs" / "manual.txt", "new manual");
        test::WriteFile(outside / "secret.txt", "outside");
    }

    // The report of the one failure, which must name `file`.
    void ExpectRefusalNaming(const fs::path& file, const std::string& why) {
        ASSERT_EQ(reporter.reports.size(), 1u) << Joined();
        const std::string& report = reporter.reports[0];
        EXPECT_EQ(report.rfind("\"" + file.string() + "\", ", 0), 0u) << report;
        EXPECT_NE(report.find(why), std::string::npos) << report;
        reporter.reports.clear();
    }
};

// A name taken in the destination by the other kind of entry: the publish is refused before
// anything moves, and neither the user's folder nor the project loses anything.
TEST_F(PublishSafetyTest, NameClashesAreRefusedAndChangeNothing) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<fs::path()> destination;
        std::function<fs::path()> blamed;
        const char* why = "it is never replaced. (Error Code: 0/1085).";
    };
    const Case cases[] = {
        {"the user's folder where the project has a file",
         [&] {
             test::WriteFile(project / "notes", "project notes");
             test::WriteFile(out / "notes" / "mine.txt", "the user's own");
         },
         [&] { return out; }, [&] { return out / "notes"; }},
        {"a file where the project has a folder",
         [&] { test::WriteFile(out / "docs", "a file named docs"); }, [&] { return out; },
         [&] { return out / "docs"; }},
        {"a link to an outside folder where the project has a folder",
         [&] {
             fs::create_directories(out);
             fs::create_directory_symlink(outside, out / "docs");
         },
         [&] { return out; }, [&] { return out / "docs"; }},
        {"the folder holding the project, the project holding a file of its own folder's name",
         [&] {
             test::WriteFile(project / "cd", "named like its folder");
             test::WriteFile(project / "AutoRunSource" / "Main.pg", "a page");
         },
         [&] { return dir.Path(); }, [&] { return project; }},
        {"the folder holding the project, the project holding a folder of its own folder's name",
         [&] { test::WriteFile(project / "cd" / "autorun.tgt", "would replace the project's"); },
         [&] { return dir.Path(); }, [&] { return project; },
         "This would overwrite the file being read. (Error Code: 0/1085)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(out);
        fs::remove(project / "notes");
        fs::remove_all(project / "cd");
        c.arrange();
        const auto before = test::TreeSnapshot(dir.Path());
        EXPECT_EQ(PublishFolder(project, c.destination()), PublishResult::Failed);
        ExpectRefusalNaming(c.blamed(), c.why);
        EXPECT_EQ(test::TreeSnapshot(dir.Path()), before);
    }
}

TEST_F(PublishSafetyTest, FilesReplaceFilesAndLinksButNeverWhatALinkLeadsTo) {
    test::WriteFile(out / "docs" / "mine.txt", "the user's own");
    test::WriteFile(out / "docs" / "manual.txt", "old manual");
    fs::create_symlink(outside / "secret.txt", out / "autorun.tgt");
    ASSERT_EQ(PublishFolder(project, out), PublishResult::Done);
    ExpectNoReport();
    EXPECT_EQ(test::TreeSnapshot(out), (std::map<std::string, std::string>{
                                           {"autorun.exe", "file player"},
                                           {"autorun.tgt", "file new target"},
                                           {"docs", "folder"},
                                           {"docs/manual.txt", "file new manual"},
                                           {"docs/mine.txt", "file the user's own"},
                                       }));
    EXPECT_EQ(test::ReadFile(outside / "secret.txt"), "outside");
}

// The moves fail after 0, 1, 2 ... of them went through: each time the destination ends byte
// for byte as it was, the replaced files back in their places.
TEST_F(PublishSafetyTest, AMoveFailingPartWayIsUndone) {
    test::WriteFile(out / "autorun.tgt", "old target");
    test::WriteFile(out / "docs" / "manual.txt", "old manual");
    test::WriteFile(out / "mine.txt", "the user's own");
    test::WriteFile(project / "extra" / "new.txt", "a new folder");
    const auto before = test::TreeSnapshot(dir.Path());
    for (int moves = 0; moves < 6; ++moves) {
        SCOPED_TRACE(moves);
        {
            ScopedMoveLimit limit(moves);
            EXPECT_EQ(PublishFolder(project, out), PublishResult::Failed);
        }
        ASSERT_FALSE(reporter.reports.empty());
        EXPECT_NE(reporter.reports[0].find("Input/output error (Error Code: 5/1085)."),
                  std::string::npos)
            << reporter.reports[0];
        reporter.reports.clear();
        EXPECT_EQ(test::TreeSnapshot(dir.Path()), before);
    }
    // Without the fault it goes through.
    EXPECT_EQ(PublishFolder(project, out), PublishResult::Done);
    EXPECT_EQ(test::ReadFile(out / "docs" / "manual.txt"), "new manual");
}

// The package reader refuses these names; so packing refuses them, naming the file, and no
// executable is left that could not open its own project.
TEST_F(PublishSafetyTest, PackingRefusesNamesItsReaderRefuses) {
    for (const char* name : {"a:b.txt", "back\\slash.txt"}) {
        SCOPED_TRACE(name);
        const fs::path odd = project / "docs" / name;
        test::WriteFile(odd, "odd");
        const fs::path exe = dir.Path() / "menu.exe";
        EXPECT_EQ(PublishExecutable(project / "autorun.exe", project, exe), PublishResult::Failed);
        ExpectRefusalNaming(odd, "not a plain file name a package can carry");
        EXPECT_FALSE(fs::exists(exe));
        EXPECT_FALSE(WritePackage(project / "autorun.exe", project, exe));
        ExpectRefusalNaming(odd, "(Error Code: 0/1083).");
        fs::remove(odd);
    }
}

TEST_F(PublishSafetyTest, CopyingOverALinkReplacesTheLinkOnly) {
    const fs::path link = project / "autorun.exe";
    fs::remove(link);
    fs::create_symlink(outside / "secret.txt", link);
    test::WriteFile(dir.Path() / "player", "chosen player");
    fs::permissions(dir.Path() / "player", fs::perms::owner_exec, fs::perm_options::add);
    int error = 0;
    ASSERT_TRUE(CopyFileReplacing(dir.Path() / "player", link, error)) << error;
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(test::ReadFile(link), "chosen player");
    EXPECT_NE(fs::status(link).permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_EQ(test::ReadFile(outside / "secret.txt"), "outside");
}

} // namespace
} // namespace carvelle
