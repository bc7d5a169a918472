/*
 * Plans how a rebuilt resource tree goes back into a PE file, returning a PeEdit of two pieces:
 * the rewritten header block and the section bytes. It requires the old section to start with the
 * directory and both alignments to be powers of two, measures where the raw data and the image
 * end, then overwrites the old section, grows it when it is last in memory and in the file, or
 * appends a new section and renames the old one. SizeOfImage, the resource directory, the
 * certificate offset and the checksum position are set in a copy of the headers.
 */
#include "resource_placement.h"

#include "resource_error.h"

#include <algorithm>
#include <limits>

namespace carvelle {

namespace {

// The largest value a 32-bit RVA or file offset field can hold.
constexpr std::uint64_t kLargestRva = std::numeric_limits<std::uint32_t>::max();

[[noreturn]] void Unplaceable(int which) {
    throw ResourceUpdateError("Unexpected section layout (" + std::to_string(which) + ")");
}

bool PowerOfTwo(std::uint32_t value) {
    // 0x200 passes, 0x300 and 0 do not.
    return value != 0 && (value & (value - 1)) == 0;
}

// 64-bit arithmetic, so rounding near the 32-bit limit cannot wrap.
std::uint64_t AlignUp(std::uint64_t value, std::uint32_t alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

class HeaderBlock {
public:
    // Reads the first `size` bytes of the file, which must cover the section table and any new
    // entry.
    HeaderBlock(TFile& file, std::uint64_t size) {
        file.Seek(0);
        bytes_ = file.ReadBlock(size);
    }
    std::uint32_t U32(std::uint64_t at) const {
        return bytes_[at] | bytes_[at + 1] << 8 | bytes_[at + 2] << 16 |
               static_cast<std::uint32_t>(bytes_[at + 3]) << 24;
    }
    void Put16(std::uint64_t at, std::uint64_t value) {
        bytes_[at] = static_cast<std::uint8_t>(value);
        bytes_[at + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    void Put32(std::uint64_t at, std::uint64_t value) {
        Put16(at, value & 0xFFFF);
        Put16(at + 2, (value >> 16) & 0xFFFF);
    }
    void PutSection(std::uint64_t at, const PeSection& section) {
        std::copy(section.Name.begin(), section.Name.end(),
                  bytes_.begin() + static_cast<std::ptrdiff_t>(at));
        Put32(at + 8, section.VirtualSize);
        Put32(at + 12, section.VirtualAddress);
        Put32(at + 16, section.RawSize);
        Put32(at + 20, section.RawPointer);
        // Bytes 24 to 35 (relocation and line-number pointers and counts) are written as zero.
        for (std::uint64_t field = 24; field < 36; field += 4) {
            Put32(at + field, 0);
        }
        Put32(at + 36, section.Characteristics);
    }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }
    std::uint64_t Size() const { return bytes_.size(); }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace

PeEdit PlaceResourceSection(TFile& file, const PeImage& image, const ResourceSection& resources,
                            const ResourceTree& tree) {
    const PeSection& old = image.Sections[resources.SectionIndex];
    // The whole section is rewritten, so it must hold the resources and nothing else.
    if (resources.DirectoryRva != old.VirtualAddress) {
        Unplaceable(1);
    }
    if (!PowerOfTwo(image.FileAlignment) || !PowerOfTwo(image.SectionAlignment)) {
        Unplaceable(2);
    }
    const std::uint64_t tableEnd =
        image.SectionTableOffset + image.Sections.size() * PeImage::kSectionHeaderSize;
    // The lowest raw pointer limits how far the headers can grow.
    std::uint64_t firstRaw = image.SizeOfHeaders;
    std::uint64_t fileEnd = 0;
    std::uint64_t imageEnd = 0;
    // Lowest section start above the old section; stays past kLargestRva when the old section is
    // last in memory.
    std::uint64_t nextVa = kLargestRva + 1;
    for (const PeSection& section : image.Sections) {
        if (section.RawSize != 0) {
            firstRaw = std::min<std::uint64_t>(firstRaw, section.RawPointer);
            fileEnd = std::max<std::uint64_t>(fileEnd,
                                              section.RawPointer + std::uint64_t{section.RawSize});
        }
        imageEnd = std::max<std::uint64_t>(
            imageEnd,
            section.VirtualAddress + std::uint64_t{std::max(section.VirtualSize, section.RawSize)});
        if (section.VirtualAddress > old.VirtualAddress) {
            nextVa = std::min<std::uint64_t>(nextVa, section.VirtualAddress);
        }
    }
    // Section data overlapping the section table, or raw data past the file's end, is refused.
    if (firstRaw < tableEnd || fileEnd > image.FileSize) {
        Unplaceable(3);
    }
    const std::uint64_t oldEnd = old.RawPointer + std::uint64_t{old.RawSize};
    // Built once only to learn its size; the bytes are built again once the final RVA is known.
    const std::uint64_t size = BuildResourceSection(tree, old.VirtualAddress).size();

    PeSection placed = old;
    PeEdit edit;
    PeEdit::Piece piece;
    std::uint64_t headerSize = tableEnd;
    bool added = false;
    // E.g. raw size 0x1000, new size 0xC40 and the next section 0x1000 bytes above: it fits in
    // place.
    if (size <= old.RawSize && old.VirtualAddress + size <= nextVa) {
        // Over the old section, padded to its raw size.
        piece = {old.RawPointer, old.RawSize, BuildResourceSection(tree, old.VirtualAddress)};
        piece.Bytes.resize(old.RawSize);
    } else if (nextVa > kLargestRva && oldEnd == fileEnd) {
        // The last section in memory and in the file grows.
        piece = {old.RawPointer, old.RawSize, BuildResourceSection(tree, old.VirtualAddress)};
        // E.g. size 0x1234 with file alignment 0x200 grows the raw size to 0x1400.
        placed.RawSize = static_cast<std::uint32_t>(AlignUp(size, image.FileAlignment));
        piece.Bytes.resize(placed.RawSize);
    } else {
        // A new section after all others, in memory and in the file.
        headerSize = tableEnd + PeImage::kSectionHeaderSize;
        // The new header must end before the first raw data, and the section count is a 16-bit
        // field.
        if (headerSize > firstRaw || image.Sections.size() >= 0xFFFF) {
            throw ResourceUpdateError("No room for a new section (1)");
        }
        added = true;
        const std::uint64_t virtualAddress = AlignUp(imageEnd, image.SectionAlignment);
        const std::uint64_t rawPointer = AlignUp(fileEnd, image.FileAlignment);
        const std::uint64_t rawSize = AlignUp(size, image.FileAlignment);
        if (virtualAddress + rawSize > kLargestRva || rawPointer + rawSize > kLargestRva) {
            Unplaceable(4);
        }
        placed.VirtualAddress = static_cast<std::uint32_t>(virtualAddress);
        placed.RawPointer = static_cast<std::uint32_t>(rawPointer);
        placed.RawSize = static_cast<std::uint32_t>(rawSize);
        // Inserted at the end of the raw data, removing nothing; zeros pad up to the aligned raw
        // pointer, and any bytes after fileEnd follow the new section.
        piece = {fileEnd, 0, std::vector<std::uint8_t>(rawPointer - fileEnd)};
        const auto section = BuildResourceSection(tree, placed.VirtualAddress);
        piece.Bytes.insert(piece.Bytes.end(), section.begin(), section.end());
        piece.Bytes.resize(rawPointer - fileEnd + rawSize);
    }
    // VirtualSize is the exact built size, not the aligned raw size.
    placed.VirtualSize = static_cast<std::uint32_t>(size);
    if (placed.VirtualAddress + std::uint64_t{placed.RawSize} > kLargestRva) {
        Unplaceable(4);
    }

    HeaderBlock header(file, headerSize);
    const std::uint64_t optional = image.OptionalHeaderOffset;
    if (added) {
        header.PutSection(tableEnd, placed);
        // One more section in the file header's count.
        header.Put16(image.NumberOfSectionsOffset(), image.Sections.size() + 1);
        // Tools that look resources up by section name must not find the abandoned ones.
        PeSection abandoned = old;
        const char name[] = ".rsrcold";
        // Exactly eight characters are copied, with no terminator, filling the whole name field.
        std::copy(name, name + abandoned.Name.size(), abandoned.Name.begin());
        header.PutSection(image.SectionTableOffset +
                              resources.SectionIndex * PeImage::kSectionHeaderSize,
                          abandoned);
    } else {
        header.PutSection(image.SectionTableOffset +
                              resources.SectionIndex * PeImage::kSectionHeaderSize,
                          placed);
    }
    // SizeOfImage never shrinks, and grows to cover the placed section rounded to the section
    // alignment.
    const std::uint64_t sizeOfImage =
        std::max<std::uint64_t>(header.U32(optional + PeImage::kSizeOfImageField),
                                AlignUp(placed.VirtualAddress + size, image.SectionAlignment));
    header.Put32(optional + PeImage::kSizeOfImageField, std::min(sizeOfImage, kLargestRva));
    header.Put32(image.DirectoryOffset(PeImage::kResourceDirectory), placed.VirtualAddress);
    header.Put32(image.DirectoryOffset(PeImage::kResourceDirectory) + 4, size);
    // A certificate table after the moved bytes moves with them (its signature no longer
    // matches a changed file either way).
    const std::uint64_t growth =
        piece.Bytes.size() > piece.Removed ? piece.Bytes.size() - piece.Removed : 0;
    if (image.DirectoryCount > PeImage::kCertificateDirectory && growth != 0) {
        const std::uint64_t at = image.DirectoryOffset(PeImage::kCertificateDirectory);
        const std::uint64_t certificate = header.U32(at);
        // Only a present table starting at or after the piece's replaced range is shifted.
        if (header.U32(at + 4) != 0 && certificate >= piece.At + piece.Removed) {
            header.Put32(at, std::min(certificate + growth, kLargestRva));
        }
    }
    // The header piece replaces as many bytes as it holds and comes first, as PeEdit needs
    // ascending pieces.
    edit.Pieces.push_back({0, header.Size(), header.Take()});
    edit.Pieces.push_back(std::move(piece));
    // The checksum is recomputed only when the old file had a nonzero one.
    if (image.CheckSum != 0) {
        edit.CheckSumAt = optional + PeImage::kCheckSumField;
    }
    return edit;
}

} // namespace carvelle
