// The loader's side of a single executable: the medium unpacked with its player and carried
// Qt, ready to start, and damaged files refused with nothing left behind.
#include "common/primitives.h"
#include "project/package.h"
#include "project/unpack_medium.h"
#include "test_support.h"

#include <cerrno>

namespace carvelle {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::Concat;
using test::StringBytes;

// Length of the loader written in SetUp. A package's tree starts right after these bytes, so the
// trailer of a good package holds 500.
constexpr std::size_t kHeadSize = 500;

// The project holds a target, Qt files under .carvelle, and two files named autorun.exe. The tests
// check that neither autorun.exe reaches the unpacked medium.
class UnpackMediumTest : public test::RecordingTest {
protected:
    void SetUp() override {
        test::WriteFile(dir.Path() / "loader", std::string(kHeadSize, 'L'));
        test::WriteFile(dir.Path() / "player", "ELF player");
        test::WriteFile(project / "autorun.tgt", "target");
        test::WriteFile(project / "autorun.exe", "the project's copy of the player");
        test::WriteFile(project / "docs" / "autorun.exe", "an author's program");
        test::WriteFile(project / ".carvelle" / "lib" / "libQt6Core.so.6", "qt core");
        test::WriteFile(project / ".carvelle" / "libexec" / "QtWebEngineProcess", "helper");
    }

    // Only the owner's exec bit is checked; group and other bits are ignored.
    static bool Executable(const fs::path& file) {
        return (fs::status(file).permissions() & fs::perms::owner_exec) != fs::perms::none;
    }

    // The head, the given tree and the trailer pointing at the tree.
    fs::path WriteExecutable(const std::vector<std::uint8_t>& tree) {
        // Builds the layout head | tree | 4-byte offset by hand. The offset is kHeadSize because
        // the tree begins right after the head.
        const fs::path exe = dir.Path() / "hand-made.exe";
        MemoryStream stream;
        const std::string head(kHeadSize, 'L');
        stream.Write(head.data(), head.size());
        stream.Write(tree.data(), tree.size());
        WriteUInt32(stream, kHeadSize);
        test::WriteFile(exe, std::string(stream.Bytes().begin(), stream.Bytes().end()));
        return exe;
    }

    test::TempDir dir;
    // Paths under the temporary folder. running is not created here; UnpackMedium makes it.
    const fs::path project = dir.Path() / "project";
    const fs::path running = dir.Path() / "cache" / "running";
    // Collects what an unpack creates, so RemoveAll can take it away again.
    CleanupList cleanup;
};

// The package is built with the loader as its head and the separate player file, so the player the
// medium runs comes from that file and not from the project.
TEST_F(UnpackMediumTest, LoaderPackageUnpacksThePlayerAndItsQtReadyToRun) {
    const fs::path exe = dir.Path() / "cd.exe";
    ASSERT_TRUE(
        WritePackage(dir.Path() / "loader", project, exe, nullptr, nullptr, dir.Path() / "player"));
    const std::string package = test::ReadFile(exe);
    EXPECT_EQ(package.substr(0, kHeadSize), std::string(kHeadSize, 'L'));
    EXPECT_EQ(package.substr(package.size() - 4), std::string("\xF4\x01\x00\x00", 4));
    // The project's own autorun.exe must not be packed at all, not merely skipped on unpacking.
    EXPECT_EQ(package.find("the project's copy"), std::string::npos);

    // Returns the path of the unpacked player inside a fresh numbered folder under running. An
    // empty path means failure.
    const fs::path player = UnpackMedium(exe, running, cleanup);
    ExpectNoReport();
    ASSERT_EQ(player, running / "Carvelle0" / "autorun.exe");
    const fs::path folder = player.parent_path();
    EXPECT_EQ(test::ReadFile(player), "ELF player");
    EXPECT_TRUE(Executable(player));
    EXPECT_EQ(test::ReadFile(folder / "autorun.tgt"), "target");
    EXPECT_EQ(test::ReadFile(folder / ".carvelle" / "lib" / "libQt6Core.so.6"), "qt core");
    EXPECT_TRUE(Executable(folder / ".carvelle" / "libexec" / "QtWebEngineProcess"));
    EXPECT_FALSE(Executable(folder / ".carvelle" / "lib" / "libQt6Core.so.6"));
    EXPECT_FALSE(fs::exists(folder / "docs" / "autorun.exe"));

    // A second copy running at the same time gets a folder of its own.
    CleanupList second;
    // The first folder is still in use, so the index goes up from 0 to 1.
    EXPECT_EQ(UnpackMedium(exe, running, second), running / "Carvelle1" / "autorun.exe");
    second.RemoveAll();
    cleanup.RemoveAll();
    // Removing both lists must leave running empty, so each list also holds the numbered folder it
    // created.
    EXPECT_TRUE(fs::is_empty(running));

    // The tool's extract, like a player reading a package in place, leaves the player out.
    FileStream file;
    ASSERT_TRUE(file.Open(exe, FileStream::Mode::Read));
    std::uint64_t offset = 0;
    // Called first on the same stream that ExtractTree then reads the tree from.
    ASSERT_TRUE(ReadPackageOffset(file, offset));
    fs::create_directories(dir.Path() / "extracted");
    ASSERT_TRUE(ExtractTree(file, dir.Path() / "extracted", cleanup, "cd.exe"));
    EXPECT_FALSE(fs::exists(dir.Path() / "extracted" / "autorun.exe"));
    EXPECT_TRUE(fs::exists(dir.Path() / "extracted" / ".carvelle" / "lib" / "libQt6Core.so.6"));
}

TEST_F(UnpackMediumTest, DamagedExecutablesAreRefusedAndLeaveNothing) {
    const fs::path good = dir.Path() / "cd.exe";
    ASSERT_TRUE(WritePackage(dir.Path() / "loader", project, good, nullptr, nullptr,
                             dir.Path() / "player"));
    const std::string bytes = test::ReadFile(good);
    const std::string trailer = bytes.substr(bytes.size() - 4);
    const fs::path withoutPlayer = dir.Path() / "no-player.exe";
    // No player path is given, so this package's tree lacks the player and serves as the "no
    // player in the tree" case.
    ASSERT_TRUE(WritePackage(dir.Path() / "loader", project, withoutPlayer));

    struct Case {
        const char* what;
        fs::path exe;
    };
    // Writes the damaged bytes under the given name and returns the path, so each case is a real
    // file.
    const auto damaged = [&](const char* name, const std::string& content) {
        test::WriteFile(dir.Path() / name, content);
        return dir.Path() / name;
    };
    // The cut case keeps a valid trailer over half the bytes, so the offset is sane but the tree
    // ends early. The trailer case keeps the whole tree but points far past the end of the file.
    const Case cases[] = {
        {"cut in the middle", damaged("cut.exe", bytes.substr(0, bytes.size() / 2) + trailer)},
        {"trailer beyond the end", damaged("trailer.exe", bytes.substr(0, bytes.size() - 4) +
                                                              std::string("\xF0\xFF\xFF\x0F", 4))},
        {"too short for a package", damaged("short.exe", "LLL")},
        {"a name leaving the folder",
         WriteExecutable(Concat({Bytes({0, 0, 0, 0, 1, 0, 0, 0}), StringBytes("../escaped"),
                                 Bytes({1, 0, 0, 0, 'x'})}))},
        {"no player in the tree", withoutPlayer},
        {"missing file", dir.Path() / "missing.exe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CleanupList created;
        // Each refusal returns an empty path and gives exactly one report with the expected code.
        // Anything it did create is in created and must vanish with RemoveAll.
        EXPECT_TRUE(UnpackMedium(c.exe, running, created).empty());
        ExpectOneReport("/1070).");
        created.RemoveAll();
        EXPECT_TRUE(fs::is_empty(running));
        // The tree's "../escaped" entry would land beside running. The check makes sure no case
        // wrote outside its folder.
        EXPECT_FALSE(fs::exists(running / ".." / "escaped"));
    }
}

TEST_F(UnpackMediumTest, FolderThatCannotBeMadeIsReported) {
    // A plain file named cache stops running from being created under it.
    test::WriteFile(dir.Path() / "cache", "a file where the folder should be");
    const fs::path exe = dir.Path() / "cd.exe";
    ASSERT_TRUE(
        WritePackage(dir.Path() / "loader", project, exe, nullptr, nullptr, dir.Path() / "player"));
    EXPECT_TRUE(UnpackMedium(exe, running, cleanup).empty());
    ExpectOneReport("/1068).");
    // When the folder cannot be made, nothing is recorded for cleanup.
    EXPECT_TRUE(cleanup.Entries().empty());

    // A folder that cannot be claimed is not unpacked into: another start could remove it.
    fs::remove(dir.Path() / "cache");
    // The fourth argument decides whether a folder may be claimed. Setting errno to EACCES shows
    // up as 13 in the report.
    const auto refuse = [](const fs::path&) {
        errno = EACCES;
        return false;
    };
    EXPECT_TRUE(UnpackMedium(exe, running, cleanup, refuse).empty());
    ExpectOneReport("(Error Code: 13/1068).");
    cleanup.RemoveAll();
    // The refused folder was still listed in cleanup, so RemoveAll leaves running empty.
    EXPECT_TRUE(fs::is_empty(running));
    // A claimed folder lists its lock for removal before the folder.
    const auto claim = [](const fs::path& folder) {
        test::WriteFile(folder / ".lock", "");
        return true;
    };
    ASSERT_FALSE(UnpackMedium(exe, running, cleanup, claim).empty());
    cleanup.RemoveAll();
    // The lock file goes first, so the folder is empty by the time its own removal comes.
    EXPECT_TRUE(fs::is_empty(running));
}

} // namespace
} // namespace carvelle
