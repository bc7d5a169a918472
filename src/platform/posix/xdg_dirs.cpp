/*
 * Computes the XDG base folders from the environment, falling back to folders under home or to
 * fixed system folders. Each per-user base uses its variable only when it holds an absolute path.
 * HomeFolder reads HOME, else the password entry of the real user id. JoinPath builds the
 * fallbacks and gives empty for an empty base, so an unknown home makes them empty rather than
 * relative.
 */
#include "xdg_dirs.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace carvelle::posix {

namespace {

std::string AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

std::string BaseFolder(const char* variable, const char* fallback) {
    std::string value = AbsoluteVariable(variable);
    // For example, with XDG_CONFIG_HOME unset and home /home/u, the answer is /home/u/.config;
    // with no home it is empty.
    return value.empty() ? JoinPath(HomeFolder(), fallback) : value;
}

// The absolute folders of a colon-separated list variable; relative entries are invalid.
std::vector<std::string> AbsoluteFolders(const char* variable) {
    std::vector<std::string> dirs;
    const char* value = std::getenv(variable);
    const std::string list = value ? value : "";
    std::size_t start = 0;
    // Empty and relative entries are skipped while trailing slashes are kept; for example,
    // "/a::b:/c/" gives "/a" and "/c/".
    while (start < list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos) {
            end = list.size();
        }
        if (list[start] == '/') {
            dirs.push_back(list.substr(start, end - start));
        }
        start = end + 1;
    }
    return dirs;
}

} // namespace

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset, so the password entry is consulted.
    if (home && home[0]) {
        return home;
    }
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? std::string(entry->pw_dir) : std::string();
}

std::string DataHome() {
    return BaseFolder("XDG_DATA_HOME", ".local/share");
}

std::string ConfigHome() {
    return BaseFolder("XDG_CONFIG_HOME", ".config");
}

std::string CacheHome() {
    return BaseFolder("XDG_CACHE_HOME", ".cache");
}

std::vector<std::string> DataDirs() {
    std::vector<std::string> dirs = AbsoluteFolders("XDG_DATA_DIRS");
    if (dirs.empty()) {
        dirs = {"/usr/local/share", "/usr/share"};
    }
    return dirs;
}

std::vector<std::string> ConfigDirs() {
    std::vector<std::string> dirs = AbsoluteFolders("XDG_CONFIG_DIRS");
    if (dirs.empty()) {
        dirs = {"/etc/xdg"};
    }
    return dirs;
}

std::string JoinPath(const std::string& base, const std::string& name) {
    if (base.empty()) {
        return {};
    }
    // For example, JoinPath("/", "tmp") gives "/tmp", and JoinPath("/home/u", "x") gives
    // "/home/u/x".
    return base.back() == '/' ? base + name : base + '/' + name;
}

} // namespace carvelle::posix
