#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace carvelle::launcher {

// Called for every folder a search is about to list, with how many folders it has taken so far
// (1-based) and whether the search is the deep one; the ui shows its wait window from the
// 21st folder of a deep search. Returning false cancels before the next folder.
using SearchProgress = std::function<bool(const std::string& folder, int count, bool deep)>;

// A folder's place on the system: the file system that holds it and its number there.
struct FolderIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    auto operator<=>(const FolderIdentity&) const = default;
};

// Asks the system about a folder (native path): its identity, or none when a walk must not
// enter it (the system's own folders, or one that cannot be examined).
using FolderIdentityOf =
    std::function<std::optional<FolderIdentity>(const std::filesystem::path& folder)>;

// What keeps a walk on the medium and finite.
struct WalkLimits {
    // Without it folders are not told apart: no file-system boundary, no loop check.
    FolderIdentityOf Identity;
    std::size_t MaxFolders = 50000;   // folders one walk lists
    std::size_t MaxEntries = 2000000; // entries one walk looks at
};

struct FolderSearch {
    enum class Outcome { Found, NotFound, Cancelled };
    Outcome Result = Outcome::NotFound;
    std::string Path; // Found: the folder + entry; Cancelled: the bare name
};

// A breadth-first walk from `start` (composed, ending in '\') for an entry whose lower-cased
// name is `name`. Subfolders are walked whether deep or not (`deep` only tells the progress
// callback). Hidden entries (names beginning with '.') and symbolic links to folders are not
// entered. With an identity, the walk stays on the start's file system, never lists a folder
// twice (bind mounts) and enters no folder the identity refuses; past the limits it gives up
// as if nothing was found. Folders and entries of each folder come in name order.
FolderSearch SearchFolders(const std::string& name, bool deep, const std::string& start,
                           const SearchProgress& progress, const WalkLimits& limits = {});

struct SearchResult {
    std::string Path;
    bool Cancelled = false;
};

// Looks for a missing local target (composed) in five passes: the launcher's folder; the
// target's folder path on the launcher's drive, then ever shorter tails of it; the folders
// holding the target up to its root; a walk of the launcher's folder; a deep walk of the
// launcher's drive. The first hit wins; a cancelled walk gives the bare name; when nothing is
// found the target comes back unchanged.
SearchResult SearchTarget(const std::string& target, const std::string& exeFolder,
                          const std::string& drive, const SearchProgress& progress,
                          const WalkLimits& limits = {});

// The folder part of a composed path, up to and including its last '\'; empty when none.
std::string FolderPart(const std::string& path);

} // namespace carvelle::launcher
