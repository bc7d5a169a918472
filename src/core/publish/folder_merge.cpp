/*
 * Moves a staged tree into a destination folder in two phases, so a conflict stops the merge
 * before anything changes. Plan walks both trees and records a step per entry to move, marking
 * those that replace an existing entry. Apply renames in step order, first moving each replaced
 * entry into the backups folder under its step number. On failure, Undo reverses the finished
 * steps, and rolledBack_ records whether every rename back succeeded.
 */
#include "folder_merge.h"

#include "common/error_codes.h"
#include "common/error_report.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>

namespace carvelle {

namespace fs = std::filesystem;

namespace {

// Empty means no limit. It is thread_local, so a limit set on one thread does not affect another.
thread_local std::optional<int> movesLeft;

// A rename that fault-injection tests can make fail.
void Move(const fs::path& from, const fs::path& to, std::error_code& ec) {
    // With a limit of 2, the first two moves rename and the third fails with EIO.
    if (movesLeft) {
        if (*movesLeft == 0) {
            ec = std::error_code(EIO, std::system_category());
            return;
        }
        --*movesLeft;
    }
    fs::rename(from, to, ec);
}

fs::path BackupName(const fs::path& backups, std::size_t step) {
    return backups / std::to_string(step);
}

} // namespace

FolderMerge::FolderMerge(fs::path staged, fs::path destination, fs::path backups, fs::path source)
    : staged_(std::move(staged)), destination_(std::move(destination)),
      backups_(std::move(backups)), source_(std::move(source)) {}

bool FolderMerge::Run() {
    steps_.clear();
    // Stays true unless a rename during Undo fails.
    rolledBack_ = true;
    return Plan(staged_, destination_) && Apply();
}

bool FolderMerge::Plan(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(from, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        entries.push_back(*it);
    }
    if (ec) {
        ReportFileError(ErrorCode::PublishFolderWrite, from.string(), ec.value());
        return false;
    }
    // Directory order is unspecified. Sorting makes the step numbers, and so the backup names, the
    // same on every run.
    std::sort(entries.begin(), entries.end());
    for (const fs::directory_entry& entry : entries) {
        const fs::path target = to / entry.path().filename();
        std::error_code statError;
        const fs::file_status existing = fs::symlink_status(target, statError);
        if (statError && statError != std::errc::no_such_file_or_directory) {
            ReportFileError(ErrorCode::PublishFolderWrite, target.string(), statError.value());
            return false;
        }
        const bool folder = entry.is_directory(statError);
        if (!fs::exists(existing)) {
            // A missing target takes the whole entry in one rename, a folder with all its
            // contents.
            steps_.push_back({entry.path(), target, false});
        } else if (folder && fs::is_directory(existing)) {
            // A project folder named like the project, published into the folder that holds
            // it, would otherwise be merged into the project itself.
            if (fs::equivalent(target, source_, statError)) {
                ReportFileError(ErrorCode::PublishFolderWrite, target.string(),
                                cause::OverwritesItsSource);
                return false;
            }
            if (!Plan(entry.path(), target)) {
                return false;
            }
        } else if (folder || fs::is_directory(existing)) {
            // Never a user's folder deleted for a file, nor a file or link for a folder.
            ReportFileError(ErrorCode::PublishFolderWrite, target.string(), cause::NameInTheWay);
            return false;
        } else {
            // Both sides are non-folders, so the existing file or link is replaced after its
            // backup.
            steps_.push_back({entry.path(), target, true});
        }
    }
    return true;
}

bool FolderMerge::Apply() {
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        const Step& step = steps_[i];
        std::error_code ec;
        if (step.Replaces) {
            // For example, step 3 replacing a.txt moves it to backups/3.
            Move(step.To, BackupName(backups_, i), ec);
            if (ec) {
                ReportFileError(ErrorCode::PublishFolderWrite, step.To.string(), ec.value());
                // Nothing of step i has moved yet, so only the earlier steps are undone.
                Undo(i, false);
                return false;
            }
        }
        Move(step.From, step.To, ec);
        if (ec) {
            ReportFileError(ErrorCode::PublishFolderWrite, step.To.string(), ec.value());
            Undo(i, step.Replaces);
            return false;
        }
    }
    return true;
}

// Puts back what the first `done` steps moved, and the entry step `done` moved aside.
void FolderMerge::Undo(std::size_t done, bool lastBackedUp) {
    const auto restore = [&](std::size_t i) {
        std::error_code ec;
        fs::rename(BackupName(backups_, i), steps_[i].To, ec);
        if (ec) {
            rolledBack_ = false;
            ReportFileError(ErrorCode::PublishFolderWrite, steps_[i].To.string(), ec.value());
        }
    };
    if (lastBackedUp) {
        restore(done);
    }
    // Runs from done-1 down to 0, and not at all when done is 0. Renames here call fs::rename
    // directly, so a move limit cannot block the rollback.
    for (std::size_t i = done; i-- > 0;) {
        std::error_code ec;
        fs::rename(steps_[i].To, steps_[i].From, ec);
        if (ec) {
            rolledBack_ = false;
            ReportFileError(ErrorCode::PublishFolderWrite, steps_[i].To.string(), ec.value());
            continue; // the new entry stays; the old one waits in the backups
        }
        if (steps_[i].Replaces) {
            restore(i);
        }
    }
}

ScopedMoveLimit::ScopedMoveLimit(int moves) : previous_(movesLeft) {
    movesLeft = moves;
}

ScopedMoveLimit::~ScopedMoveLimit() {
    movesLeft = previous_;
}

} // namespace carvelle
