#include "project_folders.h"

#include "common/ascii.h"

#include <system_error>

namespace carvelle {

namespace fs = std::filesystem;

namespace {

bool IsPlayerFile(const fs::path& name) {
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
    return fs::is_directory(folder, ec) && !fs::is_empty(folder, ec) ? SaveAsTarget::Other
                                                                     : SaveAsTarget::Empty;
}

void CopyProjectTree(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_directories(to, ec);
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& entry = it->path();
        const fs::file_status status = it->symlink_status(ec);
        if (ec || fs::is_symlink(status) || IsPlayerFile(entry)) {
            ec.clear();
            continue;
        }
        std::error_code ignored;
        if (fs::is_directory(status)) {
            CopyProjectTree(entry, to / entry.filename());
        } else if (fs::is_regular_file(status)) {
            fs::copy_file(entry, to / entry.filename(), fs::copy_options::overwrite_existing,
                          ignored);
        }
    }
}

} // namespace carvelle
