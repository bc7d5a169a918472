/*
 * Publishes a project folder by first copying it into a hidden staging folder inside the
 * destination, then handing that copy to FolderMerge to move it into place. FolderCopier is the
 * TreeVisitor that WalkTree drives. It keeps a stack of folders being built under the staging
 * "new" folder, pushing one on each EnterFolder and popping it on LeaveFolder, so each File lands
 * in the folder on top. An error is reported once and thrown as ReportedFailure, and a cancel
 * arrives as OperationCancelled. Both unwind to PublishFolder, whose guards remove the staging
 * folder and any destination this call created.
 */
#include "folder_publish.h"

#include "common/error_codes.h"
#include "common/error_report.h"
#include "common/stream.h"
#include "folder_merge.h"

#include <string>
#include <system_error>
#include <vector>

namespace carvelle {

namespace fs = std::filesystem;

namespace {

// Files below this size are copied whole; larger ones in blocks, so that Cancel answers soon.
constexpr std::uintmax_t kWholeCopy = 4 << 20;

// Copies what the walk meets below `staging`.
class FolderCopier final : public TreeVisitor {
public:
    // The stack starts at the staging folder, so the walk's top-level entries go straight into it.
    FolderCopier(const fs::path& staging, Progress& progress) : progress_(progress) {
        folders_.push_back(staging);
    }

    void EnterFolder(const fs::path& folder) override {
        const fs::path made = folders_.back() / folder.filename();
        std::error_code ec;
        // create_directory returns false both on error and when the folder already exists; only a
        // set error code counts as a failure, so an existing folder is reused.
        if (!fs::create_directory(made, ec) && ec) {
            ReportFileError(ErrorCode::PublishFolderWrite, made.string(), ec.value());
            throw ReportedFailure{};
        }
        folders_.push_back(made);
    }

    void LeaveFolder() override { folders_.pop_back(); }

    void File(const fs::path& file) override {
        const fs::path copy = folders_.back() / file.filename();
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(file, ec);
        // When the size cannot be read, ec is set and the file takes the streamed path, where Open
        // reports the real error.
        if (!ec && size < kWholeCopy) {
            // Small files go in one system copy; the progress counts them whole.
            progress_.ThrowIfCancelled();
            // copy_file with default options fails when the target exists, so a name met twice is
            // reported rather than overwritten.
            if (!fs::copy_file(file, copy, ec)) {
                ReportFileError(ErrorCode::PublishFolderWrite, copy.string(), ec.value());
                throw ReportedFailure{};
            }
            progress_.Advance(size);
            return;
        }
        FileStream input;
        if (!input.Open(file, FileStream::Mode::Read)) {
            ReportFileError(ErrorCode::PublishFolderWrite, file.string(), input.OpenError());
            throw ReportedFailure{};
        }
        FileStream output;
        if (!output.Open(copy, FileStream::Mode::CreateNew)) {
            ReportFileError(ErrorCode::PublishFolderWrite, copy.string(), output.OpenError());
            throw ReportedFailure{};
        }
        try {
            MeteredStream metered(output, progress_);
            CopyBytes(input, metered, input.Size());
            output.Close();
        } catch (const StreamError& e) {
            ReportFileError(ErrorCode::PublishFolderWrite, copy.string(), e.SystemError());
            throw ReportedFailure{};
        }
        // The player and the start script stay executable.
        fs::permissions(copy, fs::status(file, ec).permissions() | fs::perms::owner_write, ec);
    }

private:
    Progress& progress_;
    std::vector<fs::path> folders_;
};

// A name in the destination that is free for the copy in progress.
fs::path FreeStagingFolder(const fs::path& destination) {
    std::error_code ec;
    // Counts up from 0 until a name has nothing at it, links included, because symlink_status does
    // not follow them; if "-0" exists, "-1" is tried next.
    for (int number = 0;; ++number) {
        fs::path candidate = destination / (".carvelle-publish-" + std::to_string(number));
        if (!fs::exists(fs::symlink_status(candidate, ec))) {
            return candidate;
        }
    }
}

// Removes the staging folder whatever happens, unless it still holds entries a failed merge
// could not put back.
struct StagingGuard {
    fs::path folder;
    bool keep = false;
    ~StagingGuard() {
        std::error_code ec;
        if (!keep) {
            fs::remove_all(folder, ec);
        }
    }
};

} // namespace

PublishResult PublishFolder(const fs::path& projectFolder, const fs::path& destination,
                            Progress* progress, PackNotes* notes) {
    std::error_code ec;
    std::error_code statError;
    // Recorded before create_directories, so the guard below can tell whether this call made the
    // destination; a failed stat counts as not existing.
    const bool existed = fs::exists(fs::symlink_status(destination, statError));
    fs::create_directories(destination, ec);
    if (ec || !fs::is_directory(destination, ec)) {
        ReportFileError(ErrorCode::PublishFolderWrite, destination.string(),
                        ec ? ec.value() : ENOTDIR);
        return PublishResult::Failed;
    }
    // equivalent compares the files on disk, so a second path to the project folder is caught too;
    // when either path cannot be resolved it returns false and the publish goes on.
    if (fs::equivalent(projectFolder, destination, ec)) {
        ReportFileError(ErrorCode::PublishFolderWrite, destination.string(),
                        cause::OverwritesItsSource);
        return PublishResult::Failed;
    }
    // A destination made here goes again when nothing came of it (only while it is empty).
    struct MadeFolderGuard {
        fs::path folder;
        bool keep;
        // fs::remove deletes only an empty folder, so a destination that gained anything is kept.
        ~MadeFolderGuard() {
            std::error_code ignored;
            if (!keep) {
                fs::remove(folder, ignored);
            }
        }
    } made{destination, existed};
    // With no progress given, a local Progress is used so the copier always has one to call.
    Progress none;
    Progress& meter = progress ? *progress : none;
    const fs::path stagingFolder = FreeStagingFolder(destination);
    // False with no error code means the name appeared after FreeStagingFolder checked it, so
    // EEXIST is reported.
    if (!fs::create_directory(stagingFolder, ec)) {
        ReportFileError(ErrorCode::PublishFolderWrite, stagingFolder.string(),
                        ec ? ec.value() : EEXIST);
        return PublishResult::Failed;
    }
    // Declared after `made`, so the staging folder goes first.
    StagingGuard staging{stagingFolder};
    const fs::path copies = staging.folder / "new";
    const fs::path backups = staging.folder / "old";
    // "new" receives the copy and "old" the entries the merge replaces; both lie inside the
    // destination, so the merge's renames stay on one file system.
    for (const fs::path& folder : {copies, backups}) {
        if (!fs::create_directory(folder, ec)) {
            ReportFileError(ErrorCode::PublishFolderWrite, folder.string(),
                            ec ? ec.value() : EEXIST);
            return PublishResult::Failed;
        }
    }
    meter.SetTotal(MeasureTree(projectFolder, false));
    FolderCopier copier(copies, meter);
    TreeWalkRules rules;
    rules.ErrorCode = ErrorCode::PublishFolderWrite;
    rules.LeavePlayerOut = false;
    // Leaving the destination out stops a destination inside the project, with its staging folder,
    // from being copied into itself.
    rules.LeaveOut = {destination};
    rules.Notes = notes;
    try {
        WalkTree(projectFolder, copier, rules);
    } catch (const ReportedFailure&) {
        return PublishResult::Failed;
    } catch (const OperationCancelled&) {
        return PublishResult::Cancelled;
    }
    // A cancel the walk did not throw is still honoured before anything in the destination moves.
    if (meter.Cancelled()) {
        return PublishResult::Cancelled;
    }
    // Passing the project folder as source keeps the merge from merging into it when the
    // destination holds it.
    FolderMerge merge(copies, destination, backups, projectFolder);
    if (merge.Run()) {
        made.keep = true;
        return PublishResult::Done;
    }
    // When the rollback was incomplete, the staging folder is kept so the replaced entries in
    // "old" survive.
    if (!merge.RolledBack()) {
        staging.keep = true;
        ShowErrorBox("The files the publish replaced are kept in \"" + backups.string() + "\".");
    }
    return PublishResult::Failed;
}

} // namespace carvelle
