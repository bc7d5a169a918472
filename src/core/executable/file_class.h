#pragma once

#include "common/stream.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

namespace carvelle {

// A file operation failed; Code() is the system error number or an own cause (error_report.h).
class EFileError : public std::runtime_error {
public:
    explicit EFileError(int code);
    int Code() const { return code_; }

private:
    int code_;
};

// The system's text for a file error, or "File I/O error <code>" when it has none.
std::string FileErrorText(int code);

// Raw file access for the executable stamping: exact reads and writes that raise EFileError.
// It either opens a file itself (and closes it with itself) or works on a stream it is lent.
class TFile {
public:
    // Creation codes. Open-always and truncate-existing are not needed and refused.
    static constexpr int CreateAlways = 0;
    static constexpr int CreateNew = 1;
    static constexpr int OpenExisting = 2;
    static constexpr int OpenAlways = 3;
    static constexpr int TruncateExisting = 4;
    // Access codes.
    static constexpr int AccessRead = 0;
    static constexpr int AccessWrite = 1;
    static constexpr int AccessReadWrite = 2;
    // Sharing codes; POSIX has no sharing modes, so they are accepted and have no effect.
    static constexpr int ShareNone = 0;
    static constexpr int ShareRead = 1;
    static constexpr int ShareWrite = 2;
    static constexpr int ShareReadWrite = 3;

    TFile(const std::filesystem::path& path, int creation, int access, int sharing);
    explicit TFile(Stream& stream) : stream_(&stream) {}
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;

    std::uint64_t Position() const { return stream_->Position(); }
    std::uint64_t Size() const { return stream_->Size(); }
    // The size as a 32-bit count, capped at 2147483647.
    std::int32_t Size32() const;

    // Reads up to size bytes and returns how many were read.
    std::size_t Read(void* buffer, std::size_t size);
    // Reads exactly size bytes, else raises the end-of-file error.
    void ReadExact(void* buffer, std::size_t size);
    // Reads size bytes into a new block; the size is checked against what remains first.
    std::vector<std::uint8_t> ReadBlock(std::uint64_t size);
    void Seek(std::uint64_t position);
    void WriteExact(const void* data, std::size_t size);

private:
    std::unique_ptr<FileStream> owned_;
    Stream* stream_ = nullptr;
};

} // namespace carvelle
