#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace carvelle {

// Moves a staged tree into a destination folder, all or nothing. Files replace files (and
// links, pipes and the like) of the same names, folders merge into real folders; nothing else
// in the destination is touched. A folder where a file goes, or anything but a real folder
// where a folder goes, is refused before anything moves. The entries replaced go into
// `backups` (a folder of ours on the same file system) and come back when a move fails part
// way; on success they are what the caller discards. A folder of the destination that is
// `source` (the project, when the destination holds it) is never merged into. Reports every
// failure with 1085.
class FolderMerge {
public:
    FolderMerge(std::filesystem::path staged, std::filesystem::path destination,
                std::filesystem::path backups, std::filesystem::path source);

    // True when everything moved in. False after a report; `RolledBack()` then tells whether
    // the destination is as it was (else the old entries are still in `backups`).
    bool Run();
    bool RolledBack() const { return rolledBack_; }

private:
    // One rename into the destination; `replaces` when an entry of that name goes to backups.
    struct Step {
        std::filesystem::path From;
        std::filesystem::path To;
        bool Replaces = false;
    };
    bool Plan(const std::filesystem::path& from, const std::filesystem::path& to);
    bool Apply();
    void Undo(std::size_t done, bool lastBackedUp);

    std::filesystem::path staged_;
    std::filesystem::path destination_;
    std::filesystem::path backups_;
    std::filesystem::path source_;
    std::vector<Step> steps_;
    bool rolledBack_ = true;
};

// For fault-injection tests: while one lives, the moves of a FolderMerge on this thread fail
// (as a full or vanished file system does) once `moves` of them have succeeded.
class ScopedMoveLimit {
public:
    explicit ScopedMoveLimit(int moves);
    ~ScopedMoveLimit();
    ScopedMoveLimit(const ScopedMoveLimit&) = delete;
    ScopedMoveLimit& operator=(const ScopedMoveLimit&) = delete;

private:
    std::optional<int> previous_;
};

} // namespace carvelle
