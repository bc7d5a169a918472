/*
 * Checks on Windows that the native file layer keeps non-ASCII UTF-8 names intact and reaches
 * paths longer than the old length limit. It also checks that the layer refuses directories,
 * devices, existing files under CreateNew and names that would leave their folder, and that folder
 * identity and mount point lookups agree with the system. NativeFolder opens a root and then
 * subfolders and creates files by plain name inside them. OpenRegularFile opens by full path.
 * Failures return null or false and set an errno value or a cause code in the error out parameter.
 * Each test works inside its own TempFolder.
 */
#include "common/error_report.h"
#include "common/native_file.h"
#include "platform/folder_identity.h"
#include "platform/mount_point.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

// NativeFolder has a member of this name, which windows.h turns into CreateFileW.
#undef CreateFile

namespace carvelle {
namespace {

namespace fs = std::filesystem;

// Names as the core carries them: UTF-8 text.
const std::string kName = "Caf\xC3\xA9 \xCE\xA9mega \xE6\x97\xA5\xE6\x9C\xAC.txt";
// The same name as kName written as wide text, so it can be compared with what the system's own
// listing returns.
const std::wstring kWideName = L"Caf\u00E9 \u03A9mega \u65E5\u672C.txt";

// Copying the bytes into a u8string makes the path read them as UTF-8 rather than in the active
// code page.
fs::path FromUtf8(const std::string& text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

// Reads until fread returns zero, which covers both end of file and a read error.
std::string ReadAll(std::FILE* file) {
    std::string text;
    char buffer[256];
    for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        text.append(buffer, count);
    }
    return text;
}

// The name as the file system lists it, read by the system's own directory walk.
bool ListedBySystem(const fs::path& folder, const std::wstring& name) {
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((folder / L"*").c_str(), &found);
    bool seen = false;
    // An invalid search handle means no entries, so the loop never runs and the result is false;
    // otherwise every entry is compared with the exact wide name.
    for (bool more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileW(search, &found)) {
        seen = seen || name == found.cFileName;
    }
    if (search != INVALID_HANDLE_VALUE) {
        FindClose(search);
    }
    return seen;
}

TEST(Win32NativeFile, NonAsciiNamesKeepTheirLettersBothWays) {
    testing::TempFolder temp;
    NativeFolder folder;
    int error = 0;
    ASSERT_TRUE(folder.Open(temp.Root(), error)) << error;
    NativeFolder sub;
    // The literal is split because a \x escape takes every hex digit that follows, and "b" is a
    // hex digit.
    ASSERT_TRUE(folder.OpenSubfolder("\xC3\x9C"
                                     "bersicht",
                                     sub, error))
        << error;
    // std::nullopt passes no source identity, so there is no file to guard against overwriting.
    std::FILE* written = sub.CreateFile(kName, std::nullopt, error);
    ASSERT_NE(written, nullptr) << error;
    std::fputs("menu", written);
    std::fclose(written);
    const fs::path folderPath = temp.Root() / L"\u00DCbersicht";
    EXPECT_TRUE(ListedBySystem(folderPath, kWideName));

    // Opened again through a path built from UTF-8 text, as the core builds them.
    const fs::path path = temp.Root() /
                          FromUtf8("\xC3\x9C"
                                   "bersicht") /
                          FromUtf8(kName);
    std::FILE* read = OpenRegularFile(path, NativeOpenMode::Read, error);
    ASSERT_NE(read, nullptr) << error;
    EXPECT_EQ(ReadAll(read), "menu");
    std::uint64_t size = 0;
    EXPECT_TRUE(SizeOf(read, size, error));
    // Four bytes, from "menu".
    EXPECT_EQ(size, 4u);
    // A second handle on the same file has the same identity, another file another one.
    std::FILE* again = OpenRegularFile(folderPath / kWideName, NativeOpenMode::ReadWrite, error);
    ASSERT_NE(again, nullptr) << error;
    EXPECT_EQ(IdentityOf(read), IdentityOf(again));
    std::fclose(again);
    // Creating over the file being read is refused and leaves it as it was.
    EXPECT_EQ(sub.CreateFile(kName, IdentityOf(read), error), nullptr);
    EXPECT_EQ(error, cause::OverwritesItsSource);
    std::fclose(read);
    EXPECT_EQ(fs::file_size(folderPath / kWideName), 4u);
}

TEST(Win32NativeFile, PathsPastTheOldLimitWork) {
    testing::TempFolder temp;
    NativeFolder folder;
    int error = 0;
    ASSERT_TRUE(folder.Open(temp.Root(), error));
    fs::path path = temp.Root();
    const std::string part(60, 'x');
    // Six 60-character parts plus separators take the path past 300 characters. OpenSubfolder must
    // succeed on each new name, and the move makes the new subfolder the base for the next level.
    for (int depth = 0; depth < 6; ++depth) {
        NativeFolder sub;
        ASSERT_TRUE(folder.OpenSubfolder(part, sub, error)) << depth << " " << error;
        folder = std::move(sub);
        path /= part;
    }
    ASSERT_GT(path.native().size(), 300u);
    std::FILE* file = folder.CreateFile("deep.txt", std::nullopt, error);
    ASSERT_NE(file, nullptr) << error;
    std::fclose(file);
    // Create mode opens the existing deep.txt again through the full long path.
    file = OpenRegularFile(path / "deep.txt", NativeOpenMode::Create, error);
    ASSERT_NE(file, nullptr) << error;
    std::fclose(file);
    EXPECT_TRUE(fs::exists(fs::path(L"\\\\?\\" + (path / "deep.txt").native())));
}

TEST(Win32NativeFile, WhatIsNoRegularFileOrNoPlainNameIsRefused) {
    testing::TempFolder temp;
    int error = 0;
    EXPECT_EQ(OpenRegularFile(temp.Root(), NativeOpenMode::Read, error), nullptr);
    EXPECT_EQ(error, EISDIR);
    EXPECT_EQ(OpenRegularFile(temp.Root() / "missing.txt", NativeOpenMode::Read, error), nullptr);
    EXPECT_EQ(error, ENOENT);
    // Devices never open as project files: reading one could block.
    EXPECT_EQ(OpenRegularFile(L"\\\\.\\NUL", NativeOpenMode::Read, error), nullptr);
    EXPECT_EQ(error, cause::NotRegularFile);

    std::FILE* existing = OpenRegularFile(temp.Root() / "a.txt", NativeOpenMode::CreateNew, error);
    ASSERT_NE(existing, nullptr) << error;
    std::fclose(existing);
    EXPECT_EQ(OpenRegularFile(temp.Root() / "a.txt", NativeOpenMode::CreateNew, error), nullptr);
    EXPECT_EQ(error, EEXIST);

    // A name that would leave the folder or write a stream of another file.
    NativeFolder folder;
    ASSERT_TRUE(folder.Open(temp.Root(), error));
    // Parent escape, a separator, an alternate data stream, a drive-relative name and ".." are
    // each refused by both CreateFile and OpenSubfolder. a.txt staying empty shows the stream name
    // wrote nothing into it.
    for (const char* name : {"..\\out.txt", "sub/out.txt", "a.txt:hidden", "C:out.txt", ".."}) {
        EXPECT_EQ(folder.CreateFile(name, std::nullopt, error), nullptr) << name;
        NativeFolder sub;
        EXPECT_FALSE(folder.OpenSubfolder(name, sub, error)) << name;
    }
    EXPECT_EQ(fs::file_size(temp.Root() / "a.txt"), 0u);
    EXPECT_FALSE(fs::exists(temp.Root().parent_path() / "out.txt"));
}

TEST(Win32FolderIdentity, TheSameFolderUnderTwoNamesIsOneFolder) {
    testing::TempFolder temp;
    fs::create_directory(temp.Root() / "a");
    fs::create_directory(temp.Root() / "b");
    const auto a = IdentifyFolder(temp.Root() / "a");
    ASSERT_TRUE(a.has_value());
    // The path goes through b and back up, and "A" differs from "a" only in case; it must still
    // identify the same folder.
    EXPECT_EQ(IdentifyFolder(temp.Root() / "b" / ".." / "A"), a);
    EXPECT_NE(IdentifyFolder(temp.Root() / "b"), a);
    EXPECT_FALSE(IdentifyFolder(temp.Root() / "missing").has_value());
    EXPECT_TRUE(IsSystemFolder(L"\\\\.\\C:"));
    EXPECT_FALSE(IsSystemFolder(temp.Root()));
}

TEST(Win32MountPoint, TheVolumeRootHoldsAPath) {
    testing::TempFolder temp;
    // The expected mount point is the temp folder's drive name plus a backslash; MountPointOf
    // returns UTF-8, so it is turned back into a path before comparing.
    const std::wstring root = temp.Root().root_name().native() + L"\\";
    const std::string mount = MountPointOf(temp.Root().string());
    EXPECT_EQ(fs::path(std::u8string(mount.begin(), mount.end())).native(), root);
}

} // namespace
} // namespace carvelle
