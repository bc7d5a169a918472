/*
 * Writes go to the target's name plus ".new" and reach the target only through a rename in Commit.
 * The destructor removes the side file whenever no commit finished, so any exception between Open
 * and Commit leaves the target as it was. Under a ScopedWriteLimit on the same thread, Open wraps
 * the file in a LimitedStream, and Stream() hands that out instead. WriteWholeFile and
 * CopyFileReplacing run Open, write and Commit, and turn a StreamError into its error number.
 */
#include "safe_file.h"

#include <cerrno>
#include <system_error>

namespace carvelle {

namespace {

thread_local std::optional<std::uint64_t> writeLimit;

} // namespace

// Passes writes on until the budget is spent, writing the part that still fits, as a disk
// that fills up does.
class SafeFileWriter::LimitedStream final : public carvelle::Stream {
public:
    LimitedStream(carvelle::Stream& inner, std::uint64_t budget) : inner_(inner), left_(budget) {}

    std::size_t ReadSome(void* buffer, std::size_t size) override {
        return inner_.ReadSome(buffer, size);
    }
    void Write(const void* data, std::size_t size) override {
        // Example: with 10 bytes left, a 16-byte write passes the first 10 on and throws ENOSPC;
        // after that, every non-empty write throws.
        if (size > left_) {
            inner_.Write(data, static_cast<std::size_t>(left_));
            left_ = 0;
            throw StreamError("write failed", ENOSPC);
        }
        inner_.Write(data, size);
        left_ -= size;
    }
    std::uint64_t Position() const override { return inner_.Position(); }
    void Seek(std::uint64_t position) override { inner_.Seek(position); }
    std::uint64_t Size() const override { return inner_.Size(); }

private:
    carvelle::Stream& inner_;
    std::uint64_t left_;
};

SafeFileWriter::SafeFileWriter(std::filesystem::path target)
    : target_(std::move(target)), temporary_(target_) {
    temporary_ += ".new";
}

SafeFileWriter::~SafeFileWriter() {
    if (!committed_ && opened_) {
        try {
            file_.Close();
        } catch (const StreamError&) {
            // The file is discarded anyway.
        }
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove(temporary_, ignored);
    }
}

bool SafeFileWriter::Open() {
    // A leftover of a crashed save, or a link planted to have its target emptied: only the
    // name goes; a folder stays and makes the open fail.
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(temporary_, ec);
    if (!ec && (std::filesystem::is_regular_file(status) || std::filesystem::is_symlink(status))) {
        std::filesystem::remove(temporary_, ec);
    }
    // CreateNew refuses an existing name, so if the removal above failed, the open fails rather
    // than reusing that file.
    opened_ = file_.Open(temporary_, FileStream::Mode::CreateNew);
    // The limit is read here, so a ScopedWriteLimit made after Open does not affect this writer.
    if (opened_ && writeLimit) {
        limited_ = std::make_unique<LimitedStream>(file_, *writeLimit);
    }
    return opened_;
}

Stream& SafeFileWriter::Stream() {
    if (limited_) {
        return *limited_;
    }
    return file_;
}

void SafeFileWriter::Commit() {
    // Closing flushes the buffered bytes first, so a late write error throws before the rename
    // could replace the target.
    file_.Close();
    std::error_code ec;
    if (keepPermissions_) {
        const auto status = std::filesystem::status(target_, ec);
        if (!ec) {
            std::filesystem::permissions(temporary_, status.permissions(), ec);
        }
        // A missing target is no error: a first save has no permissions to keep.
        if (ec && ec != std::errc::no_such_file_or_directory) {
            throw StreamError("cannot keep the permissions", ec.value());
        }
        ec.clear();
    }
    std::filesystem::rename(temporary_, target_, ec);
    if (ec) {
        throw StreamError("cannot replace the file", ec.value());
    }
    // This is set only after the rename succeeded, so on any earlier throw the destructor still
    // removes the side file.
    committed_ = true;
}

ScopedWriteLimit::ScopedWriteLimit(std::uint64_t bytes) : previous_(writeLimit) {
    writeLimit = bytes;
}

ScopedWriteLimit::~ScopedWriteLimit() {
    writeLimit = previous_;
}

bool WriteWholeFile(const std::filesystem::path& target, std::string_view bytes, int& error) {
    error = 0;
    SafeFileWriter writer(target);
    if (!writer.Open()) {
        error = writer.OpenError();
        return false;
    }
    try {
        writer.Stream().Write(bytes.data(), bytes.size());
        writer.Commit();
        return true;
    } catch (const StreamError& failure) {
        error = failure.SystemError();
        return false;
    }
}

bool CopyFileReplacing(const std::filesystem::path& from, const std::filesystem::path& target,
                       int& error) {
    error = 0;
    FileStream input;
    if (!input.Open(from, FileStream::Mode::Read)) {
        error = input.OpenError();
        return false;
    }
    SafeFileWriter writer(target);
    if (!writer.Open()) {
        error = writer.OpenError();
        return false;
    }
    try {
        CopyBytes(input, writer.Stream(), input.Size());
        std::error_code ec;
        const auto permissions = std::filesystem::status(from, ec).permissions();
        if (!ec) {
            // If the status query fails, the side file keeps its default permissions; owner_write
            // keeps a copy of a read-only file writable by its owner.
            std::filesystem::permissions(writer.TemporaryPath(),
                                         permissions | std::filesystem::perms::owner_write, ec);
        }
        writer.Commit();
        return true;
    } catch (const StreamError& failure) {
        error = failure.SystemError();
        return false;
    }
}

} // namespace carvelle
