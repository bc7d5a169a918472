/*
 * Publishes a saved project folder into a destination folder or into a single executable, and
 * checks each result as a whole tree. Each test starts from the project built in SetUp. TreeOf
 * turns a folder into a set of relative paths with their contents, so two trees compare equal
 * whatever order the directory lists them in. The executable case reads the package back through
 * ReadPackageOffset and then ExtractTree, so packing and unpacking must agree on one layout.
 */
#include "common/safe_file.h"
#include "project/open_project.h"
#include "project/package.h"
#include "publish/executable_publish.h"
#include "publish/folder_publish.h"
#include "test_support.h"

#include <set>

namespace carvelle {
namespace {

namespace fs = std::filesystem;

// Every path below the folder, with file contents, for comparing trees.
std::set<std::string> TreeOf(const fs::path& root) {
    // Folders are recorded with a trailing slash and files as path=contents, so an empty folder
    // still shows, and a file that turned into a folder, or the reverse, changes the set.
    std::set<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string relative = fs::relative(entry.path(), root).string();
        entries.insert(entry.is_directory() ? relative + "/"
                                            : relative + "=" + test::ReadFile(entry.path()));
    }
    return entries;
}

// A saved project folder: the player, a target file, sources, content at several levels.
class PublishTest : public test::RecordingTest {
protected:
    test::TempDir dir;
    fs::path project = dir.Path() / "cd";

    void SetUp() override {
        test::WriteFile(project / "autorun.exe", "player bytes");
        fs::permissions(project / "autorun.exe", fs::perms::owner_exec, fs::perm_options::add);
        test::WriteFile(project / "autorun.tgt", "target");
        test::WriteFile(project / "AutoRunSource" / "AutoRun.src", "source");
        // These two folder names differ only in case: the publish must drop the one spelt exactly
        // AutoRunSource, even when nested, and keep the lower-case one.
        test::WriteFile(project / "docs" / "AutoRunSource" / "Main.pg", "nested source");
        test::WriteFile(project / "docs" / "autorunsource" / "kept.txt", "other case");
        // Three megabytes of one letter make a file large enough for the cancel and write-limit
        // cases to stop inside it.
        test::WriteFile(project / "docs" / "Manual.PDF", std::string(3 << 20, 'm'));
        fs::create_directories(project / "empty");
    }

    // No AutoRunSource folder appears here, while docs/autorunsource and the empty folder stay.
    const std::set<std::string> expected{
        "autorun.exe=player bytes",
        "autorun.tgt=target",
        "docs/",
        "docs/autorunsource/",
        "docs/autorunsource/kept.txt=other case",
        "docs/Manual.PDF=" + std::string(3 << 20, 'm'),
        "empty/",
    };
};

TEST_F(PublishTest, FolderTargetLeavesOutEveryAutoRunSourceAndReplacesOldFiles) {
    const fs::path out = dir.Path() / "out";
    test::WriteFile(out / "autorun.tgt", "stale target");
    test::WriteFile(out / "mine.txt", "the user's own file");
    Progress progress;
    ASSERT_EQ(PublishFolder(project, out, &progress), PublishResult::Done);
    ExpectNoReport();
    std::set<std::string> want = expected;
    want.insert("mine.txt=the user's own file");
    EXPECT_EQ(TreeOf(out), want);
    EXPECT_NE(fs::status(out / "autorun.exe").permissions() & fs::perms::owner_exec,
              fs::perms::none);
    EXPECT_EQ(progress.Done(), progress.Total());
    // The total must exceed the big file's 3 << 20 = 3145728 bytes, and Done matching Total shows
    // the whole count was reported.
    EXPECT_GT(progress.Total(), std::uint64_t{3} << 20);
}

TEST_F(PublishTest, FolderTargetInsideTheProjectIsNotCopiedIntoItself) {
    const fs::path out = project / "published";
    ASSERT_EQ(PublishFolder(project, out), PublishResult::Done);
    // Had the publish walked into its own destination, the tree would hold a published/ entry;
    // instead it matches expected exactly.
    EXPECT_EQ(TreeOf(out), expected);
    EXPECT_EQ(PublishFolder(project, project), PublishResult::Failed);
    ExpectOneReport("/1085).");
}

TEST_F(PublishTest, CancelledOrFailedPublishLeavesNothing) {
    struct Case {
        const char* name;
        bool cancel;
        std::uint64_t writeLimit; // 0: none
    };
    const Case cases[] = {{"cancel", true, 0}, {"disk full", false, 1 << 20}};
    // Counts the entries directly in the scratch folder: the project, then each case's out folder
    // and exe. That gives 3 after the first case and 5 after the second, and any leftover
    // temporary file would raise the count.
    long entries = 1; // the project
    for (const Case& c : cases) {
        entries += 2;
        SCOPED_TRACE(c.name);
        const fs::path out = dir.Path() / (std::string("out-") + c.name);
        test::WriteFile(out / "autorun.tgt", "old");
        const fs::path exe = dir.Path() / (std::string("menu-") + c.name + ".exe");
        test::WriteFile(exe, "old exe");
        // Cancel once the first megabyte went through, mid-way in the big file.
        Progress progress([&](std::uint64_t done, std::uint64_t) {
            // 1 << 20 = 1048576 bytes is past the small files but inside the 3 MiB manual, so the
            // cancel lands in the middle of a copy.
            if (c.cancel && done > (1u << 20)) {
                progress.Cancel();
            }
        });
        const PublishResult want = c.cancel ? PublishResult::Cancelled : PublishResult::Failed;
        // The write-limit case checks only the executable, with a report ending /1083). The cancel
        // case runs both publishes, the folder one with its own Progress.
        if (c.writeLimit) {
            ScopedWriteLimit limit(c.writeLimit);
            EXPECT_EQ(PublishExecutable(project / "autorun.exe", project, exe, &progress), want);
            ExpectOneReport("/1083).");
        } else {
            EXPECT_EQ(PublishExecutable(project / "autorun.exe", project, exe, &progress), want);
            Progress folderProgress([&](std::uint64_t done, std::uint64_t) {
                if (done > (1u << 20)) {
                    folderProgress.Cancel();
                }
            });
            EXPECT_EQ(PublishFolder(project, out, &folderProgress), want);
            // The stale file stays as it was and nothing new arrives, even though more than a
            // megabyte had gone through.
            EXPECT_EQ(TreeOf(out), std::set<std::string>{"autorun.tgt=old"});
            ExpectNoReport();
        }
        EXPECT_EQ(test::ReadFile(exe), "old exe");
        // No temporary file beside the outputs.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()),
                  entries);
    }
}

TEST_F(PublishTest, DestinationThatIsAFileFailsWithItsName) {
    const fs::path out = dir.Path() / "out";
    test::WriteFile(out, "a file where the folder should be");
    EXPECT_EQ(PublishFolder(project, out), PublishResult::Failed);
    ExpectOneReport("out\", Not a directory (Error Code: 20/1085).");
    EXPECT_EQ(test::ReadFile(out), "a file where the folder should be");
}

TEST_F(PublishTest, ExecutableEndsWithThePlayersSizeAndUnpacksToTheFolderTarget) {
    const fs::path exe = dir.Path() / "Menu.exe";
    Progress progress;
    ASSERT_EQ(PublishExecutable(project / "autorun.exe", project, exe, &progress),
              PublishResult::Done);
    const std::string bytes = test::ReadFile(exe);
    ASSERT_GT(bytes.size(), 16u);
    EXPECT_EQ(bytes.substr(0, 12), "player bytes");
    const auto tail = reinterpret_cast<const unsigned char*>(bytes.data() + bytes.size() - 4);
    // The last four bytes, read as a little-endian 32-bit number, must be 12, the length of
    // "player bytes" at the file's start.
    EXPECT_EQ(tail[0] | tail[1] << 8 | tail[2] << 16 | tail[3] << 24, 12);
    EXPECT_GE(progress.Done(), progress.Total()); // the tree's names and counts come on top

    FileStream stream;
    ASSERT_TRUE(stream.Open(exe, FileStream::Mode::Read));
    std::uint64_t offset = 0;
    ASSERT_TRUE(ReadPackageOffset(stream, offset));
    CleanupList cleanup;
    const fs::path unpacked = dir.Path() / "unpacked";
    fs::create_directories(unpacked);
    ASSERT_TRUE(ExtractTree(stream, unpacked, cleanup, exe.string()));
    std::set<std::string> want = expected;
    want.erase("autorun.exe=player bytes"); // carried once, as the package's own start
    EXPECT_EQ(TreeOf(unpacked), want);
}

} // namespace
} // namespace carvelle
