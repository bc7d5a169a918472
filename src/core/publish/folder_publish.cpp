#include "folder_publish.h"

#include "common/error_codes.h"
#include "common/error_report.h"
#include "common/stream.h"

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
    FolderCopier(const fs::path& staging, Progress& progress) : progress_(progress) {
        folders_.push_back(staging);
    }

    void EnterFolder(const fs::path& folder) override {
        const fs::path made = folders_.back() / folder.filename();
        std::error_code ec;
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
        if (!ec && size < kWholeCopy) {
            // Small files go in one system copy; the progress counts them whole.
            progress_.ThrowIfCancelled();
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
    for (int number = 0;; ++number) {
        fs::path candidate = destination / (".carvelle-publish-" + std::to_string(number));
        if (!fs::exists(fs::symlink_status(candidate, ec))) {
            return candidate;
        }
    }
}

// Moves every entry of `from` into `to`, merging folders and replacing files. Renames within
// one file system: nothing is copied twice and nothing is half there.
bool MoveInto(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(from, ec)) {
        const fs::path target = to / entry.path().filename();
        std::error_code statError;
        const fs::file_status existing = fs::symlink_status(target, statError);
        if (entry.is_directory(statError) && fs::is_directory(existing)) {
            if (!MoveInto(entry.path(), target)) {
                return false;
            }
            continue;
        }
        if (fs::exists(existing) && fs::is_directory(existing)) {
            fs::remove_all(target, ec); // a folder where the project has a file
        }
        fs::rename(entry.path(), target, ec);
        if (ec) {
            ReportFileError(ErrorCode::PublishFolderWrite, target.string(), ec.value());
            return false;
        }
    }
    if (ec) {
        ReportFileError(ErrorCode::PublishFolderWrite, from.string(), ec.value());
        return false;
    }
    return true;
}

// Removes the staging folder whatever happens.
struct StagingGuard {
    fs::path folder;
    ~StagingGuard() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

} // namespace

PublishResult PublishFolder(const fs::path& projectFolder, const fs::path& destination,
                            Progress* progress, PackNotes* notes) {
    std::error_code ec;
    fs::create_directories(destination, ec);
    if (ec || !fs::is_directory(destination, ec)) {
        ReportFileError(ErrorCode::PublishFolderWrite, destination.string(),
                        ec ? ec.value() : ENOTDIR);
        return PublishResult::Failed;
    }
    if (fs::equivalent(projectFolder, destination, ec)) {
        ReportFileError(ErrorCode::PublishFolderWrite, destination.string(),
                        cause::OverwritesItsSource);
        return PublishResult::Failed;
    }
    Progress none;
    Progress& meter = progress ? *progress : none;
    StagingGuard staging{FreeStagingFolder(destination)};
    if (!fs::create_directory(staging.folder, ec)) {
        ReportFileError(ErrorCode::PublishFolderWrite, staging.folder.string(), ec.value());
        return PublishResult::Failed;
    }
    meter.SetTotal(MeasureTree(projectFolder, false));
    FolderCopier copier(staging.folder, meter);
    TreeWalkRules rules;
    rules.ErrorCode = ErrorCode::PublishFolderWrite;
    rules.LeavePlayerOut = false;
    rules.LeaveOut = {destination};
    rules.Notes = notes;
    try {
        WalkTree(projectFolder, copier, rules);
    } catch (const ReportedFailure&) {
        return PublishResult::Failed;
    } catch (const OperationCancelled&) {
        return PublishResult::Cancelled;
    }
    if (meter.Cancelled()) {
        return PublishResult::Cancelled;
    }
    return MoveInto(staging.folder, destination) ? PublishResult::Done : PublishResult::Failed;
}

} // namespace carvelle
