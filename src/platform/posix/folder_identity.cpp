/*
 * Identifies a folder by its device and inode numbers and refuses the kernel's virtual trees
 * /proc, /sys and /dev. IdentifyFolder checks IsSystemFolder first, then calls stat, and gives
 * nothing for a path that fails either check or is not a directory.
 */
#include "platform/folder_identity.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <system_error>

namespace carvelle {

bool IsSystemFolder(const std::filesystem::path& folder) {
    static constexpr std::array<std::string_view, 3> kSystemRoots{"proc", "sys", "dev"};
    std::error_code error;
    const std::filesystem::path normal =
        std::filesystem::absolute(folder, error).lexically_normal();
    if (error || !normal.has_root_directory()) {
        return false;
    }
    // The first element is the root "/" and the second is the top folder. For example,
    // /proc/self/fd yields "proc", which matches, while "/" alone has no second element.
    auto top = normal.begin();
    if (top == normal.end() || ++top == normal.end()) {
        return false; // the root itself
    }
    return std::find(kSystemRoots.begin(), kSystemRoots.end(), top->native()) != kSystemRoots.end();
}

std::optional<launcher::FolderIdentity> IdentifyFolder(const std::filesystem::path& folder) {
    if (IsSystemFolder(folder)) {
        return std::nullopt;
    }
    struct stat status {};
    // stat follows symbolic links, so a link to a folder gets its target's identity.
    if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        return std::nullopt;
    }
    return launcher::FolderIdentity{static_cast<std::uint64_t>(status.st_dev),
                                    static_cast<std::uint64_t>(status.st_ino)};
}

} // namespace carvelle
