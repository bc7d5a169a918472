/*
 * Maps the ids of the special-folder token table to XDG locations on this system. CandidatePath
 * picks each id's place and reads user folders from user-dirs.dirs through UserDir and
 * ParseUserDirLine. SpecialFolderPath keeps that place only when it is an existing directory,
 * SpecialFolderPlace returns it as it is, and MakeSpecialFolder creates it only under the home
 * folder. ExpandFolderToken resolves tokens through SpecialFolderPlace, so a token can name a
 * folder that is not made yet.
 */
#include "platform/special_folders.h"

#include "project/folder_tokens.h"

#include "xdg_dirs.h"

#include <filesystem>
#include <fstream>
#include <optional>

namespace carvelle {

namespace {

using posix::ConfigHome;
using posix::DataHome;
using posix::HomeFolder;
using posix::JoinPath;

std::string TrimTrailingSlashes(std::string path) {
    // The loop stops at one character, so "/" stays the root instead of becoming empty;
    // "/home/u//" becomes "/home/u".
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// The value of a `XDG_<key>_DIR="..."` line, with $HOME expanded; nullopt when the line is not
// that assignment or its value is neither "$HOME..." nor absolute (both ignored by xdg-user-dirs).
std::optional<std::string> ParseUserDirLine(const std::string& line, const std::string& variable,
                                            const std::string& home) {
    // Blanks may come before the variable name. A longer name, such as XDG_DESKTOP_DIRS for
    // XDG_DESKTOP_DIR, passes the prefix compare but fails the '=' check below.
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line.compare(at, variable.size(), variable) != 0) {
        return std::nullopt;
    }
    at = line.find_first_not_of(" \t", at + variable.size());
    if (at == std::string::npos || line[at] != '=') {
        return std::nullopt;
    }
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line[at] != '"') {
        return std::nullopt;
    }
    std::string value;
    bool closed = false;
    // Inside the quotes a backslash takes the next character literally. Anything after the closing
    // quote is ignored.
    for (++at; at < line.size(); ++at) {
        if (line[at] == '\\' && at + 1 < line.size()) {
            value += line[++at];
        } else if (line[at] == '"') {
            closed = true;
            break;
        } else {
            value += line[at];
        }
    }
    if (!closed) {
        return std::nullopt;
    }
    // $HOME counts only when it is whole or followed by a slash, so "$HOMEX" is rejected. For
    // example, home "/home/u/" and the value "$HOME/Music" give "/home/u/Music".
    if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/')) {
        return home.empty() ? std::string() : TrimTrailingSlashes(home) + value.substr(5);
    }
    if (!value.empty() && value.front() == '/') {
        return value;
    }
    return std::nullopt;
}

// An XDG user folder (key such as "DESKTOP") from user-dirs.dirs, else its default.
std::string UserDir(const std::string& key, const std::string& fallback) {
    const std::string home = HomeFolder();
    if (home.empty()) {
        return {};
    }
    // For example, the key DOCUMENTS gives the name XDG_DOCUMENTS_DIR.
    const std::string variable = "XDG_" + key + "_DIR";
    std::optional<std::string> folder;
    std::ifstream file(JoinPath(ConfigHome(), "user-dirs.dirs"));
    // A missing or unreadable file yields no lines, so the default folder under home is used.
    for (std::string line; std::getline(file, line);) {
        if (auto value = ParseUserDirLine(line, variable, home)) {
            folder = std::move(value); // like the shell, a later line overrides
        }
    }
    if (!folder) {
        return JoinPath(home, fallback);
    }
    // "$HOME/" is how a user folder is switched off; the home folder is not that folder.
    if (TrimTrailingSlashes(*folder) == TrimTrailingSlashes(home)) {
        return {};
    }
    return *folder;
}

// Prefers the fonts folder under the data home when it exists. Otherwise it answers ~/.fonts,
// whether or not that folder exists.
std::string FontsFolder(const std::string& home) {
    std::error_code error;
    const std::string shared = JoinPath(DataHome(), "fonts");
    if (std::filesystem::is_directory(shared, error)) {
        return shared;
    }
    return JoinPath(home, ".fonts");
}

std::string CandidatePath(int id) {
    namespace sf = special_folder;
    const std::string home = HomeFolder();
    switch (id) {
    case sf::Desktop:
    case sf::DesktopDirectory:
        return UserDir("DESKTOP", "Desktop");
    case sf::Personal:
    case sf::MyDocuments:
        return UserDir("DOCUMENTS", "Documents");
    case sf::MyMusic:
        return UserDir("MUSIC", "Music");
    case sf::MyVideo:
        return UserDir("VIDEOS", "Videos");
    case sf::MyPictures:
        return UserDir("PICTURES", "Pictures");
    case sf::Templates:
        return UserDir("TEMPLATES", "Templates");
    case sf::CommonDocuments:
        return UserDir("PUBLICSHARE", "Public");
    case sf::Profile:
        return home;
    case sf::AppData:
    case sf::LocalAppData:
        return DataHome();
    case sf::CommonAppData:
        // DataDirs and ConfigDirs never return an empty list, since they fall back to fixed
        // folders, so front() always has an element. The first listed system folder is used.
        return posix::DataDirs().front();
    case sf::Startup:
    case sf::ALTStartup:
        return JoinPath(ConfigHome(), "autostart");
    case sf::CommonStartup:
    case sf::CommonALTStartup:
        return JoinPath(posix::ConfigDirs().front(), "autostart");
    case sf::StartMenu:
    case sf::Programs:
        return JoinPath(DataHome(), "applications");
    case sf::CommonStartMenu:
    case sf::CommonPrograms:
        return JoinPath(posix::DataDirs().front(), "applications");
    // Programs a user installs without the package manager live in the home folder.
    case sf::ProgramFiles:
    case sf::ProgramFilesX86:
        return JoinPath(home, ".local/opt");
    case sf::ProgramFilesCommon:
    case sf::ProgramFilesCommonX86:
        return JoinPath(home, ".local/lib");
    case sf::Fonts:
        return FontsFolder(home);
    case sf::InternetCache:
        return posix::CacheHome();
    // Ids without a meaning on this system give an empty path, which every public function below
    // treats as "no folder".
    default:
        return {};
    }
}

} // namespace

std::string SpecialFolderPath(int id) {
    std::string path = CandidatePath(id);
    std::error_code error;
    // is_directory follows symbolic links, and an error counts as not a directory.
    if (path.empty() || !std::filesystem::is_directory(path, error)) {
        return {};
    }
    return path;
}

std::string SpecialFolderPlace(int id) {
    return CandidatePath(id);
}

bool MakeSpecialFolder(int id) {
    const std::string path = CandidatePath(id);
    if (path.empty()) {
        return false;
    }
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return true;
    }
    // Only the user's own folders are made; a system folder is the administrator's.
    const std::string home = TrimTrailingSlashes(HomeFolder());
    // The prefix check includes the slash, so /home/user2 does not pass for the home /home/user. A
    // home of "/" would let every absolute path pass, so it is refused.
    if (home.empty() || home == "/" || path.compare(0, home.size() + 1, home + "/") != 0) {
        return false;
    }
    // Errors from create_directories are not checked; the final is_directory call alone decides
    // the answer, so a folder made meanwhile by another process still counts.
    std::filesystem::create_directories(path, error);
    return std::filesystem::is_directory(path, error);
}

std::string ExpandFolderToken(const std::string& text) {
    return ExpandFolderToken(text, SpecialFolderPlace);
}

} // namespace carvelle
