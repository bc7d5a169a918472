#pragma once

#include "file_class.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace carvelle {

// A new version of an executable, as changes to the old one: each piece replaces `Removed`
// bytes at `At` with its own bytes. Pieces are in ascending order and do not overlap.
struct PeEdit {
    struct Piece {
        std::uint64_t At = 0;
        std::uint64_t Removed = 0;
        std::vector<std::uint8_t> Bytes;
    };
    std::vector<Piece> Pieces;
    // Where the header's checksum is, when the new file's checksum is to be computed.
    std::optional<std::uint64_t> CheckSumAt;
};

// The PE checksum: 16-bit little-endian words summed with end-around carry, the checksum
// field counted as zero, plus the file's length.
class PeCheckSum {
public:
    explicit PeCheckSum(std::uint64_t checkSumAt) : checkSumAt_(checkSumAt) {}
    void Add(std::span<const std::uint8_t> bytes);
    std::uint32_t Value() const;

private:
    std::uint64_t checkSumAt_;
    std::uint64_t position_ = 0;
    std::uint64_t sum_ = 0;
};

// Writes the edited file to `out` (whose bytes must start empty).
void WriteEditedExecutable(TFile& source, const PeEdit& edit, Stream& out);

// Raises EFileError unless `target` is a regular file this process may write (not read-only to
// it, not running, not a folder).
void CheckWritable(const std::filesystem::path& target);

// Replaces `target` with the edited file all at once, after CheckWritable: on any failure the
// old file stays.
void ReplaceExecutable(TFile& source, const PeEdit& edit, const std::filesystem::path& target);

} // namespace carvelle
