/*
 * Reads the headers of a PE executable into a PeImage and locates its resource data. ReadPeImage
 * follows the DOS header's pointer to the PE signature, then reads the file header, the PE32 or
 * PE32+ optional header and the section table. ReadResourceSection takes the resource directory
 * entry from that image and reads the bytes of the section that holds it. Malformed headers raise
 * ResourceUpdateError, and data running past the end of the file raises EFileError.
 */
#include "pe_image.h"

#include "common/error_report.h"
#include "graphics/byte_view.h"
#include "resource_error.h"

#include <algorithm>

namespace carvelle {

namespace {

// The DOS header field at this offset holds the file offset of the PE signature.
constexpr std::uint64_t kHeaderOffsetField = 60;
constexpr std::size_t kFileHeaderSize = 20;
constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;
constexpr std::uint16_t kPe32OptionalSize = 224;
constexpr std::uint16_t kPe32PlusOptionalSize = 240;

// Reads a header block; a file that ends inside it is not the kind of file wanted.
std::vector<std::uint8_t> ReadHeader(TFile& file, std::uint64_t at, std::size_t size,
                                     const char* refusal) {
    // Subtracting keeps at + size from overflowing. A block outside the file is refused with the
    // caller's text, not with EFileError.
    if (at > file.Size() || size > file.Size() - at) {
        throw ResourceUpdateError(refusal);
    }
    file.Seek(at);
    return file.ReadBlock(size);
}

} // namespace

std::uint64_t PeImage::DirectoryOffset(std::uint32_t index) const {
    // Data directories start 96 bytes into a PE32 optional header and 112 bytes into a PE32+ one,
    // 8 bytes each. Index 2 in PE32+ is at OptionalHeaderOffset + 128.
    return OptionalHeaderOffset + (Plus ? 112 : 96) + 8ull * index;
}

PeImage ReadPeImage(TFile& file) {
    PeImage image;
    image.FileSize = file.Size();
    const auto dos = ReadHeader(file, 0, 2, "File isn't an EXE file (1)");
    if (dos[0] != 'M' || dos[1] != 'Z') {
        throw ResourceUpdateError("File isn't an EXE file (1)");
    }
    const auto offsetField = ReadHeader(file, kHeaderOffsetField, 4, "File isn't a PE file (1)");
    const std::uint32_t headerOffset = ByteView(offsetField).U32(0);
    if (headerOffset == 0) {
        throw ResourceUpdateError("File isn't a PE file (1)");
    }
    const auto signature = ReadHeader(file, headerOffset, 4, "File isn't a PE file (2)");
    if (signature != std::vector<std::uint8_t>{'P', 'E', 0, 0}) {
        throw ResourceUpdateError("File isn't a PE file (2)");
    }
    // The file header follows the 4-byte signature; 4ull keeps the sum 64-bit.
    image.FileHeaderOffset = headerOffset + 4ull;
    const auto fileHeader =
        ReadHeader(file, image.FileHeaderOffset, kFileHeaderSize, "File isn't a PE file (3)");
    const ByteView header(fileHeader);
    // The optional-header size at offset 16 is accepted only at the two values that hold all 16
    // directories.
    const std::uint16_t optionalSize = header.U16(16);
    if (optionalSize != kPe32OptionalSize && optionalSize != kPe32PlusOptionalSize) {
        throw ResourceUpdateError("File isn't a PE file (3)");
    }
    image.OptionalHeaderOffset = image.FileHeaderOffset + kFileHeaderSize;
    const auto optional =
        ReadHeader(file, image.OptionalHeaderOffset, optionalSize, "File isn't a PE file (4)");
    const ByteView opt(optional);
    const std::uint16_t magic = opt.U16(0);
    image.Plus = magic == kPe32PlusMagic;
    // The magic must match the size: 0x10B with 224 bytes or 0x20B with 240.
    if (!(magic == kPe32Magic && optionalSize == kPe32OptionalSize) &&
        !(image.Plus && optionalSize == kPe32PlusOptionalSize)) {
        throw ResourceUpdateError("File isn't a PE file (4)");
    }
    image.SectionAlignment = opt.U32(PeImage::kSectionAlignmentField);
    image.FileAlignment = opt.U32(PeImage::kFileAlignmentField);
    image.SizeOfHeaders = opt.U32(PeImage::kSizeOfHeadersField);
    image.CheckSum = opt.U32(PeImage::kCheckSumField);
    // The optional header has room for 16 directories; a larger count names no more of them.
    image.DirectoryCount = std::min<std::uint32_t>(opt.U32(image.Plus ? 108 : 92), 16);

    image.SectionTableOffset = image.OptionalHeaderOffset + optionalSize;
    const std::uint16_t sectionCount = header.U16(2);
    file.Seek(image.SectionTableOffset);
    // A section table that runs past the end of the file makes ReadBlock throw EFileError, not
    // ResourceUpdateError.
    const auto table = file.ReadBlock(sectionCount * PeImage::kSectionHeaderSize);
    const ByteView sections(table);
    image.Sections.resize(sectionCount);
    for (std::size_t i = 0; i < sectionCount; ++i) {
        const std::size_t at = i * PeImage::kSectionHeaderSize;
        PeSection& section = image.Sections[i];
        for (std::size_t k = 0; k < section.Name.size(); ++k) {
            section.Name[k] = sections.U8(at + k);
        }
        section.VirtualSize = sections.U32(at + 8);
        section.VirtualAddress = sections.U32(at + 12);
        section.RawSize = sections.U32(at + 16);
        section.RawPointer = sections.U32(at + 20);
        section.Characteristics = sections.U32(at + 36);
    }
    return image;
}

ResourceSection ReadResourceSection(TFile& file, const PeImage& image) {
    ResourceSection resources;
    // If the directory count does not reach the resource slot, there are no resources, the same
    // refusal as for a zero entry.
    if (image.DirectoryCount > PeImage::kResourceDirectory) {
        const auto entry = ReadHeader(file, image.DirectoryOffset(PeImage::kResourceDirectory), 8,
                                      "No resources (1)");
        resources.DirectoryRva = ByteView(entry).U32(0);
        resources.DirectorySize = ByteView(entry).U32(4);
    }
    if (resources.DirectoryRva == 0 || resources.DirectorySize == 0) {
        throw ResourceUpdateError("No resources (1)");
    }
    for (std::size_t i = 0; i < image.Sections.size(); ++i) {
        const PeSection& section = image.Sections[i];
        // A section holds the directory when its RVA lies in [VirtualAddress, VirtualAddress +
        // RawSize). Sections with no raw data are skipped, and the first match wins.
        if (section.RawSize == 0 || resources.DirectoryRva < section.VirtualAddress ||
            resources.DirectoryRva - section.VirtualAddress >= section.RawSize) {
            continue;
        }
        const std::uint32_t skip = resources.DirectoryRva - section.VirtualAddress;
        resources.FileOffset = static_cast<std::uint64_t>(section.RawPointer) + skip;
        resources.Rva = resources.DirectoryRva;
        resources.SectionIndex = i;
        if (resources.FileOffset > file.Size()) {
            throw EFileError(cause::EndOfFile);
        }
        file.Seek(resources.FileOffset);
        // The bytes run from the directory to the end of the section's raw data, not just
        // DirectorySize. VirtualAddress 0x3000, RawSize 0x2000 and RVA 0x3400 give skip 0x400 and
        // 0x1C00 bytes.
        resources.Bytes = file.ReadBlock(section.RawSize - skip);
        return resources;
    }
    // No section's raw data covers the directory RVA.
    throw ResourceUpdateError("No resources (2)");
}

} // namespace carvelle
