/*
 * Applies the designer's folder rules: recognising a project's source folder, testing containment
 * and what a Save As target holds, copying folder trees, and setting up the first-run projects
 * folder. Plain normalises paths before ProjectOfSourceFolder and LiesWithin look at them.
 * CopyTree is the shared walker behind CopyProjectTree, which is lenient and skips the player
 * files, and CopyFolderTree, which is strict.
 */
#include "project_folders.h"

#include "common/ascii.h"

#include <system_error>

namespace carvelle {

namespace fs = std::filesystem;

namespace {

bool IsPlayerFile(const fs::path& name) {
    // Only the last name is compared, in upper-case ASCII, so a folder with one of these names is
    // left out as well.
    const std::string upper = UpperAscii(name.filename().string());
    return upper == "AUTORUN.EXE" || upper == "AUTORUN.ICO" || upper == "AUTORUN.INF" ||
           upper == "AUTORUN.TGT";
}

// The path made absolute and plain, without a trailing separator.
fs::path Plain(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec).lexically_normal();
    if (!absolute.has_filename() && absolute.has_parent_path() &&
        absolute != absolute.root_path()) {
        absolute = absolute.parent_path();
    }
    return absolute;
}

} // namespace

std::optional<fs::path> ProjectOfSourceFolder(const fs::path& folder) {
    const fs::path plain = Plain(folder);
    std::error_code ec;
    if (UpperAscii(plain.filename().string()) != "AUTORUNSOURCE" ||
        !fs::exists(plain / "AutoRun.src", ec)) {
        return std::nullopt;
    }
    return plain.parent_path();
}

bool LiesWithin(const fs::path& folder, const fs::path& project) {
    const fs::path inner = Plain(folder);
    const fs::path outer = Plain(project);
    auto at = inner.begin();
    for (const fs::path& part : outer) {
        // Each part of the project must match the folder's part at the same depth, and extra parts
        // in the folder are allowed: C:\A\B lies within C:\A\B and C:\A\B\C but not C:\A\BC.
        if (at == inner.end() || UpperAscii(at->string()) != UpperAscii(part.string())) {
            return false;
        }
        ++at;
    }
    return true;
}

SaveAsTarget DescribeSaveAsTarget(const fs::path& folder) {
    std::error_code ec;
    if (fs::exists(folder / "AutoRunSource" / "AutoRun.src", ec)) {
        return SaveAsTarget::Project;
    }
    // A missing folder or a plain file also counts as Empty.
    return fs::is_directory(folder, ec) && !fs::is_empty(folder, ec) ? SaveAsTarget::Other
                                                                     : SaveAsTarget::Empty;
}

namespace {

// Walks `from` into `to`. With `strict` the first failure ends the walk and is returned;
// otherwise failures are passed over.
bool CopyTree(const fs::path& from, const fs::path& to, bool skipPlayerFiles, bool strict,
              std::error_code& error) {
    std::error_code ec;
    fs::create_directories(to, ec);
    if (ec && strict) {
        error = ec;
        return false;
    }
    fs::directory_iterator it(from, ec);
    // The iterator and symlink_status share ec, so it is cleared after a skipped entry to keep the
    // loop going.
    for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const fs::path& entry = it->path();
        // symlink_status does not follow links, which lets links be skipped instead of copied or
        // walked into.
        const fs::file_status status = it->symlink_status(ec);
        if (ec || fs::is_symlink(status) || (skipPlayerFiles && IsPlayerFile(entry))) {
            if (ec && strict) {
                error = ec;
                return false;
            }
            ec.clear();
            continue;
        }
        std::error_code step;
        if (fs::is_directory(status)) {
            // A subtree returns false only when strict, so in lenient mode failures further down
            // never stop the parent.
            if (!CopyTree(entry, to / entry.filename(), skipPlayerFiles, strict, step)) {
                error = step;
                return false;
            }
        } else if (fs::is_regular_file(status)) {
            fs::copy_file(entry, to / entry.filename(), fs::copy_options::overwrite_existing, step);
            if (step && strict) {
                error = step;
                return false;
            }
        }
    }
    // Catches a failure to open or advance the directory, which ended the loop early.
    if (ec && strict) {
        error = ec;
        return false;
    }
    return true;
}

} // namespace

void CopyProjectTree(const fs::path& from, const fs::path& to) {
    std::error_code ignored;
    CopyTree(from, to, true, false, ignored);
}

bool CopyFolderTree(const fs::path& from, const fs::path& to, std::error_code& error) {
    std::error_code ec;
    if (!fs::is_directory(from, ec) || !fs::is_directory(to, ec)) {
        error = std::make_error_code(std::errc::no_such_file_or_directory);
        return false;
    }
    return CopyTree(from, to, false, true, error);
}

std::optional<fs::path> PrepareProjectsFolder(const fs::path& programFolder,
                                              const fs::path& documentsFolder) {
    std::error_code ec;
    if (documentsFolder.empty()) {
        return std::nullopt; // no documents folder: nowhere to put the projects
    }
    const fs::path root = documentsFolder / "Carvelle Enterprise Projects";
    // Any existing folder of that name stops the setup before anything is created.
    if (fs::exists(root, ec)) {
        return std::nullopt;
    }
    // create_directories returns false when it made nothing, and then that path is returned.
    if (!fs::create_directories(root, ec)) {
        return root;
    }
    if (!fs::create_directory(root / "CDROM", ec)) {
        return root / "CDROM";
    }
    if (fs::is_directory(programFolder / "CDROM", ec)) {
        CopyProjectTree(programFolder / "CDROM", root / "CDROM");
    }
    // Sample folders are looked for by number, 0 to 20; a missing one is passed over.
    for (int n = 0; n <= 20; ++n) {
        const std::string name = "SampleCD" + std::to_string(n);
        if (fs::is_directory(programFolder / name, ec)) {
            CopyProjectTree(programFolder / name, root / name);
        }
    }
    if (fs::is_directory(programFolder / "AutoRunSource", ec)) {
        CopyProjectTree(programFolder / "AutoRunSource", root / "AutoRunSource");
    }
    return std::nullopt;
}

} // namespace carvelle
