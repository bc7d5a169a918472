#pragma once

// A folder tree as text, to compare before and after an operation: whatever it wrote, moved or
// deleted shows as a difference. Shared by the core, end-to-end and fuzz tests.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>

namespace carvelle::test {

// Whether a regular file's owner-execute bit is part of what is compared.
enum class ExecutableBit { Ignored, Compared };

// Every entry below `root`, links not followed, keyed by its path below `root`: "folder", a
// regular file as "file " (or "runs " when its bit is compared and set) and its bytes, a link as
// "link " and where it leads, anything else as "special". `listed` turns false when some of the
// tree could not be read.
inline std::map<std::string, std::string> TreeSnapshot(const std::filesystem::path& root,
                                                       ExecutableBit bit = ExecutableBit::Ignored,
                                                       bool* listed = nullptr) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> entries;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::file_status status = it->symlink_status(ec);
        std::string what;
        if (fs::is_symlink(status)) {
            what = "link " + fs::read_symlink(it->path(), ec).string();
        } else if (fs::is_directory(status)) {
            what = "folder";
        } else if (fs::is_regular_file(status)) {
            const bool runs = bit == ExecutableBit::Compared &&
                              (status.permissions() & fs::perms::owner_exec) != fs::perms::none;
            std::ifstream file(it->path(), std::ios::binary);
            what =
                (runs ? "runs " : "file ") + std::string(std::istreambuf_iterator<char>(file), {});
        } else {
            what = "special";
        }
        entries[it->path().lexically_relative(root).generic_string()] = what;
    }
    if (listed) {
        *listed = !ec;
    }
    return entries;
}

} // namespace carvelle::test
