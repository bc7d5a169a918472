/*
 * Finds the mount point that holds a path by resolving the path and handing it, with this
 * process's /proc/self/mountinfo text, to MountPointFromTable.
 */
#include "platform/mount_point.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace carvelle {

namespace fs = std::filesystem;

std::string MountPointOf(const std::string& path) {
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(fs::absolute(path, error), error);
    if (error) {
        // When resolution fails, the given path is only normalized lexically and used as it is.
        resolved = fs::path(path).lexically_normal();
    }
    std::ifstream table("/proc/self/mountinfo");
    std::stringstream text;
    text << table.rdbuf();
    return MountPointFromTable(text.str(), resolved.string());
}

} // namespace carvelle
