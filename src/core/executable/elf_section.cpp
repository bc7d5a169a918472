/*
 * Finds a named section in a little-endian ELF file and returns its file range. FindElfSection
 * reads the file header and picks the 32- or 64-bit field layout from the class byte. It then
 * reads the whole section header table and the section-name table and scans the entries for the
 * first exact name match. Every offset and size taken from the file passes Fits before it is used
 * to seek or read.
 */
#include "elf_section.h"

#include <array>
#include <vector>

namespace carvelle {

namespace {

// Builds the value little-endian, starting from the highest byte: 34 12 with width 2 gives 0x1234.
std::uint64_t Little(const std::uint8_t* bytes, int width) {
    std::uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = value << 8 | bytes[i];
    }
    return value;
}

// The fields of the file and section headers that the search reads, by ELF class.
struct Layout {
    int word;           // 4 or 8
    std::size_t header; // size of the file header
    std::size_t shoff, shentsize, shnum, shstrndx;
    std::size_t nameAt, offsetAt, sizeAt; // inside a section header
};

constexpr Layout kElf32{4, 52, 32, 46, 48, 50, 0, 16, 20};
constexpr Layout kElf64{8, 64, 40, 58, 60, 62, 0, 24, 32};

bool Fits(std::uint64_t offset, std::uint64_t size, std::uint64_t fileSize) {
    // Subtracting instead of adding keeps offset + size from overflowing.
    return offset <= fileSize && size <= fileSize - offset;
}

} // namespace

bool IsElfFile(TFile& file) {
    std::array<std::uint8_t, 4> magic{};
    file.Seek(0);
    return file.Read(magic.data(), magic.size()) == magic.size() && magic[0] == 0x7F &&
           magic[1] == 'E' && magic[2] == 'L' && magic[3] == 'F';
}

std::optional<ElfSection> FindElfSection(TFile& file, std::string_view name) {
    const std::uint64_t fileSize = file.Size();
    std::array<std::uint8_t, 64> header{};
    file.Seek(0);
    // Fewer than 52 bytes cannot hold even a 32-bit header, and the unread tail of the array stays
    // zero. Byte 5 must be 1, meaning little-endian.
    if (file.Read(header.data(), header.size()) < kElf32.header || !IsElfFile(file) ||
        header[5] != 1 /* little-endian */) {
        return std::nullopt;
    }
    const Layout& layout = header[4] == 2 ? kElf64 : kElf32;
    // Byte 4 is the class: 1 for 32-bit, 2 for 64-bit. Any other value was given the 32-bit layout
    // above and is refused here.
    if ((header[4] != 1 && header[4] != 2) || fileSize < layout.header) {
        return std::nullopt;
    }
    const std::uint64_t shoff = Little(&header[layout.shoff], layout.word);
    const std::uint64_t entrySize = Little(&header[layout.shentsize], 2);
    const std::uint64_t count = Little(&header[layout.shnum], 2);
    const std::uint64_t namesIndex = Little(&header[layout.shstrndx], 2);
    // Each entry must reach its size field, which also makes entrySize nonzero for the division.
    // Comparing count with fileSize / entrySize before multiplying keeps count * entrySize from
    // overflowing.
    if (entrySize < layout.sizeAt + layout.word || namesIndex >= count ||
        count > fileSize / entrySize || !Fits(shoff, count * entrySize, fileSize)) {
        return std::nullopt;
    }
    file.Seek(shoff);
    const std::vector<std::uint8_t> table = file.ReadBlock(count * entrySize);
    const auto field = [&](std::uint64_t index, std::size_t at, int width) {
        return Little(&table[index * entrySize + at], width);
    };
    const std::uint64_t namesOffset = field(namesIndex, layout.offsetAt, layout.word);
    const std::uint64_t namesSize = field(namesIndex, layout.sizeAt, layout.word);
    // The name table is capped at 16 MiB so a damaged size cannot force a huge read.
    if (!Fits(namesOffset, namesSize, fileSize) || namesSize > (1u << 24)) {
        return std::nullopt;
    }
    file.Seek(namesOffset);
    const std::vector<std::uint8_t> names = file.ReadBlock(namesSize);
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t nameAt = field(i, layout.nameAt, 4);
        // The name's bytes plus a zero terminator must lie inside the table. The 17-character
        // ".carvelle_version" needs 18 bytes from nameAt, so a longer name with that prefix does
        // not match.
        if (nameAt >= names.size() || names.size() - nameAt <= name.size() ||
            std::string_view(reinterpret_cast<const char*>(&names[nameAt]), name.size()) != name ||
            names[nameAt + name.size()] != 0) {
            continue;
        }
        const ElfSection section{field(i, layout.offsetAt, layout.word),
                                 field(i, layout.sizeAt, layout.word)};
        // Only the first section with the name counts; if its range lies outside the file, the
        // search ends with nullopt.
        if (!Fits(section.Offset, section.Size, fileSize)) {
            return std::nullopt;
        }
        return section;
    }
    return std::nullopt;
}

} // namespace carvelle
