/*
 * Tests for mapping special-folder ids and tokens to folders on this system. A fixture points HOME
 * at a temporary folder, unsets the user's XDG variables, and starts XDG_DATA_DIRS and
 * XDG_CONFIG_DIRS with temporary folders that do not exist yet. Each test then creates folders and
 * a user-dirs.dirs file and checks the results. SpecialFolderPath gives a path only for a folder
 * that exists. SpecialFolderPlace and MakeSpecialFolder cover folders without an XDG name.
 * ExpandFolderToken handles bracketed tokens. TemporaryFolder follows TMPDIR, and ExecutablePath
 * names the running test program.
 */
#include "platform/special_folders.h"
#include "platform/system_paths.h"
#include "project/folder_tokens.h"
#include "temp_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace carvelle {
namespace {

namespace sf = special_folder;

// A fake home with no XDG variables set, so only the test's own folders can answer.
class SpecialFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Folder creates the folder and returns its path, while Path only names one; the tests
        // rely on that difference.
        home_ = env_.Folder("home");
        env_.Set("HOME", home_);
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            env_.Unset(name);
        }
        // The first entry is absolute but not made yet, and /usr/share follows it. CommonAppData
        // still stays empty until shared is made, so only the first absolute entry counts, not any
        // later one that exists.
        env_.Set("XDG_DATA_DIRS", env_.Path("shared") + ":/usr/share");
        env_.Set("XDG_CONFIG_DIRS", env_.Path("sharedconfig") + ":/etc/xdg");
    }

    testing::TempEnvironment env_;
    std::string home_;
};

TEST_F(SpecialFolderTest, UserFoldersComeFromUserDirsWithTheirDefaults) {
    const std::string documents = env_.Folder("elsewhere/Dokumente");
    // The file covers each case: $HOME is expanded, an absolute path is taken as it is, "$HOME/"
    // alone switches the folder off, a relative path is ignored, and a commented-out line is
    // ignored.
    env_.File("home/.config/user-dirs.dirs", "# written by xdg-user-dirs-update\n"
                                             "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                                             "XDG_DOCUMENTS_DIR=\"" +
                                                 documents +
                                                 "\"\n"
                                                 "XDG_MUSIC_DIR=\"$HOME/\"\n"
                                                 "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"
                                                 "XDG_TEMPLATES_DIR=\"relative/ignored\"\n"
                                                 "#XDG_VIDEOS_DIR=\"$HOME/Commented\"\n");
    // Music and Commented are made so that their empty or default results cannot be blamed on a
    // missing folder. Bilder is deliberately not made.
    for (const char* folder : {"Schreibtisch", "Music", "Videos", "Templates", "Commented"}) {
        env_.Folder("home/" + std::string(folder));
    }
    const std::vector<std::pair<int, std::string>> cases{
        {sf::Desktop, home_ + "/Schreibtisch"},
        {sf::DesktopDirectory, home_ + "/Schreibtisch"},
        {sf::Personal, documents},
        {sf::MyDocuments, documents},
        // "$HOME/" switches a folder off; the default is not used instead.
        {sf::MyMusic, ""},
        // Named but missing.
        {sf::MyPictures, ""},
        // Not named (or named invalidly): the default folder.
        {sf::MyVideo, home_ + "/Videos"},
        {sf::Templates, home_ + "/Templates"},
        // Default folder missing.
        {sf::CommonDocuments, ""},
    };
    for (const auto& [id, expected] : cases) {
        // SpecialFolderTable is indexed by id, so each id is also its position in the table.
        EXPECT_EQ(SpecialFolderPath(id), expected) << SpecialFolderTable()[id].Name;
    }
}

TEST_F(SpecialFolderTest, BaseFoldersFollowTheXdgVariablesOrTheirDefaults) {
    for (const char* folder : {"home/.local/share/applications", "home/.config/autostart",
                               "home/.cache", "home/.fonts", "shared"}) {
        // Making applications also makes home/.local/share, so AppData and LocalAppData exist as
        // well.
        env_.Folder(folder);
    }
    EXPECT_EQ(SpecialFolderPath(sf::AppData), home_ + "/.local/share");
    EXPECT_EQ(SpecialFolderPath(sf::LocalAppData), home_ + "/.local/share");
    EXPECT_EQ(SpecialFolderPath(sf::StartMenu), home_ + "/.local/share/applications");
    EXPECT_EQ(SpecialFolderPath(sf::Programs), home_ + "/.local/share/applications");
    EXPECT_EQ(SpecialFolderPath(sf::Startup), home_ + "/.config/autostart");
    EXPECT_EQ(SpecialFolderPath(sf::InternetCache), home_ + "/.cache");
    EXPECT_EQ(SpecialFolderPath(sf::Fonts), home_ + "/.fonts");
    EXPECT_EQ(SpecialFolderPath(sf::CommonAppData), env_.Path("shared"));
    EXPECT_EQ(SpecialFolderPath(sf::Profile), home_);

    const std::string data = env_.Folder("data");
    env_.Folder("data/applications");
    env_.Folder("data/fonts");
    env_.Folder("config/autostart");
    const std::string cache = env_.Folder("cache");
    const std::string desktop = env_.Folder("custom-desktop");
    // This user-dirs.dirs lives under the folder XDG_CONFIG_HOME is set to below, so Desktop must
    // be read from the file there and not from the one under home.
    env_.File("config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + desktop + "\"\n");
    env_.Set("XDG_DATA_HOME", data);
    env_.Set("XDG_CONFIG_HOME", env_.Path("config"));
    env_.Set("XDG_CACHE_HOME", cache);
    // The relative first entry is skipped, and shared2, the first absolute entry, gives
    // CommonAppData at 545.
    env_.Set("XDG_DATA_DIRS", "relative/first:" + env_.Folder("shared2") + ":/usr/share");
    EXPECT_EQ(SpecialFolderPath(sf::AppData), data);
    EXPECT_EQ(SpecialFolderPath(sf::StartMenu), data + "/applications");
    EXPECT_EQ(SpecialFolderPath(sf::Fonts), data + "/fonts");
    EXPECT_EQ(SpecialFolderPath(sf::Startup), env_.Path("config/autostart"));
    EXPECT_EQ(SpecialFolderPath(sf::InternetCache), cache);
    EXPECT_EQ(SpecialFolderPath(sf::Desktop), desktop);
    EXPECT_EQ(SpecialFolderPath(sf::CommonAppData), env_.Path("shared2"));
}

TEST_F(SpecialFolderTest, OnlyMappedFoldersThatExistHaveAPathAndNoneFallsBackToHome) {
    const std::set<std::string> mapped{"Desktop",
                                       "DesktopDirectory",
                                       "Personal",
                                       "MyDocuments",
                                       "MyMusic",
                                       "MyVideo",
                                       "MyPictures",
                                       "Templates",
                                       "CommonDocuments",
                                       "Profile",
                                       "AppData",
                                       "LocalAppData",
                                       "CommonAppData",
                                       "Startup",
                                       "StartMenu",
                                       "Programs",
                                       "Fonts",
                                       "InternetCache",
                                       "ALTStartup",
                                       "CommonStartup",
                                       "CommonALTStartup",
                                       "CommonStartMenu",
                                       "CommonPrograms",
                                       "ProgramFiles",
                                       "ProgramFilesX86",
                                       "ProgramFilesCommon",
                                       "ProgramFilesCommonX86"};
    for (const auto& info : SpecialFolderTable()) {
        const std::string path = SpecialFolderPath(info.Id);
        // With nothing made yet, only Profile, the home folder itself, has a path. Every other id
        // is empty, even one whose system fallback such as /usr/share exists.
        EXPECT_EQ(path.empty(), info.Id != sf::Profile) << info.Name << ": " << path;
    }

    // Making these folders plus the two shared ones below gives exactly the mapped set a path.
    // Every other id in the table stays empty.
    for (const char* folder : {"Desktop", "Documents", "Music", "Videos", "Pictures", "Templates",
                               "Public", ".local/share/applications", ".local/share/fonts",
                               ".config/autostart", ".cache", ".local/opt", ".local/lib"}) {
        env_.Folder("home/" + std::string(folder));
    }
    env_.Folder("shared/applications");
    env_.Folder("sharedconfig/autostart");
    for (const auto& info : SpecialFolderTable()) {
        const std::string path = SpecialFolderPath(info.Id);
        EXPECT_EQ(!path.empty(), mapped.count(info.Name) == 1) << info.Name << ": " << path;
        // Any path given must be an existing folder.
        EXPECT_TRUE(path.empty() || std::filesystem::is_directory(path)) << info.Name;
        if (info.Id != sf::Profile) {
            // No folder other than Profile may resolve to home itself, so none falls back to it.
            EXPECT_NE(path, home_) << info.Name;
        }
    }
}

TEST_F(SpecialFolderTest, ExpandsTokensToThisSystemsFolders) {
    const std::string desktop = env_.Folder("home/Desktop");
    // Token names are matched case-sensitively inside square brackets.
    EXPECT_EQ(ExpandFolderToken("[Desktop]"), desktop);
    EXPECT_EQ(ExpandFolderToken("[Profile]"), home_);
    // Unlike SpecialFolderPath, expanding a token gives its place even before the folder exists.
    EXPECT_EQ(ExpandFolderToken("[ProgramFiles]"), home_ + "/.local/opt") << "not made yet";
    for (const char* text : {"[desktop]", "[Internet]", "[Controls]", "[Printers]", "[BitBucket]",
                             "[Drives]", "[Windows]", "[Nowhere]", "[Desktop]\\sub"}) {
        // Unknown or virtual tokens expand to nothing. So does a token with anything after it, so
        // the whole text must be a single token.
        EXPECT_EQ(ExpandFolderToken(text), "") << text;
    }
}

// Tokens without an XDG folder of their own get the place Linux practice gives them; a folder
// of the user's own is made on demand, a system folder never, a virtual folder has no place.
TEST_F(SpecialFolderTest, FoldersWithoutAnXdgNameHaveTheirPlaceAndTheUsersOwnAreMade) {
    struct Case {
        int Id;
        std::string Place;
        bool Made;
    };
    // The folders made on demand lie under home. The common ones lie under the first entries of
    // XDG_DATA_DIRS and XDG_CONFIG_DIRS, which are never made. Internet and Windows have no place
    // at all.
    const std::vector<Case> cases{
        {sf::ProgramFiles, home_ + "/.local/opt", true},
        {sf::ProgramFilesX86, home_ + "/.local/opt", true},
        {sf::ProgramFilesCommon, home_ + "/.local/lib", true},
        {sf::ProgramFilesCommonX86, home_ + "/.local/lib", true},
        {sf::ALTStartup, home_ + "/.config/autostart", true},
        {sf::CommonStartMenu, env_.Path("shared") + "/applications", false},
        {sf::CommonPrograms, env_.Path("shared") + "/applications", false},
        {sf::CommonStartup, env_.Path("sharedconfig") + "/autostart", false},
        {sf::CommonALTStartup, env_.Path("sharedconfig") + "/autostart", false},
        {sf::Internet, "", false},
        {sf::Windows, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SpecialFolderTable()[c.Id].Name);
        EXPECT_EQ(SpecialFolderPlace(c.Id), c.Place);
        // MakeSpecialFolder returns true once the folder exists. For a system folder it returns
        // false, and the folder is left absent, as the check at 636 confirms.
        EXPECT_EQ(MakeSpecialFolder(c.Id), c.Made);
        EXPECT_EQ(!SpecialFolderPath(c.Id).empty(), c.Made);
        if (!c.Place.empty()) {
            EXPECT_EQ(std::filesystem::is_directory(c.Place), c.Made);
        }
    }
    // Made once, a folder is simply there.
    EXPECT_TRUE(MakeSpecialFolder(sf::ProgramFiles));
}

TEST(TemporaryFolder, ComesFromTmpdirWithoutTrailingSlash) {
    testing::TempEnvironment env;
    const std::vector<std::pair<const char*, std::string>> cases{
        {"/var/tmp/x/", "/var/tmp/x"}, {"/var/tmp/x", "/var/tmp/x"}, {"/", "/"}, {"", "/tmp"},
        {"relative", "/tmp"},
    };
    for (const auto& [value, expected] : cases) {
        env.Set("TMPDIR", value);
        EXPECT_EQ(TemporaryFolder(), expected) << value;
    }
    env.Unset("TMPDIR");
    EXPECT_EQ(TemporaryFolder(), "/tmp");
}

TEST(ExecutablePath, NamesThisTestProgram) {
    const std::filesystem::path path = ExecutablePath();
    EXPECT_TRUE(path.is_absolute());
    // The expected name is that of the test program this file is built into.
    EXPECT_EQ(path.filename(), "platform_tests");
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

} // namespace
} // namespace carvelle
