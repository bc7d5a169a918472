/*
 * Implements EFileError and TFile, a thin layer over a Stream that turns StreamError into
 * EFileError. A TFile either opens and owns a FileStream or borrows a Stream. stream_ points at
 * whichever one is in use, and every read, seek and write goes through it.
 */
#include "file_class.h"

#include "common/error_report.h"

#include <cerrno>
#include <limits>

namespace carvelle {

namespace {

// A stream failure without a system error is a read or seek past the end.
[[noreturn]] void Raise(const StreamError& error) {
    throw EFileError(error.SystemError() != 0 ? error.SystemError() : cause::EndOfFile);
}

} // namespace

EFileError::EFileError(int code) : std::runtime_error(FileErrorText(code)), code_(code) {}

std::string FileErrorText(int code) {
    // Negative codes are the program's own causes and are rendered by CauseText.
    if (code < 0) {
        return CauseText(0, code);
    }
    const std::string text = SystemErrorText(code);
    // glibc names codes it does not know "Unknown error <n>".
    if (code == 0 || text.empty() || text.starts_with("Unknown error")) {
        return "File I/O error " + std::to_string(code);
    }
    return text;
}

TFile::TFile(const std::filesystem::path& path, int creation, int access, int /*sharing*/) {
    FileStream::Mode mode = FileStream::Mode::Read;
    switch (creation) {
    case CreateAlways:
        mode = FileStream::Mode::Create;
        break;
    case CreateNew:
        mode = FileStream::Mode::CreateNew;
        break;
    case OpenExisting:
        // An existing file opened for writing or for reading and writing uses ReadWrite in both
        // cases.
        mode = access == AccessRead ? FileStream::Mode::Read : FileStream::Mode::ReadWrite;
        break;
    // OpenAlways, TruncateExisting and every other code are refused with EINVAL.
    default:
        throw EFileError(EINVAL);
    }
    // Access is checked before Open, so an invalid access code never creates or truncates a file.
    if (access < AccessRead || access > AccessReadWrite) {
        throw EFileError(EINVAL);
    }
    owned_ = std::make_unique<FileStream>();
    if (!owned_->Open(path, mode)) {
        throw EFileError(owned_->OpenError());
    }
    // stream_ is set only after a successful open; owned_ keeps the stream alive as long as the
    // TFile.
    stream_ = owned_.get();
}

std::int32_t TFile::Size32() const {
    constexpr std::uint64_t kLargest = std::numeric_limits<std::int32_t>::max();
    // Sizes above 2147483647 are clamped rather than wrapped.
    return static_cast<std::int32_t>(Size() > kLargest ? kLargest : Size());
}

std::size_t TFile::Read(void* buffer, std::size_t size) {
    try {
        return stream_->ReadSome(buffer, size);
    } catch (const StreamError& error) {
        Raise(error);
    }
}

void TFile::ReadExact(void* buffer, std::size_t size) {
    if (Read(buffer, size) != size) {
        throw EFileError(cause::EndOfFile);
    }
}

std::vector<std::uint8_t> TFile::ReadBlock(std::uint64_t size) {
    // Checking what remains before allocating stops a damaged size from allocating a huge block.
    if (size > stream_->Remaining()) {
        throw EFileError(cause::EndOfFile);
    }
    std::vector<std::uint8_t> block(static_cast<std::size_t>(size));
    ReadExact(block.data(), block.size());
    return block;
}

void TFile::Seek(std::uint64_t position) {
    try {
        stream_->Seek(position);
    } catch (const StreamError& error) {
        Raise(error);
    }
}

void TFile::WriteExact(const void* data, std::size_t size) {
    try {
        stream_->Write(data, size);
    } catch (const StreamError& error) {
        // Unlike a read, a write failure without a system error becomes EIO, not end-of-file.
        throw EFileError(error.SystemError() != 0 ? error.SystemError() : EIO);
    }
}

} // namespace carvelle
