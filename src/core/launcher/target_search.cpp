/*
 * Finds a missing target by name, first by testing a fixed list of candidate folders and then by
 * breadth-first walks of the disk. SearchTarget builds candidates from the launcher's folder, the
 * target's folder tails on the launcher's drive and the target's own ancestors, and tests each
 * with CandidateExists. If none matches, it runs SearchFolders from the launcher's folder and then
 * from the drive root. Paths are kept in composed form with '\' separators next to the native path
 * used for disk access, and names are compared after ASCII lower-casing.
 */
#include "target_search.h"

#include "launcher/package.h"

#include "common/codepage.h"
#include "common/native_path.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <set>
#include <vector>

namespace carvelle::launcher {

namespace {

namespace fs = std::filesystem;

// A file that counts for the first three passes: not a folder, not hidden.
bool CandidateExists(const std::string& composed) {
    // A doubled separator means an empty folder name, so such a candidate is refused outright.
    if (composed.find("\\\\") != std::string::npos) {
        return false;
    }
    // When there is no '\', rfind gives npos and adding one gives 0, so the whole path is taken as
    // the name.
    const std::string name = composed.substr(composed.rfind('\\') + 1);
    if (name.empty() || name[0] == '.') {
        return false;
    }
    std::error_code error;
    const fs::file_status status = fs::status(FindNativePath(composed), error);
    return !error && fs::exists(status) && !fs::is_directory(status);
}

bool HasHighBytes(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

struct Folder {
    std::string Composed;
    fs::path Native;
};

} // namespace

std::string FolderPart(const std::string& path) {
    const std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

FolderSearch SearchFolders(const std::string& name, bool deep, const std::string& start,
                           const SearchProgress& progress, const WalkLimits& limits) {
    // Names on disk may be UTF-8 where the menu stores Windows-1252.
    const std::string utf8Name = HasHighBytes(name) ? LowerAscii(Windows1252ToUtf8(name)) : name;
    const fs::path startNative = FindNativePath(start);
    std::optional<FolderIdentity> home;
    std::set<FolderIdentity> listed;
    // An identity function that refuses the start folder ends the walk at once as not found. The
    // start is recorded as listed, so a route leading back to it is not walked again.
    if (limits.Identity) {
        home = limits.Identity(startNative);
        if (!home) {
            return {FolderSearch::Outcome::NotFound, {}};
        }
        listed.insert(*home);
    }
    // A folder on the start's file system that no walk has reached yet.
    const auto enters = [&](const fs::path& folder) {
        if (!limits.Identity) {
            return true;
        }
        const std::optional<FolderIdentity> id = limits.Identity(folder);
        // Inserting into listed marks a folder when it is queued, not when it is walked, so any
        // later route to it in the same walk is dropped.
        return id && id->Device == home->Device && listed.insert(*id).second;
    };

    std::deque<Folder> queue{{start, startNative}};
    std::size_t taken = 0;
    std::size_t entriesSeen = 0;
    bool cancelled = false;
    while (!queue.empty() && taken < limits.MaxFolders && entriesSeen < limits.MaxEntries) {
        if (cancelled) {
            return {FolderSearch::Outcome::Cancelled, name};
        }
        const Folder folder = std::move(queue.front());
        queue.pop_front();
        ++taken;
        // Cancelling takes effect at the top of the next iteration, so the folder just reported is
        // still listed.
        if (progress && !progress(folder.Composed, static_cast<int>(taken), deep)) {
            cancelled = true;
        }
        std::vector<fs::directory_entry> entries;
        std::error_code error;
        // An error opening or advancing the listing ends that folder's listing and keeps what was
        // read, and permission-denied folders yield no entries. Reading also stops once MaxEntries
        // is reached, possibly midway through a folder.
        for (fs::directory_iterator it(folder.Native, fs::directory_options::skip_permission_denied,
                                       error);
             !error && it != fs::directory_iterator() && entriesSeen < limits.MaxEntries;
             it.increment(error)) {
            entries.push_back(*it);
            ++entriesSeen;
        }
        // Sorting by file name makes the walk order, and so which of several matches wins,
        // independent of the order the system lists entries in.
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            return a.path().filename() < b.path().filename();
        });
        for (const fs::directory_entry& entry : entries) {
            const std::string entryName = entry.path().filename().string();
            // A backslash inside a name cannot be told from a separator once composed.
            if (entryName.empty() || entryName[0] == '.' ||
                entryName.find('\\') != std::string::npos) {
                continue;
            }
            const std::string lower = LowerAscii(entryName);
            // Files and folders both match; the first match in breadth-first, name order wins, so
            // a shallower entry beats a deeper one.
            if (lower == name || lower == utf8Name) {
                return {FolderSearch::Outcome::Found, folder.Composed + entryName};
            }
            std::error_code statusError;
            // is_directory follows links while is_symlink does not, so a link to a folder is seen
            // as a folder and then refused. Folders already taken plus those waiting are counted
            // against MaxFolders, which bounds the queue.
            if (entry.is_directory(statusError) && !entry.is_symlink(statusError) &&
                taken + queue.size() < limits.MaxFolders && enters(entry.path())) {
                queue.push_back({folder.Composed + entryName + "\\", entry.path()});
            }
        }
    }
    if (cancelled) {
        return {FolderSearch::Outcome::Cancelled, name};
    }
    return {FolderSearch::Outcome::NotFound, {}};
}

SearchResult SearchTarget(const std::string& target, const std::string& exeFolder,
                          const std::string& drive, const SearchProgress& progress,
                          const WalkLimits& limits) {
    const std::string ownFolder = FolderPart(target);
    std::string dir = ownFolder;
    if (!dir.empty() && dir.back() == '\\') {
        dir.pop_back();
    }
    dir = LowerAscii(dir) + "\\";
    const std::string name = LowerAscii(target.substr(ownFolder.size()));

    std::vector<std::string> candidates{exeFolder};
    for (std::size_t slash = dir.find('\\'); slash != std::string::npos;
         slash = dir.find('\\', slash + 1)) {
        candidates.push_back(drive + dir.substr(slash));
    }
    for (std::string folder = ownFolder; !folder.empty();
         folder = FolderPart(folder.substr(0, folder.size() - 1))) {
        candidates.push_back(folder);
    }
    for (const std::string& folder : candidates) {
        if (CandidateExists(folder + name)) {
            return {folder + name, false};
        }
    }

    const struct {
        std::string Start;
        bool Deep;
    } walks[] = {{exeFolder, false}, {drive + "\\", true}};
    for (const auto& walk : walks) {
        const FolderSearch found = SearchFolders(name, walk.Deep, walk.Start, progress, limits);
        if (found.Result != FolderSearch::Outcome::NotFound) {
            return {found.Path, found.Result == FolderSearch::Outcome::Cancelled};
        }
    }
    return {target, false};
}

} // namespace carvelle::launcher
