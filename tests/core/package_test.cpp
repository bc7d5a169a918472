/*
 * Tests the packaging of a project tree into a self-running executable, and the opening of
 * projects from source files, a target file or such a package. WriteTree walks a project folder
 * into a byte stream of folder counts, names, file sizes and contents, and ExtractTree rebuilds
 * it, recording each thing it creates in a CleanupList. WritePackage prepends the player and ends
 * with a four-byte offset. ReadPackageOffset must be called on the stream before ExtractTree. The
 * reader tests feed handmade byte trees to check refusal of traversal, huge counts, truncation,
 * excess depth and symbolic links. OpenProject chooses a source and may unpack into a numbered
 * temp folder.
 */
#include "common/primitives.h"
#include "project/open_project.h"
#include "project/package.h"
#include "project/page_locator.h"
#include "project/project_file.h"
#include "test_support.h"

#include <set>

namespace carvelle {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::Concat;
using test::StringBytes;

// Every test here leaves its extracted files in `cleanup`, so RemoveAll can undo an extraction.
class PackageTest : public test::RecordingTest {
protected:
    // Every path below the folder, with file contents, for comparing trees.
    static std::set<std::string> TreeOf(const fs::path& root) {
        std::set<std::string> entries;
        // Folders are marked with a trailing "/" and files carry "=content", so two trees compare
        // equal only if names, kinds and bytes all match.
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string relative = fs::relative(entry.path(), root).string();
            entries.insert(entry.is_directory() ? relative + "/"
                                                : relative + "=" + test::ReadFile(entry.path()));
        }
        return entries;
    }

    // Unpacks the tree bytes into a fresh folder below `dir`.
    bool Extract(const std::vector<std::uint8_t>& tree, const fs::path& destination) {
        MemoryStream stream(tree);
        fs::create_directories(destination);
        // "package.exe" is the name of the file being read, which ExtractTree refuses to
        // overwrite. No tree fed through this helper writes that name.
        return ExtractTree(stream, destination, cleanup, "package.exe");
    }

    // Receives each path ExtractTree creates, in creation order.
    CleanupList cleanup;
};

TEST_F(PackageTest, TreeRoundTripsAndLeavesOutSourcesAndThePlayer) {
    test::TempDir dir;
    const fs::path project = dir.Path() / "project";
    test::WriteFile(project / "autorun.tgt", "target");
    test::WriteFile(project / ".hidden", "h");
    // A file of 300000 bytes, alongside an empty file, an empty folder and a hidden file, so size,
    // emptiness and dot-names all survive the trip.
    test::WriteFile(project / "docs" / "manual.pdf", std::string(300000, 'x'));
    test::WriteFile(project / "docs" / "deep" / "a.txt", "");
    fs::create_directories(project / "empty");
    test::WriteFile(project / "AutoRunSource" / "AutoRun.src", "source");
    // Only the exact "AutoRunSource" spelling is treated as the sources folder; this lower-case
    // folder is packed.
    test::WriteFile(project / "autorunsource" / "kept.txt", "other case");
    test::WriteFile(project / "autorun.exe", "player");
    test::WriteFile(project / "docs" / "autorun.exe", "nested player");
    test::WriteFile(project / "Autorun.EXE", "other case player");

    MemoryStream stream;
    ASSERT_TRUE(WriteTree(stream, project));
    ASSERT_TRUE(Extract(stream.Bytes(), dir.Path() / "out"));

    // The writer leaves out the exact name; the reader also drops other spellings at the top,
    // where the player would be.
    auto expected = TreeOf(project);
    for (const std::string gone :
         {"AutoRunSource/", "AutoRunSource/AutoRun.src=source", "autorun.exe=player",
          "docs/autorun.exe=nested player", "Autorun.EXE=other case player"}) {
        // Erasing by exact entry and asserting a count of 1 also proves each left-out path existed
        // in the source tree.
        ASSERT_EQ(expected.erase(gone), 1u) << gone;
    }
    EXPECT_EQ(TreeOf(dir.Path() / "out"), expected);
    ExpectNoReport();

    // Folders are listed before the files they hold, so the reverse walk empties them first.
    cleanup.RemoveAll();
    // Removing the recorded paths in reverse leaves the destination folder itself empty.
    EXPECT_TRUE(fs::is_empty(dir.Path() / "out"));
}

// The Qt a saved medium carries stays out too: a packaged player never loads it.
TEST_F(PackageTest, PackageCarriesThePlayerOnceAndEndsWithItsSize) {
    test::TempDir dir;
    // The player is 1000 bytes, so the tree must start at offset 1000.
    test::WriteFile(dir.Path() / "player", std::string(1000, 'P'));
    test::WriteFile(dir.Path() / "project" / "autorun.tgt", "T");
    test::WriteFile(dir.Path() / "project" / "autorun.exe", "older player");
    // A .carvelle folder at the top of the project is left out, but a file of that name lower down
    // (next line) is packed.
    test::WriteFile(dir.Path() / "project" / ".carvelle" / "lib" / "libQt6Core.so.6", "qt core");
    test::WriteFile(dir.Path() / "project" / "docs" / ".carvelle", "an author's file");
    ASSERT_TRUE(WritePackage(dir.Path() / "player", dir.Path() / "project", dir.Path() / "cd.exe"));
    const std::string package = test::ReadFile(dir.Path() / "cd.exe");
    EXPECT_EQ(package.substr(0, 1000), std::string(1000, 'P'));
    // The last four bytes are 1000 as a little-endian 32-bit value, the offset of the tree.
    EXPECT_EQ(package.substr(package.size() - 4), std::string("\xE8\x03\x00\x00", 4));
    EXPECT_EQ(package.find("older player"), std::string::npos);
    EXPECT_EQ(package.find("qt core"), std::string::npos);
    EXPECT_NE(package.find("an author's file"), std::string::npos);

    FileStream file;
    ASSERT_TRUE(file.Open(dir.Path() / "cd.exe", FileStream::Mode::Read));
    std::uint64_t offset = 0;
    // The offset is not passed to ExtractTree; the tree is read from where this call leaves the
    // stream.
    ASSERT_TRUE(ReadPackageOffset(file, offset));
    EXPECT_EQ(offset, 1000u);
    // Extracting back into the source folder rewrites the files in place and succeeds.
    EXPECT_TRUE(ExtractTree(file, dir.Path() / "project", cleanup, "cd.exe"));
}

// Unpacking from the executable's file, as a medium does: one buffer is shared by files of
// every size around its block, a file already there (longer) is replaced exactly, and a package
// cut short in the middle is refused with its number.
TEST_F(PackageTest, UnpackingFromTheFileIsByteExactAndRefusesACutPackage) {
    test::TempDir dir;
    const fs::path project = dir.Path() / "project";
    // Each byte depends on its index and the file's seed, e.g. seed 1 gives 7, 38, 69 for i = 0,
    // 1, 2. Files swapped or shifted would then differ.
    const auto content = [](std::size_t size, int seed) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) {
            bytes[i] = static_cast<char>((i * 31 + static_cast<std::size_t>(seed) * 7) % 251);
        }
        return bytes;
    };
    constexpr std::size_t kMiB = 1 << 20;
    // Sizes sit at and around 1 MiB (exact, one over, several over) plus zero, tiny and mid-size
    // files, in mixed order.
    const std::vector<std::size_t> sizes{0, 1, 70000, kMiB, kMiB + 1, 3 * kMiB + 5, 2, 2 * kMiB};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        test::WriteFile(project / "f" / ("file" + std::to_string(i)),
                        content(sizes[i], static_cast<int>(i)));
    }
    test::WriteFile(dir.Path() / "player", "P");
    ASSERT_TRUE(WritePackage(dir.Path() / "player", project, dir.Path() / "cd.exe"));

    const fs::path out = dir.Path() / "out";
    // The existing file1 holds 200000 bytes while the packed one holds 1, so a write that does not
    // truncate would leave stale bytes.
    test::WriteFile(out / "f" / "file1", std::string(200000, 'z'));
    {
        FileStream file;
        ASSERT_TRUE(file.Open(dir.Path() / "cd.exe", FileStream::Mode::Read));
        std::uint64_t offset = 0;
        ASSERT_TRUE(ReadPackageOffset(file, offset));
        ASSERT_TRUE(ExtractTree(file, out, cleanup, "cd.exe"));
    }
    EXPECT_EQ(TreeOf(out), TreeOf(project));
    ExpectNoReport();

    // Cut inside the 3 MiB file, keeping the trailer that says where the tree starts.
    std::string package = test::ReadFile(dir.Path() / "cd.exe");
    const std::string trailer = package.substr(package.size() - 4);
    package.resize(package.size() / 2);
    // The original four-byte trailer is appended, so ReadPackageOffset still succeeds and the
    // failure comes only from the cut tree.
    test::WriteFile(dir.Path() / "cut.exe", package + trailer);
    FileStream cut;
    ASSERT_TRUE(cut.Open(dir.Path() / "cut.exe", FileStream::Mode::Read));
    std::uint64_t offset = 0;
    ASSERT_TRUE(ReadPackageOffset(cut, offset));
    fs::create_directories(dir.Path() / "cut");
    EXPECT_FALSE(ExtractTree(cut, dir.Path() / "cut", cleanup, "cut.exe"));
    ExpectOneReport("/1070).");
}

TEST_F(PackageTest, UnreadableFileIsReportedAndNoOutputIsLeft) {
    test::TempDir dir;
    test::WriteFile(dir.Path() / "player", "P");
    test::WriteFile(dir.Path() / "project" / "autorun.tgt", "T");
    // A missing player fails the package and leaves no partial cd.exe behind.
    EXPECT_FALSE(
        WritePackage(dir.Path() / "missing-player", dir.Path() / "project", dir.Path() / "cd.exe"));
    ExpectOneReport("/1083).");
    EXPECT_FALSE(fs::exists(dir.Path() / "cd.exe"));
    EXPECT_FALSE(
        WritePackage(dir.Path() / "player", dir.Path() / "no-project", dir.Path() / "cd.exe"));
    ExpectOneReport("/1083).");
    EXPECT_FALSE(fs::exists(dir.Path() / "cd.exe"));
}

// Hostile or damaged trees: each must fail with one report and write nothing outside.
TEST_F(PackageTest, HostileTreesAreRefusedWithoutWritingOutside) {
    // A zero count, used for "no folders" and also for "no files".
    const auto noFolders = Bytes({0, 0, 0, 0});
    // Builds a file entry as name, a four-byte little-endian size and the contents; only the low
    // byte of the size is set, so contents stay under 256 bytes.
    const auto file = [](const std::string& name, const std::string& content) {
        return Concat({StringBytes(name), Bytes({static_cast<int>(content.size()), 0, 0, 0}),
                       std::vector<std::uint8_t>(content.begin(), content.end())});
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> tree;
        const char* code;
    };
    // Each tree is a top folder count, the folders (name then their own sub-tree), then a file
    // count and the files. Every case breaks one rule: a name that escapes the destination, a
    // count or length near 2^31, a negative count, or a count of two with one file present.
    const std::vector<Case> cases{
        {"parent folder", Concat({noFolders, Bytes({1, 0, 0, 0}), file("..", "x")}), "/1070)."},
        {"traversal", Concat({noFolders, Bytes({1, 0, 0, 0}), file("../escaped", "x")}), "/1070)."},
        {"backslash", Concat({noFolders, Bytes({1, 0, 0, 0}), file("..\\escaped", "x")}),
         "/1070)."},
        {"absolute", Concat({noFolders, Bytes({1, 0, 0, 0}), file("/tmp/escaped", "x")}),
         "/1070)."},
        {"drive", Concat({noFolders, Bytes({1, 0, 0, 0}), file("C:escaped", "x")}), "/1070)."},
        {"folder traversal",
         Concat({Bytes({1, 0, 0, 0}), StringBytes(".."), noFolders, noFolders, noFolders}),
         "/1070)."},
        {"huge folder count", Bytes({0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}), "/1070)."},
        {"huge file count", Concat({noFolders, Bytes({0xFF, 0xFF, 0xFF, 0x7F})}), "/1070)."},
        {"negative count", Concat({noFolders, Bytes({0xFF, 0xFF, 0xFF, 0xFF})}), "/1070)."},
        {"huge name",
         Concat({noFolders, Bytes({1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0, 0, 0, 0})}),
         "/1070)."},
        {"huge size",
         Concat({noFolders, Bytes({1, 0, 0, 0}), StringBytes("a"),
                 Bytes({0xFF, 0xFF, 0xFF, 0x7F, 1})}),
         "/1070)."},
        {"truncated", Concat({noFolders, Bytes({2, 0, 0, 0}), file("a", "abc")}), "/1070)."},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        // Extracting into a/b lets the walk below see any write that lands in the parent "a".
        EXPECT_FALSE(Extract(c.tree, dir.Path() / "a" / "b")) << c.what;
        ExpectOneReport(c.code);
        for (const auto& entry : fs::recursive_directory_iterator(dir.Path())) {
            const std::string relative = fs::relative(entry.path(), dir.Path()).string();
            // Only "a" itself and paths under a/b may exist after a refused tree.
            EXPECT_TRUE(relative == "a" || relative.starts_with("a/b"))
                << c.what << ": " << relative;
        }
        EXPECT_FALSE(fs::exists(dir.Path() / "a" / "escaped")) << c.what;
        // The absolute-name case must not have created this file either.
        EXPECT_FALSE(fs::exists("/tmp/escaped")) << c.what;
    }
}

TEST_F(PackageTest, ExtractionNeverWritesThroughALinkAlreadyThere) {
    test::TempDir dir;
    const fs::path outside = dir.Path() / "outside";
    const fs::path destination = dir.Path() / "dest";
    fs::create_directories(outside);
    fs::create_directories(destination);
    // Both links point outside the destination: one folder link and one link to a file that
    // already exists.
    fs::create_directory_symlink(outside, destination / "sub");
    fs::create_symlink(outside / "victim", destination / "file");
    test::WriteFile(outside / "victim", "untouched");

    const auto noFolders = Bytes({0, 0, 0, 0});
    const auto oneFile = Concat({Bytes({1, 0, 0, 0}), StringBytes("x"), Bytes({1, 0, 0, 0, 'x'})});
    // One folder named "sub", which is the existing link, holding file "x"; the final zero is the
    // top-level file count.
    const auto throughFolder =
        Concat({Bytes({1, 0, 0, 0}), StringBytes("sub"), noFolders, oneFile, noFolders});
    // A top-level file named "file", which is the existing link to the victim.
    const auto overFile = Concat({noFolders, Bytes({1, 0, 0, 0}), StringBytes("file"),
                                  Bytes({4, 0, 0, 0, 'e', 'v', 'i', 'l'})});
    for (const auto& tree : {throughFolder, overFile}) {
        EXPECT_FALSE(Extract(tree, destination));
        ExpectOneReport("A symbolic link is in the way; nothing is written through it. "
                        "(Error Code: 0/1065).");
    }
    // The file behind the link still holds its old content, and nothing new appeared outside.
    EXPECT_EQ(TreeOf(outside), std::set<std::string>{"victim=untouched"});
}

TEST_F(PackageTest, ThePlayerIsNeverUnpackedOverItself) {
    test::TempDir dir;
    const fs::path project = dir.Path() / "project";
    test::WriteFile(project / "autorun.tgt", "T");
    // A differently cased player name at the top is dropped on unpacking, one lower down is kept,
    // and a top file named like the package is kept when unpacking elsewhere.
    test::WriteFile(project / "AutoRun.EXE", "a second player");
    test::WriteFile(project / "docs" / "AutoRun.EXE", "kept below the top");
    test::WriteFile(project / "cd.exe", "same name as the package");
    test::WriteFile(dir.Path() / "player", "PLAYER");
    const fs::path media = dir.Path() / "media";
    fs::create_directories(media);
    ASSERT_TRUE(WritePackage(dir.Path() / "player", project, media / "cd.exe"));
    const std::string package = test::ReadFile(media / "cd.exe");

    fs::create_directories(dir.Path() / "out");
    FileStream elsewhere;
    ASSERT_TRUE(elsewhere.Open(media / "cd.exe", FileStream::Mode::Read));
    std::uint64_t at = 0;
    ASSERT_TRUE(ReadPackageOffset(elsewhere, at));
    ASSERT_TRUE(ExtractTree(elsewhere, dir.Path() / "out", cleanup, "cd.exe"));
    EXPECT_EQ(TreeOf(dir.Path() / "out"),
              (std::set<std::string>{"autorun.tgt=T", "cd.exe=same name as the package", "docs/",
                                     "docs/AutoRun.EXE=kept below the top"}))
        << "a player entry at the top is left out";

    // Unpacked beside itself, the package refuses to overwrite the file it is read from.
    FileStream stream;
    ASSERT_TRUE(stream.Open(media / "cd.exe", FileStream::Mode::Read));
    std::uint64_t offset = 0;
    ASSERT_TRUE(ReadPackageOffset(stream, offset));
    // The destination is the folder holding cd.exe, and the tree contains cd.exe, so extraction
    // stops before writing.
    EXPECT_FALSE(ExtractTree(stream, media, cleanup, "cd.exe"));
    ExpectOneReport("This would overwrite the file being read. (Error Code: 0/1065).");
    // The package is byte for byte unchanged after the refusal.
    EXPECT_EQ(test::ReadFile(media / "cd.exe"), package);
}

TEST_F(PackageTest, PackingFollowsNoLinkOutOfTheProjectAndNeverPacksItsOutput) {
    test::TempDir dir;
    const fs::path project = dir.Path() / "home" / "author" / "project";
    test::WriteFile(dir.Path() / "home" / "author" / "private.txt", "secret");
    test::WriteFile(project / "autorun.tgt", "T");
    test::WriteFile(project / "docs" / "a.txt", "a");
    fs::create_directories(project / "sub");
    // "top" resolves to the home folder above the author, which is outside the project. "up"
    // resolves to the project itself, a loop. "docs" resolves inside the project and is followed.
    fs::create_directory_symlink("../../..", project / "sub" / "top");
    fs::create_directory_symlink("..", project / "sub" / "up");
    fs::create_directory_symlink("../docs", project / "sub" / "docs");
    // "secret.txt" points outside the project, while "alias.txt" points to a file inside it and is
    // packed as a plain copy.
    fs::create_symlink("../private.txt", project / "secret.txt");
    fs::create_symlink("docs/a.txt", project / "alias.txt");
    test::WriteFile(dir.Path() / "player", "PLAYER");

    PackNotes notes;
    ASSERT_TRUE(WritePackage(dir.Path() / "player", project, project / "cd.exe", &notes));
    // Written again into the same folder: neither the old package nor the new one goes in.
    ASSERT_TRUE(WritePackage(dir.Path() / "player", project, project / "cd.exe", &notes));
    ExpectNoReport();
    std::set<std::string> leftOut;
    for (const PackNotes::Entry& entry : notes.LeftOut) {
        // Paths are made relative so the set does not depend on the temporary folder's location.
        leftOut.insert(fs::path(entry.Path).lexically_relative(project).string() + ": " +
                       entry.Why);
    }
    EXPECT_EQ(leftOut, (std::set<std::string>{
                           "secret.txt: the symbolic link leads outside the project folder",
                           "sub/top: the symbolic link leads outside the project folder",
                           "sub/up: the symbolic link leads back to a folder that holds it"}));

    fs::create_directories(dir.Path() / "out");
    FileStream stream;
    ASSERT_TRUE(stream.Open(project / "cd.exe", FileStream::Mode::Read));
    std::uint64_t offset = 0;
    ASSERT_TRUE(ReadPackageOffset(stream, offset));
    ASSERT_TRUE(ExtractTree(stream, dir.Path() / "out", cleanup, "cd.exe"));
    EXPECT_EQ(TreeOf(dir.Path() / "out"),
              (std::set<std::string>{"autorun.tgt=T", "alias.txt=a", "docs/", "docs/a.txt=a",
                                     "sub/", "sub/docs/", "sub/docs/a.txt=a"}));
}

TEST_F(PackageTest, WriterRefusesTheDepthTheReaderRefuses) {
    test::TempDir dir;
    fs::path deepest = dir.Path() / "project";
    // 128 nested folders is the deepest tree both writer and reader accept.
    for (int level = 0; level < 128; ++level) {
        deepest /= "d";
    }
    test::WriteFile(deepest / "end.txt", "128 folders deep");
    MemoryStream stream;
    ASSERT_TRUE(WriteTree(stream, dir.Path() / "project"));
    ASSERT_TRUE(Extract(stream.Bytes(), dir.Path() / "out"));
    ExpectNoReport();

    // One more level exceeds the limit, and the writer refuses before producing a tree the reader
    // would reject.
    fs::create_directory(deepest / "d");
    MemoryStream deeper;
    EXPECT_FALSE(WriteTree(deeper, dir.Path() / "project"));
    ExpectOneReport("\", The folders are nested more than 128 deep. (Error Code: 0/1083).");
}

TEST_F(PackageTest, DeeplyNestedTreeIsRefused) {
    std::vector<std::uint8_t> tree;
    for (int i = 0; i < 500; ++i) {
        // Each level claims one folder named "d", 500 levels in all, far beyond the reader's
        // limit.
        tree = Concat({tree, Bytes({1, 0, 0, 0}), StringBytes("d")});
    }
    // Zero padding supplies the counts that close every level, so the tree fails on depth rather
    // than on running out of bytes.
    tree.resize(tree.size() + 500 * 8, 0);
    test::TempDir dir;
    EXPECT_FALSE(Extract(tree, dir.Path() / "out"));
    ExpectOneReport("/1070).");
}

class OpenProjectTest : public test::RecordingTest {
protected:
    test::TempDir dir;

    // Creates the folder below the test's temporary folder and returns its path as a string.
    std::string Folder(const std::string& name) {
        fs::create_directories(dir.Path() / name);
        return (dir.Path() / name).string();
    }
    // Writes a target file of a project header with one page, followed by a single zero byte.
    void WriteTarget(const fs::path& folder, const std::string& title) {
        ProjectHeader header;
        header.Settings.Title = title;
        header.Pages = {{"Main", 2, 0, "", false}};
        MemoryStream stream;
        ASSERT_TRUE(WriteProjectHeader(stream, header));
        WriteByte(stream, 0);
        test::WriteFile(folder / "autorun.tgt",
                        std::string(stream.Bytes().begin(), stream.Bytes().end()));
    }
};

TEST_F(OpenProjectTest, SourceFilesWinOverTheTargetWhichWinsOverThePackage) {
    const std::string project = Folder("cd");
    // An empty folder falls back to Package, the lowest-priority source.
    EXPECT_EQ(ChooseProjectSource(project), ProjectSource::Package);
    WriteTarget(project, "from target");
    EXPECT_EQ(ChooseProjectSource(project), ProjectSource::TargetFile);
    ProjectHeader header;
    header.Settings.Title = "from source";
    fs::create_directories(fs::path(project) / "AutoRunSource");
    // The path uses backslashes, as a Windows project would, and still lands where
    // ChooseProjectSource looks.
    ASSERT_TRUE(WriteProjectFile(project + "\\AutoRunSource\\AutoRun.src", header));
    EXPECT_EQ(ChooseProjectSource(project), ProjectSource::SourceFiles);

    ProjectSession session;
    session.ProjectFolder = project;
    session.Source = ChooseProjectSource(project);
    // With all three sources present, the title comes from the source files.
    ASSERT_TRUE(OpenProject(session, "", dir.String()));
    EXPECT_EQ(session.Project.Settings.Title, "from source");
}

TEST_F(OpenProjectTest, TargetFileFoundWhateverTheLetterCase) {
    const std::string project = Folder("cd");
    WriteTarget(project, "upper");
    // Only the upper-case name exists now, and the lookup still finds it.
    fs::rename(fs::path(project) / "autorun.tgt", fs::path(project) / "AUTORUN.TGT");
    ProjectSession session;
    session.ProjectFolder = project;
    session.Source = ChooseProjectSource(project);
    ASSERT_EQ(session.Source, ProjectSource::TargetFile);
    ASSERT_TRUE(OpenProject(session, "", dir.String()));
    EXPECT_EQ(session.Project.Settings.Title, "upper");
}

TEST_F(OpenProjectTest, PackageUnpacksIntoTheNextFreeFolderAndCleansUp) {
    const fs::path project = Folder("project");
    WriteTarget(project, "packaged");
    test::WriteFile(project / "docs" / "a.pdf", "pdf");
    test::WriteFile(dir.Path() / "player", "PLAYER");
    const fs::path exe = dir.Path() / "cd.exe";
    ASSERT_TRUE(WritePackage(dir.Path() / "player", project, exe));
    // A read-only package must still unpack, since it is read in place and never written.
    fs::permissions(exe, fs::perms::owner_read); // as if on a CD
    const std::string temp = Folder("tmp");
    // A leftover Carvelle0 forces the next free name, Carvelle1.
    fs::create_directories(fs::path(temp) / "Carvelle0"); // left over by an earlier run

    ProjectSession session;
    session.ProjectFolder = dir.String();
    session.Source = ProjectSource::Package;
    ASSERT_TRUE(OpenProject(session, exe.string(), temp));
    ExpectNoReport();
    // After unpacking, the session points at the extracted folder and reads it as a target file.
    EXPECT_EQ(session.Source, ProjectSource::TargetFile);
    EXPECT_EQ(session.ProjectFolder, (fs::path(temp) / "Carvelle1").string());
    EXPECT_EQ(session.Project.Settings.Title, "packaged");
    EXPECT_EQ(test::ReadFile(fs::path(session.ProjectFolder) / "docs" / "a.pdf"), "pdf");
    // The package is read in place: the medium is not copied a second time.
    EXPECT_FALSE(fs::exists(fs::path(session.ProjectFolder) / "autorun.exe"));

    // Cleanup removes only what this run created, so the leftover Carvelle0 stays.
    session.Cleanup.RemoveAll();
    EXPECT_FALSE(fs::exists(fs::path(temp) / "Carvelle1"));
    EXPECT_TRUE(fs::exists(fs::path(temp) / "Carvelle0"));
}

TEST_F(OpenProjectTest, NothingToOpenFailsWithOneReport) {
    test::WriteFile(dir.Path() / "plain.exe", "no package here at all");
    ProjectSession session;
    session.ProjectFolder = Folder("cd");
    session.Source = ChooseProjectSource(session.ProjectFolder);
    // The folder holds no project, so the executable is tried as a package and rejected.
    EXPECT_FALSE(OpenProject(session, (dir.Path() / "plain.exe").string(), Folder("tmp")));
    ExpectOneReport("/1070).");
    // What was created is listed, so the exit walk removes it.
    session.Cleanup.RemoveAll();
    // The extraction folder created during the failed attempt is recorded and removed again.
    EXPECT_TRUE(fs::is_empty(dir.Path() / "tmp"));

    session.Source = ProjectSource::TargetFile;
    // Asking for a target file that is not there fails with the same report.
    EXPECT_FALSE(OpenProject(session, "", Folder("tmp")));
    ExpectOneReport("/1070).");
}

TEST_F(OpenProjectTest, UncreatableExtractionFolderReports1068) {
    ProjectSession session;
    session.Source = ProjectSource::Package;
    // The temp folder lies below a folder that does not exist, and the expected report is 1068
    // rather than one about the absent executable.
    EXPECT_FALSE(
        OpenProject(session, "/nonexistent/x.exe", (dir.Path() / "missing" / "deeper").string()));
    ExpectOneReport("/1068).");
}

} // namespace
} // namespace carvelle

namespace carvelle {
namespace {

// The first fields of a page: icons, style, width, caption, hint, position, state,
// transparent colour and flag, icon.
std::vector<std::uint8_t> PageStart(const std::string& caption) {
    // The icon's class name "TIcon" is followed by a length of 2 and the bytes 7, 8, which the
    // title test expects back as an icon picture.
    return Concat({Bytes({1, 2, 0, 0, 0, 0}), StringBytes(caption), StringBytes("hint"),
                   Bytes({4, 0, 0, 0, 0, 0, 0}), StringBytes("TIcon"), Bytes({2, 0, 0, 0, 7, 8}),
                   Bytes({0xEE, 0xEE})});
}

class PageTitleTest : public test::RecordingTest {};

TEST_F(PageTitleTest, TitlesComeFromPageFilesOrFromTheTargetAtEachPosition) {
    test::TempDir dir;
    ProjectSession session;
    session.ProjectFolder = dir.String();
    // Page files are found by page name under AutoRunSource, as Intro.pg and Main.pg.
    session.Project.Pages = {{"Intro", 0, 0, "", false}, {"Main", 2, 0, "", false}};
    const auto intro = PageStart("Welcome");
    const auto main = PageStart("Main menu");
    test::WriteFile(dir.Path() / "AutoRunSource" / "Intro.pg",
                    std::string(intro.begin(), intro.end()));
    test::WriteFile(dir.Path() / "AutoRunSource" / "Main.pg",
                    std::string(main.begin(), main.end()));

    std::string caption;
    Picture icon;
    session.Source = ProjectSource::SourceFiles;
    // Index 1 is the second page, "Main", so its file supplies caption and icon.
    ASSERT_TRUE(ReadPageTitle(session, 1, caption, icon));
    EXPECT_EQ(caption, "Main menu");
    EXPECT_EQ(icon, (Picture{GraphicClass::Icon, {7, 8}}));

    session.Source = ProjectSource::TargetFile;
    // A six-byte "header" precedes the pages, so Intro starts at 6 and Main right after it.
    const std::string target =
        "header" + std::string(intro.begin(), intro.end()) + std::string(main.begin(), main.end());
    test::WriteFile(dir.Path() / "autorun.tgt", target);
    session.Project.Pages[0].Position = 6;
    session.Project.Pages[1].Position = static_cast<std::int32_t>(6 + intro.size());
    ASSERT_TRUE(ReadPageTitle(session, 0, caption, icon));
    EXPECT_EQ(caption, "Welcome");
    ASSERT_TRUE(ReadPageTitle(session, 1, caption, icon));
    EXPECT_EQ(caption, "Main menu");
    ExpectNoReport();

    // An index past the page list fails quietly, without a report.
    EXPECT_FALSE(ReadPageTitle(session, 2, caption, icon));
    ExpectNoReport();
    // Only three bytes remain at this position, too few for a page, so the read fails with one
    // report.
    session.Project.Pages[1].Position = static_cast<std::int32_t>(target.size() - 3);
    EXPECT_FALSE(ReadPageTitle(session, 1, caption, icon));
    ExpectOneReport("/1073).");
    session.Source = ProjectSource::SourceFiles;
    session.Project.Pages[1].Name = "intro"; // a medium authored on Windows ignores case
    // With source files, "intro" still finds Intro.pg despite the different case.
    EXPECT_TRUE(ReadPageTitle(session, 1, caption, icon));
    EXPECT_EQ(caption, "Welcome");
}

} // namespace
} // namespace carvelle
