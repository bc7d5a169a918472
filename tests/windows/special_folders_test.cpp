/*
 * Checks that folder tokens such as `"[AppData]"` expand to the same folders the system's session
 * environment names, compared without letter case. `FindFolderToken` turns a token into an id,
 * which `SpecialFolderPlace`, `SpecialFolderPath` and `MakeSpecialFolder` take. Virtual folders,
 * unknown tokens and out-of-range ids give empty strings. It also checks `TemporaryFolder` and
 * `ExecutablePath`.
 */
#include "platform/special_folders.h"
#include "platform/system_paths.h"
#include "project/folder_tokens.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace carvelle {
namespace {

namespace fs = std::filesystem;
namespace sf = special_folder;

// Going through `char8_t` makes `fs::path` read the bytes as UTF-8 rather than the active code
// page; `native()` is the wide form on Windows.
std::wstring Wide(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end())).native();
}

// Windows names folders without regard to letter case.
bool SameFolder(const std::string& ours, const std::wstring& system) {
    // An empty system value never matches, so an unset variable cannot pass. `TRUE` makes the
    // ordinal compare ignore case, and `-1` means both strings end at their null.
    return !system.empty() &&
           CompareStringOrdinal(Wide(ours).c_str(), -1, system.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// The tokens are checked against the environment the system itself sets up for a session.
TEST(Win32SpecialFolders, TokensExpandToTheFoldersTheSystemNames) {
    // `[Windows]` and `[System]` are both built from `windir`, the latter as `windir +
    // "\system32"`.
    const std::wstring windows = testing::EnvironmentValue(L"windir");
    const struct {
        const char* token;
        std::wstring expected;
    } cases[] = {
        {"[ProgramFiles]", testing::EnvironmentValue(L"ProgramFiles")},
        {"[ProgramFilesCommon]", testing::EnvironmentValue(L"CommonProgramFiles")},
        {"[AppData]", testing::EnvironmentValue(L"APPDATA")},
        {"[LocalAppData]", testing::EnvironmentValue(L"LOCALAPPDATA")},
        {"[Profile]", testing::EnvironmentValue(L"USERPROFILE")},
        {"[CommonAppData]", testing::EnvironmentValue(L"ProgramData")},
        {"[Windows]", windows},
        {"[System]", windows + L"\\system32"},
    };
    for (const auto& c : cases) {
        // A missing variable stops the test, since an empty expected value would make the
        // comparison meaningless.
        ASSERT_FALSE(c.expected.empty()) << c.token;
        const std::string expanded = ExpandFolderToken(c.token);
        EXPECT_TRUE(SameFolder(expanded, c.expected)) << c.token << " gave " << expanded;
        // These folders exist on every Windows system, so the path is the place.
        EXPECT_EQ(SpecialFolderPath(FindFolderToken(c.token)), expanded) << c.token;
    }
    // The desktop and documents lie in the user's profile.
    const std::string profile = ExpandFolderToken("[Profile]");
    // `rfind(prefix, 0) == 0` tests "starts with". The added backslash keeps
    // `"C:\Users\ab\Desktop"` from matching a profile of `"C:\Users\a"`.
    EXPECT_EQ(ExpandFolderToken("[Desktop]").rfind(profile + "\\", 0), 0u);
    // Two pairs of token names expand to the same folder.
    EXPECT_EQ(ExpandFolderToken("[DesktopDirectory]"), ExpandFolderToken("[Desktop]"));
    EXPECT_EQ(ExpandFolderToken("[MyDocuments]"), ExpandFolderToken("[Personal]"));
}

TEST(Win32SpecialFolders, VirtualFoldersAndUnknownTokensHaveNoPath) {
    for (const int id : {sf::Internet, sf::Controls, sf::Printers, sf::BitBucket, sf::Drives,
                         sf::Network, sf::Connections, sf::ComputersNearMe}) {
        // Virtual folders have no place on disk, so none can be given or made.
        EXPECT_EQ(SpecialFolderPlace(id), "") << id;
        EXPECT_EQ(SpecialFolderPath(id), "") << id;
        EXPECT_FALSE(MakeSpecialFolder(id)) << id;
    }
    EXPECT_EQ(ExpandFolderToken("[NoSuchFolder]"), "");
    EXPECT_EQ(ExpandFolderToken("[programfiles]"), ""); // names match with their case
    EXPECT_EQ(SpecialFolderPlace(-1), "");
    // `sf::Count` is the first id past the valid range, like `-1` below it.
    EXPECT_EQ(SpecialFolderPlace(sf::Count), "");
}

TEST(Win32SpecialFolders, OnlyTheUsersOwnFoldersAreMade) {
    // A system folder outside the profile is never made, even where it is missing.
    EXPECT_TRUE(MakeSpecialFolder(sf::Windows));
    const std::string templates = SpecialFolderPlace(sf::Templates);
    ASSERT_FALSE(templates.empty());
    std::error_code error;
    // `remove` deletes only an empty folder, and `error` swallows failure when it holds files or
    // is already gone.
    fs::remove(fs::path(Wide(templates)), error); // only when empty
    EXPECT_TRUE(MakeSpecialFolder(sf::Templates));
    EXPECT_TRUE(fs::is_directory(fs::path(Wide(templates))));
    // Once the folder exists, its path equals its place.
    EXPECT_EQ(SpecialFolderPath(sf::Templates), templates);
}

TEST(Win32SystemPaths, TemporaryFolderAndExecutableAreTheSystems) {
    const std::string temporary = TemporaryFolder();
    ASSERT_FALSE(temporary.empty());
    // The temporary folder comes without a trailing separator.
    EXPECT_NE(temporary.back(), '\\');
    EXPECT_TRUE(fs::is_directory(fs::path(Wide(temporary))));
    const std::string executable = ExecutablePath();
    EXPECT_TRUE(fs::is_regular_file(fs::path(Wide(executable)))) << executable;
    EXPECT_EQ(fs::path(Wide(executable)).filename(), fs::path(L"windows_platform_tests.exe"));
}

} // namespace
} // namespace carvelle
