/*
 * Finds the temporary folder, the folder an unpacked medium runs from, and the path of the running
 * executable.
 */
#include "platform/system_paths.h"

#include "xdg_dirs.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace carvelle {

std::string TemporaryFolder() {
    const char* value = std::getenv("TMPDIR");
    // TMPDIR is used only when it is absolute; for example, "/var/tmp/" becomes "/var/tmp", while
    // "/" stays "/".
    std::string folder = value && value[0] == '/' ? value : "/tmp";
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

std::string UnpackedMediaFolder() {
    const std::string cache = posix::CacheHome();
    return cache.empty() ? TemporaryFolder() : posix::JoinPath(cache, "carvelle/running");
}

std::string ExecutablePath() {
    std::error_code error;
    // The /proc/self/exe link names the executable. Without /proc the read fails and the answer is
    // empty.
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

} // namespace carvelle
