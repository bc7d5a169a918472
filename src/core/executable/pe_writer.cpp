/*
 * Writes an edited executable by streaming the source through, swapping in the byte ranges a
 * PeEdit lists, and can patch the PE checksum afterwards. Output copies untouched ranges in 64 KiB
 * blocks and emits piece bytes, feeding every written byte to a PeCheckSum; Finish then seeks back
 * and stores the sum. ReplaceExecutable probes the target for write access, writes into a
 * SafeFileWriter, keeps the target's permissions and commits.
 */
#include "pe_writer.h"

#include "common/safe_file.h"

#include <algorithm>

namespace carvelle {

namespace {

constexpr std::size_t kCopyBlock = 1 << 16;

class Output {
public:
    // Without a checksum position the PeCheckSum is built at 0 but never fed or read.
    Output(TFile& out, std::optional<std::uint64_t> checkSumAt)
        : out_(out), checkSum_(checkSumAt.value_or(0)), checkSumAt_(checkSumAt) {}

    void Emit(std::span<const std::uint8_t> bytes) {
        if (checkSumAt_) {
            checkSum_.Add(bytes);
        }
        out_.WriteExact(bytes.data(), bytes.size());
    }

    // Copies source bytes [from, to); when from >= to nothing is written, and a source shorter
    // than `to` makes ReadExact fail.
    void Copy(TFile& source, std::uint64_t from, std::uint64_t to) {
        std::vector<std::uint8_t> block(kCopyBlock);
        source.Seek(from);
        while (from < to) {
            const auto count =
                static_cast<std::size_t>(std::min<std::uint64_t>(kCopyBlock, to - from));
            source.ReadExact(block.data(), count);
            Emit(std::span(block).first(count));
            from += count;
        }
    }

    // Must run after every byte is emitted, since Value adds the byte count to the sum; the write
    // position is restored afterwards.
    void Finish() {
        if (!checkSumAt_) {
            return;
        }
        const std::uint32_t value = checkSum_.Value();
        const std::uint8_t bytes[4] = {
            static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
        const std::uint64_t end = out_.Position();
        out_.Seek(*checkSumAt_);
        out_.WriteExact(bytes, sizeof bytes);
        out_.Seek(end);
    }

private:
    TFile& out_;
    PeCheckSum checkSum_;
    std::optional<std::uint64_t> checkSumAt_;
};

} // namespace

void PeCheckSum::Add(std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) {
        // The four checksum bytes count as zero: with the field at 216, bytes 216 to 219 are
        // skipped but still advance the position.
        const bool inField = position_ >= checkSumAt_ && position_ - checkSumAt_ < 4;
        if (!inField) {
            // Odd positions hold the high byte of a little-endian word: 0x34 at 0 and 0x12 at 1
            // add 0x1234.
            sum_ += (position_ & 1) != 0 ? static_cast<std::uint64_t>(byte) << 8 : byte;
        }
        ++position_;
    }
}

std::uint32_t PeCheckSum::Value() const {
    std::uint64_t sum = sum_;
    // End-around carry: 0x1_0003 folds to 0x0004.
    while (sum >> 16) {
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    return static_cast<std::uint32_t>(sum + position_);
}

void WriteEditedExecutable(TFile& source, const PeEdit& edit, Stream& out) {
    TFile target(out);
    Output output(target, edit.CheckSumAt);
    // `position` is the next source byte to copy; each piece skips `Removed` source bytes after
    // its own, so pieces must be ascending.
    std::uint64_t position = 0;
    for (const auto& piece : edit.Pieces) {
        output.Copy(source, position, piece.At);
        output.Emit(piece.Bytes);
        position = piece.At + piece.Removed;
    }
    // The rest of the source after the last piece.
    output.Copy(source, position, source.Size());
    output.Finish();
}

void CheckWritable(const std::filesystem::path& target) {
    // The new file is renamed into place, which a writable folder allows whatever the file's
    // own permissions; asking for write access first refuses a read-only or running file the
    // same way for every kind of executable, and keeps its owner and group.
    FileStream probe;
    if (!probe.Open(target, FileStream::Mode::ReadWrite)) {
        throw EFileError(probe.OpenError());
    }
}

void ReplaceExecutable(TFile& source, const PeEdit& edit, const std::filesystem::path& target) {
    CheckWritable(target);
    SafeFileWriter writer(target);
    if (!writer.Open()) {
        throw EFileError(writer.OpenError());
    }
    WriteEditedExecutable(source, edit, writer.Stream());
    // Done before Commit so the replacement keeps the old file's permissions.
    writer.KeepTargetPermissions();
    try {
        writer.Commit();
    } catch (const StreamError& error) {
        throw EFileError(error.SystemError());
    }
}

} // namespace carvelle
