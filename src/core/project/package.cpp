#include "package.h"

#include "common/ascii.h"
#include "common/error_codes.h"
#include "common/guarded.h"
#include "common/primitives.h"
#include "common/safe_file.h"
#include "project_file.h"

#include <algorithm>
#include <limits>
#include <system_error>
#include <vector>

namespace carvelle {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSkippedFolder = "AutoRunSource";
constexpr const char* kSkippedFile = "autorun.exe";
// Deeper trees than this are refused rather than followed down the stack.
constexpr int kMaxDepth = 128;
// A folder entry holds at least a one-byte name and two counts; a file entry a name and a size.
constexpr std::uint64_t kMinFolderEntry = 4 + 1 + 4 + 4;
constexpr std::uint64_t kMinFileEntry = 4 + 1 + 4;

// A failure that has already been reported.
struct Reported {};

struct Listing {
    std::vector<fs::path> folders;
    std::vector<fs::path> files;
};

Listing ListFolder(const fs::path& folder) {
    Listing listing;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        ReportFileError(ErrorCode::PublishExecutable, folder.string(), ec.value());
        throw Reported{};
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) {
            break;
        }
        const fs::path& path = it->path();
        const std::string name = path.filename().string();
        std::error_code statError;
        if (it->is_directory(statError)) {
            if (name != kSkippedFolder) {
                listing.folders.push_back(path);
            }
        } else if (it->is_regular_file(statError)) {
            if (name != kSkippedFile) {
                listing.files.push_back(path);
            }
        }
    }
    if (ec) {
        ReportFileError(ErrorCode::PublishExecutable, folder.string(), ec.value());
        throw Reported{};
    }
    return listing;
}

void WriteCount(Stream& stream, std::size_t count) {
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw StreamError("too many entries");
    }
    WriteInt32(stream, static_cast<std::int32_t>(count));
}

void WriteName(Stream& stream, const fs::path& path) {
    if (!WriteString(stream, path.filename().string())) {
        throw Reported{};
    }
}

bool IsInside(const fs::path& real, const fs::path& root) {
    const fs::path relative = real.lexically_relative(root);
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

class TreeWriter {
public:
    TreeWriter(Stream& stream, const fs::path& root, const std::vector<fs::path>& leaveOut,
               PackNotes* notes)
        : stream_(stream), leaveOut_(leaveOut), notes_(notes) {
        std::error_code ec;
        root_ = fs::canonical(root, ec);
        ancestors_.push_back(root_);
    }

    void WriteLevel(const fs::path& folder, int depth) {
        if (depth > kMaxDepth) {
            ReportFileError(ErrorCode::PublishExecutable, folder.string(), cause::NestedTooDeep);
            throw Reported{};
        }
        Listing listing = ListFolder(folder);
        std::vector<fs::path> folders;
        std::vector<fs::path> reals;
        for (const fs::path& sub : listing.folders) {
            std::error_code ec;
            fs::path real = fs::canonical(sub, ec);
            if (!ec && Packable(sub, real)) {
                folders.push_back(sub);
                reals.push_back(std::move(real));
            }
        }
        WriteCount(stream_, folders.size());
        for (std::size_t i = 0; i < folders.size(); ++i) {
            WriteName(stream_, folders[i]);
            ancestors_.push_back(reals[i]);
            WriteLevel(folders[i], depth + 1);
            ancestors_.pop_back();
        }
        std::vector<fs::path> files;
        for (const fs::path& file : listing.files) {
            std::error_code ec;
            const fs::path real = fs::canonical(file, ec);
            if (!ec && !IsLeftOut(file) && Packable(file, real)) {
                files.push_back(file);
            }
        }
        WriteCount(stream_, files.size());
        for (const fs::path& file : files) {
            WriteFileEntry(file);
        }
    }

private:
    // A link is followed only to somewhere inside the project that does not hold the link.
    bool Packable(const fs::path& path, const fs::path& real) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec))) {
            return true;
        }
        const char* why = nullptr;
        if (std::find(ancestors_.begin(), ancestors_.end(), real) != ancestors_.end()) {
            why = "the symbolic link leads back to a folder that holds it";
        } else if (!IsInside(real, root_)) {
            why = "the symbolic link leads outside the project folder";
        }
        if (why && notes_) {
            notes_->LeftOut.push_back({path.string(), why});
        }
        return why == nullptr;
    }

    // The package being written, and an older one, never go into the package itself.
    bool IsLeftOut(const fs::path& file) const {
        std::error_code ec;
        return std::any_of(leaveOut_.begin(), leaveOut_.end(),
                           [&](const fs::path& other) { return fs::equivalent(file, other, ec); });
    }

    void WriteFileEntry(const fs::path& file) {
        FileStream input;
        if (!input.Open(file, FileStream::Mode::Read)) {
            ReportFileError(ErrorCode::PublishExecutable, file.string(), input.OpenError());
            throw Reported{};
        }
        WriteName(stream_, file);
        if (input.Size() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            ReportFileError(ErrorCode::PublishExecutable, file.string(), EFBIG);
            throw Reported{};
        }
        WriteInt32(stream_, static_cast<std::int32_t>(input.Size()));
        try {
            CopyBytes(input, stream_, input.Size());
        } catch (const StreamError& e) {
            ReportFileError(ErrorCode::PublishExecutable, file.string(), e.SystemError());
            throw Reported{};
        }
    }

    Stream& stream_;
    const std::vector<fs::path>& leaveOut_;
    PackNotes* notes_;
    fs::path root_;
    std::vector<fs::path> ancestors_;
};

class Extractor {
public:
    Extractor(Stream& stream, CleanupList& cleanup) : stream_(stream), cleanup_(cleanup) {
        if (const auto* file = dynamic_cast<const FileStream*>(&stream)) {
            source_ = file->Identity();
        }
    }

    // Throws StreamError on malformed input; returns false after reporting anything else.
    // Names are created relative to the open folder, so no link on the way is followed.
    bool Extract(const NativeFolder& folder, const fs::path& path, int depth) {
        if (depth > kMaxDepth) {
            throw StreamError("folders nested too deeply", cause::NestedTooDeep);
        }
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
            cleanup_.AddFolder(subPath.string());
            if (!Extract(sub, subPath, depth + 1)) {
                return false;
            }
        }
        const std::int32_t fileCount = ReadBoundedCount(stream_, kMinFileEntry);
        for (std::int32_t i = 0; i < fileCount; ++i) {
            const std::string name = ReadEntryName();
            const std::int32_t size = ReadInt32(stream_);
            if (size < 0 || static_cast<std::uint64_t>(size) > stream_.Remaining()) {
                throw StreamError("file beyond the end of data");
            }
            // The player is read in place and never unpacked beside what it unpacks.
            if (depth == 0 && UpperAscii(name) == "AUTORUN.EXE") {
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
        if (length <= 0 || static_cast<std::uint64_t>(length) > stream_.Remaining()) {
            throw StreamError("entry name beyond the end of data");
        }
        std::string name(static_cast<std::size_t>(length), '\0');
        stream_.ReadExact(name.data(), name.size());
        if (!IsSafeEntryName(name)) {
            throw StreamError("entry name leaves the folder");
        }
        return name;
    }

    bool ExtractFile(const NativeFolder& folder, const fs::path& file, const std::string& name,
                     std::uint64_t size) {
        FileStream output;
        if (!output.CreateIn(folder, name, source_)) {
            ReportFileError(ErrorCode::PackageFolderCreate, file.string(), output.OpenError());
            return false;
        }
        cleanup_.AddFile(file.string());
        constexpr std::size_t kBlock = 1 << 20;
        std::vector<std::uint8_t> buffer(
            static_cast<std::size_t>(std::min<std::uint64_t>(size, kBlock)));
        while (size > 0) {
            const auto chunk =
                static_cast<std::size_t>(std::min<std::uint64_t>(size, buffer.size()));
            // A read failure means a damaged package and is reported against the package.
            stream_.ReadExact(buffer.data(), chunk);
            if (!WriteOrReport(output, file, buffer.data(), chunk)) {
                return false;
            }
            size -= chunk;
        }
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
    std::optional<FileIdentity> source_;
};

} // namespace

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
               const std::vector<fs::path>& leaveOut) {
    try {
        return Guarded(ErrorCode::PublishExecutable, [&] {
            TreeWriter(stream, folder, leaveOut, notes).WriteLevel(folder, 0);
            return true;
        });
    } catch (const Reported&) {
        return false;
    }
}

bool ExtractTree(Stream& stream, const fs::path& destination, CleanupList& cleanup,
                 const std::string& sourceName) {
    return GuardedFile(ErrorCode::ProjectOpen, sourceName, [&] {
        NativeFolder folder;
        int error = 0;
        if (!folder.Open(destination, error)) {
            ReportFileError(ErrorCode::PackageFolderCreate, destination.string(), error);
            return false;
        }
        Extractor extractor(stream, cleanup);
        return extractor.Extract(folder, destination, 0);
    });
}

bool ReadPackageOffset(Stream& stream, std::uint64_t& offset) {
    constexpr std::uint64_t kTrailer = 4;
    constexpr std::uint64_t kEmptyTree = 8;
    const std::uint64_t size = stream.Size();
    if (size < kTrailer + kEmptyTree) {
        return false;
    }
    stream.Seek(size - kTrailer);
    offset = ReadUInt32(stream);
    if (offset + kEmptyTree > size - kTrailer) {
        return false;
    }
    stream.Seek(offset);
    return true;
}

bool WritePackage(const fs::path& player, const fs::path& projectFolder, const fs::path& output,
                  PackNotes* notes) {
    try {
        return GuardedFile(ErrorCode::PublishExecutable, output.string(), [&] {
            SafeFileWriter writer(output);
            if (!writer.Open()) {
                throw StreamError("cannot create", writer.OpenError());
            }
            FileStream input;
            if (!input.Open(player, FileStream::Mode::Read)) {
                ReportFileError(ErrorCode::PublishExecutable, player.string(), input.OpenError());
                return false;
            }
            CopyBytes(input, writer.Stream(), input.Size());
            const std::uint64_t offset = writer.Stream().Position();
            if (!WriteTree(writer.Stream(), projectFolder, notes,
                           {output, writer.TemporaryPath()})) {
                return false;
            }
            WriteUInt32(writer.Stream(), static_cast<std::uint32_t>(offset));
            writer.Commit();
            // The package starts like the player it carries.
            std::error_code ec;
            fs::permissions(output, fs::status(player, ec).permissions() | fs::perms::owner_write,
                            ec);
            return true;
        });
    } catch (const Reported&) {
        return false;
    }
}

} // namespace carvelle
