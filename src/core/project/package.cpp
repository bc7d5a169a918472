/*
 * Packs a folder tree into a stream and unpacks it again, and builds or opens single executables
 * that carry such a tree after a program. The layout is the same at every level: an int32 folder
 * count, then each folder's length-prefixed name followed by its own tree, then an int32 file
 * count, then each file's name, int32 size and bytes. TreeWriter is driven by WalkTree and emits
 * that layout. Extractor reads it back recursively, creating entries relative to open folder
 * handles and recording each one in the cleanup list. The package's last four bytes give the
 * tree's offset, which is the head's size.
 */
#include "package.h"

#include "common/ascii.h"
#include "common/error_codes.h"
#include "common/guarded.h"
#include "common/primitives.h"
#include "common/progress.h"
#include "common/safe_file.h"
#include "project_file.h"

#include <algorithm>
#include <limits>
#include <system_error>
#include <vector>

namespace carvelle {

namespace fs = std::filesystem;

namespace {

// Deeper trees than this are refused when unpacking.
constexpr int kMaxDepth = 128;
// A folder entry holds at least a one-byte name and two counts; a file entry a name and a size.
constexpr std::uint64_t kMinFolderEntry = 4 + 1 + 4 + 4;
constexpr std::uint64_t kMinFileEntry = 4 + 1 + 4;

// Counts are stored as int32, so anything above INT32_MAX is refused rather than wrapped to a
// negative count.
void WriteCount(Stream& stream, std::size_t count) {
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw StreamError("too many entries");
    }
    WriteInt32(stream, static_cast<std::int32_t>(count));
}

// Only names the reader takes back go in, so a package can always open its own project.
void WriteName(Stream& stream, const fs::path& path) {
    // The same check the reader applies, so a name the reader would reject stops publishing
    // instead of producing an unopenable package.
    if (!IsSafeEntryName(path.filename().string())) {
        ReportFileError(ErrorCode::PublishExecutable, path.string(), cause::NameNotCarried);
        throw ReportedFailure{};
    }
    if (!WriteString(stream, path.filename().string())) {
        throw ReportedFailure{};
    }
}

// Stores what the walk meets as the package's folder tree; a carried player is added as the
// last top-level file, under the name the medium gives it.
class TreeWriter final : public TreeVisitor {
public:
    // An empty player path means no player is carried.
    TreeWriter(Stream& stream, fs::path player) : stream_(stream), player_(std::move(player)) {}

    void Folders(std::size_t count) override { WriteCount(stream_, count); }
    void EnterFolder(const fs::path& folder) override {
        WriteName(stream_, folder);
        ++depth_;
    }
    void LeaveFolder() override { --depth_; }
    void Files(std::size_t count) override {
        // depth_ is 0 only for the top level's own file count, because each EnterFolder raises it.
        // For example, 3 top-level files plus a player are written as 4, matching the extra entry
        // FinishTopLevel adds.
        WriteCount(stream_, depth_ == 0 && !player_.empty() ? count + 1 : count);
    }
    void File(const fs::path& file) override { WriteFile(file, file); }

    // After the walk: the top level's files are the last thing a tree holds.
    void FinishTopLevel() {
        if (!player_.empty()) {
            // This must come straight after the walk: the top-level file list is the last part of
            // the tree, so the player becomes its final entry.
            WriteFile(player_, "autorun.exe");
        }
    }

private:
    // The input is opened before its name is written, so an unreadable file is reported before any
    // of its entry reaches the stream.
    void WriteFile(const fs::path& file, const fs::path& storedName) {
        FileStream input;
        if (!input.Open(file, FileStream::Mode::Read)) {
            ReportFileError(ErrorCode::PublishExecutable, file.string(), input.OpenError());
            throw ReportedFailure{};
        }
        WriteName(stream_, storedName);
        // Sizes are stored as int32, so a file above INT32_MAX bytes is reported as EFBIG.
        if (input.Size() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            ReportFileError(ErrorCode::PublishExecutable, file.string(), EFBIG);
            throw ReportedFailure{};
        }
        WriteInt32(stream_, static_cast<std::int32_t>(input.Size()));
        // Any StreamError during the copy is reported against the input file and becomes a
        // ReportedFailure.
        try {
            CopyBytes(input, stream_, input.Size());
        } catch (const StreamError& e) {
            ReportFileError(ErrorCode::PublishExecutable, file.string(), e.SystemError());
            throw ReportedFailure{};
        }
    }

    Stream& stream_;
    fs::path player_;
    int depth_ = 0;
};

class Extractor {
public:
    Extractor(Stream& stream, CleanupList& cleanup, bool withPlayer)
        : stream_(stream), cleanup_(cleanup), withPlayer_(withPlayer) {
        // Only a file-backed source has an identity. It is handed to each CreateIn so that the
        // package file itself is not overwritten.
        if (const auto* file = dynamic_cast<const FileStream*>(&stream)) {
            source_ = file->Identity();
        }
    }

    // Throws StreamError on malformed input; returns false after reporting anything else.
    // Names are created relative to the open folder, so no link on the way is followed.
    bool Extract(const NativeFolder& folder, const fs::path& path, int depth) {
        // The top level is depth 0, so levels 0 through 128 are accepted and a folder at level 129
        // throws.
        if (depth > kMaxDepth) {
            throw StreamError("folders nested too deeply", cause::NestedTooDeep);
        }
        // The smallest folder entry size is passed alongside the count, in keeping with the rule
        // that counts the remaining bytes cannot hold are refused.
        const std::int32_t folderCount = ReadBoundedCount(stream_, kMinFolderEntry);
        for (std::int32_t i = 0; i < folderCount; ++i) {
            const std::string name = ReadEntryName();
            const fs::path subPath = path / name;
            NativeFolder sub;
            int error = 0;
            if (!folder.OpenSubfolder(name, sub, error)) {
                ReportFileError(ErrorCode::PackageFolderCreate, subPath.string(), error);
                return false;
            }
            // Each subfolder is listed before its contents are unpacked, so a failure deeper down
            // still leaves it recorded for removal.
            cleanup_.AddFolder(subPath.string());
            if (!Extract(sub, subPath, depth + 1)) {
                return false;
            }
        }
        const std::int32_t fileCount = ReadBoundedCount(stream_, kMinFileEntry);
        for (std::int32_t i = 0; i < fileCount; ++i) {
            const std::string name = ReadEntryName();
            const std::int32_t size = ReadInt32(stream_);
            // The size is checked against the remaining bytes before anything is created or
            // skipped. This is what makes the seek below stay inside the data.
            if (size < 0 || static_cast<std::uint64_t>(size) > stream_.Remaining()) {
                throw StreamError("file beyond the end of data");
            }
            // The player is read in place and never unpacked beside what it unpacks.
            if (depth == 0 && !withPlayer_ && UpperAscii(name) == "AUTORUN.EXE") {
                // The player's bytes are skipped by seeking past them; no file is created for it.
                stream_.Seek(stream_.Position() + static_cast<std::uint64_t>(size));
                continue;
            }
            if (!ExtractFile(folder, path / name, name, static_cast<std::uint64_t>(size))) {
                return false;
            }
        }
        return true;
    }

private:
    std::string ReadEntryName() {
        const std::int32_t length = ReadInt32(stream_);
        // A zero or negative length, or one longer than what remains, throws before a buffer of
        // that size is allocated.
        if (length <= 0 || static_cast<std::uint64_t>(length) > stream_.Remaining()) {
            throw StreamError("entry name beyond the end of data");
        }
        std::string name(static_cast<std::size_t>(length), '\0');
        stream_.ReadExact(name.data(), name.size());
        // Names are validated after reading, so a separator, colon, NUL, "." or ".." aborts the
        // whole unpack as malformed data.
        if (!IsSafeEntryName(name)) {
            throw StreamError("entry name leaves the folder");
        }
        return name;
    }

    bool ExtractFile(const NativeFolder& folder, const fs::path& file, const std::string& name,
                     std::uint64_t size) {
        FileStream output;
        // The file is listed for cleanup only once it has been created.
        if (!output.CreateIn(folder, name, source_)) {
            ReportFileError(ErrorCode::PackageFolderCreate, file.string(), output.OpenError());
            return false;
        }
        cleanup_.AddFile(file.string());
        // One buffer serves every file; it grows to the largest block met.
        constexpr std::uint64_t kBlock = 1 << 20;
        // For a 3.5 MiB file, block is 1 MiB and the loop copies 1, 1, 1 and 0.5 MiB. A later
        // 200-byte file reuses the same buffer without shrinking it. An empty file skips the loop
        // and is only closed.
        const auto block = static_cast<std::size_t>(std::min(size, kBlock));
        if (buffer_.size() < block) {
            buffer_.resize(block);
        }
        while (size > 0) {
            const auto chunk = static_cast<std::size_t>(std::min(size, kBlock));
            // A read failure means a damaged package and is reported against the package.
            stream_.ReadExact(buffer_.data(), chunk);
            if (!WriteOrReport(output, file, buffer_.data(), chunk)) {
                return false;
            }
            size -= chunk;
        }
        // Closing goes through the same reporting path, so a failure to flush the last data is
        // reported against this file.
        return WriteOrReport(output, file, nullptr, 0);
    }

    // Writes a block, or closes the file when size is 0; reports a failure against the file.
    static bool WriteOrReport(FileStream& output, const fs::path& file, const void* data,
                              std::size_t size) {
        try {
            if (size > 0) {
                output.Write(data, size);
            } else {
                output.Close();
            }
            return true;
        } catch (const StreamError& e) {
            ReportFileError(ErrorCode::PackageFolderCreate, file.string(), e.SystemError());
            return false;
        }
    }

    Stream& stream_;
    CleanupList& cleanup_;
    bool withPlayer_ = false;
    std::optional<FileIdentity> source_;
    std::vector<std::uint8_t> buffer_;
};

} // namespace

// Shared by the writer and the reader: a name passes only if it is one non-empty component other
// than "." or "..".
bool IsSafeEntryName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    for (const char c : name) {
        if (c == '/' || c == '\\' || c == ':' || c == '\0') {
            return false;
        }
    }
    return true;
}

bool WriteTree(Stream& stream, const fs::path& folder, PackNotes* notes,
               const std::vector<fs::path>& leaveOut, const fs::path& player) {
    try {
        // A ReportedFailure has already produced its message, so it is caught outside Guarded and
        // turned into a plain false without a second report.
        return Guarded(ErrorCode::PublishExecutable, [&] {
            TreeWriter writer(stream, player);
            TreeWalkRules rules;
            rules.ErrorCode = ErrorCode::PublishExecutable;
            rules.LeaveOut = leaveOut;
            rules.Notes = notes;
            WalkTree(folder, writer, rules);
            // FinishTopLevel runs after WalkTree returns, which is when the top-level files have
            // just been written.
            writer.FinishTopLevel();
            return true;
        });
    } catch (const ReportedFailure&) {
        return false;
    }
}

bool ExtractTree(Stream& stream, const fs::path& destination, CleanupList& cleanup,
                 const std::string& sourceName, bool withPlayer) {
    return GuardedFile(ErrorCode::ProjectOpen, sourceName, [&] {
        NativeFolder folder;
        int error = 0;
        if (!folder.Open(destination, error)) {
            ReportFileError(ErrorCode::PackageFolderCreate, destination.string(), error);
            return false;
        }
        Extractor extractor(stream, cleanup, withPlayer);
        return extractor.Extract(folder, destination, 0);
    });
}

bool ExtractAppendedTree(const fs::path& executable, const fs::path& destination,
                         CleanupList& cleanup, bool withPlayer) {
    return GuardedFile(ErrorCode::ProjectOpen, executable.string(), [&] {
        FileStream stream;
        if (!stream.Open(executable, FileStream::Mode::Read)) {
            throw StreamError("cannot open", stream.OpenError());
        }
        std::uint64_t offset = 0;
        // ReadPackageOffset leaves the stream at the tree's start, and ExtractTree reads from that
        // position.
        if (!ReadPackageOffset(stream, offset)) {
            throw StreamError("no package appended");
        }
        return ExtractTree(stream, destination, cleanup, executable.string(), withPlayer);
    });
}

bool ReadPackageOffset(Stream& stream, std::uint64_t& offset) {
    constexpr std::uint64_t kTrailer = 4;
    constexpr std::uint64_t kEmptyTree = 8;
    const std::uint64_t size = stream.Size();
    // The file must hold at least the trailer and an empty tree, which is two int32 counts: 12
    // bytes.
    if (size < kTrailer + kEmptyTree) {
        return false;
    }
    stream.Seek(size - kTrailer);
    offset = ReadUInt32(stream);
    // The tree must fit before the trailer. In a 100-byte file the trailer starts at 96, so any
    // offset above 88 is refused.
    if (offset + kEmptyTree > size - kTrailer) {
        return false;
    }
    stream.Seek(offset);
    return true;
}

bool WritePackage(const fs::path& head, const fs::path& projectFolder, const fs::path& output,
                  PackNotes* notes, Progress* progress, const fs::path& carriedPlayer) {
    try {
        return GuardedFile(ErrorCode::PublishExecutable, output.string(), [&] {
            // The writer produces a temporary file, and the output is replaced only by Commit
            // below.
            SafeFileWriter writer(output);
            if (!writer.Open()) {
                throw StreamError("cannot create", writer.OpenError());
            }
            FileStream input;
            if (!input.Open(head, FileStream::Mode::Read)) {
                ReportFileError(ErrorCode::PublishExecutable, head.string(), input.OpenError());
                return false;
            }
            // A local Progress stands in when the caller gives none, so MeteredStream always has
            // one to count into.
            Progress none;
            MeteredStream out(writer.Stream(), progress ? *progress : none);
            if (progress) {
                std::error_code ec;
                const std::uint64_t player =
                    carriedPlayer.empty() ? 0 : fs::file_size(carriedPlayer, ec);
                // The total is the head's size, plus the player's size (0 if it cannot be
                // measured), plus the measured tree.
                progress->SetTotal(input.Size() + (ec ? 0 : player) +
                                   MeasureTree(projectFolder, true));
            }
            CopyBytes(input, out, input.Size());
            // The position after copying the head is the tree's start, later written as the
            // trailer.
            const std::uint64_t offset = out.Position();
            // Both the final output and its temporary file are left out, so publishing into the
            // project folder never packs the package being written.
            std::vector<fs::path> leaveOut = {output, writer.TemporaryPath()};
            // A player read in place starts on the system's Qt before anything is unpacked,
            // so the Qt a medium carries would only make the file larger.
            if (carriedPlayer.empty()) {
                leaveOut.push_back(projectFolder / ".carvelle");
            }
            if (!WriteTree(out, projectFolder, notes, leaveOut, carriedPlayer)) {
                return false;
            }
            // The trailer has to be the last four bytes, because ReadPackageOffset reads it from
            // the end of the file.
            WriteUInt32(out, static_cast<std::uint32_t>(offset));
            writer.Commit();
            // The package starts like the program at its head.
            std::error_code ec;
            // This runs after Commit, so a failure to copy the head's permissions is ignored and
            // the package still counts as written. Owner write is added on top of the head's
            // permissions.
            fs::permissions(output, fs::status(head, ec).permissions() | fs::perms::owner_write,
                            ec);
            return true;
        });
    } catch (const ReportedFailure&) {
        return false;
    }
}

} // namespace carvelle
