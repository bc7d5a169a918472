/*
 * Unpacks the medium appended to an executable. It makes a fresh numbered folder, lists it for
 * cleanup, optionally lets the caller claim it, and extracts the appended tree into it. It then
 * checks that a player arrived and restores execute permission on the programs before returning
 * the player's path.
 */
#include "unpack_medium.h"

#include "common/error_codes.h"
#include "common/error_report.h"
#include "package.h"

#include <cerrno>
#include <string>
#include <system_error>

namespace carvelle {

namespace fs = std::filesystem;

namespace {

// A new folder of its own, even when another copy of the medium starts at the same moment:
// a name that exists already is never shared.
fs::path CreateUnpackFolder(const fs::path& parentFolder) {
    std::error_code ec;
    fs::create_directories(parentFolder, ec);
    if (ec) {
        ReportError(ErrorCode::ExtractFolderCreate, ec.value());
        return {};
    }
    constexpr unsigned kAttempts = 10000;
    // create_directory succeeds for only one caller per name. A name already taken returns false
    // without an error, and the next number is tried: with Carvelle0 and Carvelle1 present,
    // Carvelle2 is made.
    for (unsigned number = 0; number < kAttempts; ++number) {
        const fs::path candidate = parentFolder / ("Carvelle" + std::to_string(number));
        if (fs::create_directory(candidate, ec)) {
            return candidate;
        }
        if (ec) {
            ReportError(ErrorCode::ExtractFolderCreate, ec.value());
            return {};
        }
    }
    ReportError(ErrorCode::ExtractFolderCreate, EEXIST);
    return {};
}

// The tree keeps no file modes: the programs among what was unpacked get theirs back.
void MarkExecutable(const fs::path& file) {
    std::error_code ec;
    // symlink_status keeps links from being followed, so only real files are marked.
    // perm_options::add keeps the existing bits, and errors are ignored.
    if (fs::is_regular_file(fs::symlink_status(file, ec))) {
        fs::permissions(file,
                        fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::add, ec);
    }
}

void MarkPrograms(const fs::path& folder) {
    MarkExecutable(folder / "autorun.exe");
    std::error_code ec;
    const fs::path helpers = folder / ".carvelle" / "libexec";
    if (!fs::is_directory(fs::symlink_status(helpers, ec))) {
        return;
    }
    // Only direct entries of the helpers folder are marked, not the contents of its subfolders.
    for (fs::directory_iterator it(helpers, ec), end; !ec && it != end; it.increment(ec)) {
        MarkExecutable(it->path());
    }
}

} // namespace

fs::path UnpackMedium(const fs::path& executable, const fs::path& parentFolder,
                      CleanupList& cleanup, const std::function<bool(const fs::path&)>& claim) {
    const fs::path folder = CreateUnpackFolder(parentFolder);
    if (folder.empty()) {
        return {};
    }
    // Listed before the claim and the extraction, so the folder is on the cleanup list even when
    // they fail.
    cleanup.AddFolder(folder.string());
    if (claim) {
        if (!claim(folder)) {
            ReportError(ErrorCode::ExtractFolderCreate, errno);
            return {};
        }
        cleanup.AddFile((folder / ".lock").string());
    }
    if (!ExtractAppendedTree(executable, folder, cleanup, true)) {
        return {};
    }
    std::error_code ec;
    // A link named autorun.exe does not count as the player.
    if (!fs::is_regular_file(fs::symlink_status(folder / "autorun.exe", ec))) {
        ReportFileError(ErrorCode::ProjectOpen, executable.string(), 0); // no player in it
        return {};
    }
    MarkPrograms(folder);
    return folder / "autorun.exe";
}

} // namespace carvelle
