#pragma once

#include "file_class.h"

#include <array>
#include <cstdint>
#include <vector>

namespace carvelle {

struct PeSection {
    std::array<std::uint8_t, 8> Name{};
    std::uint32_t VirtualSize = 0;
    std::uint32_t VirtualAddress = 0;
    std::uint32_t RawSize = 0;
    std::uint32_t RawPointer = 0;
    std::uint32_t Characteristics = 0;
};

// The headers of a PE32 or PE32+ executable, as far as the stamping needs them.
struct PeImage {
    // Field offsets inside the optional header; the same for PE32 and PE32+.
    static constexpr std::uint64_t kSectionAlignmentField = 32;
    static constexpr std::uint64_t kFileAlignmentField = 36;
    static constexpr std::uint64_t kSizeOfImageField = 56;
    static constexpr std::uint64_t kSizeOfHeadersField = 60;
    static constexpr std::uint64_t kCheckSumField = 64;
    static constexpr std::uint64_t kSectionHeaderSize = 40;
    static constexpr std::uint32_t kResourceDirectory = 2;
    static constexpr std::uint32_t kCertificateDirectory = 4;

    bool Plus = false;
    std::uint64_t FileSize = 0;
    std::uint64_t FileHeaderOffset = 0; // after "PE\0\0"
    std::uint64_t OptionalHeaderOffset = 0;
    std::uint64_t SectionTableOffset = 0;
    std::uint32_t SectionAlignment = 0;
    std::uint32_t FileAlignment = 0;
    std::uint32_t SizeOfHeaders = 0;
    std::uint32_t CheckSum = 0;
    std::uint32_t DirectoryCount = 0;
    std::vector<PeSection> Sections;

    // Where data directory `index` is stored in the file.
    std::uint64_t DirectoryOffset(std::uint32_t index) const;
    std::uint64_t NumberOfSectionsOffset() const { return FileHeaderOffset + 2; }
};

// Reads and checks the headers; raises ResourceUpdateError ("File isn't an EXE file (1)",
// "File isn't a PE file (1)" to "(4)") or EFileError when the file ends too early.
PeImage ReadPeImage(TFile& file);

// The resource data of an executable: the bytes from the resource directory to the end of the
// raw data of the section holding it.
struct ResourceSection {
    std::uint64_t FileOffset = 0;
    std::uint32_t Rva = 0;
    std::size_t SectionIndex = 0;
    std::uint32_t DirectoryRva = 0;
    std::uint32_t DirectorySize = 0;
    std::vector<std::uint8_t> Bytes;
};

// "No resources (1)" without a resource directory, "No resources (2)" when no section with raw
// data holds it.
ResourceSection ReadResourceSection(TFile& file, const PeImage& image);

} // namespace carvelle
