// The version block of the Linux player: found in its own ELF section and stamped in place.
#include "executable/elf_section.h"
#include "executable/resource_error.h"
#include "executable/version_block.h"
#include "executable/version_placeholder.h"
#include "executable/version_strings.h"
#include "test_support.h"

#include <array>

namespace carvelle {
namespace {

namespace fs = std::filesystem;

// Writes value as width little-endian bytes starting at at.
void Put(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// A little-endian ELF file laid out by hand from the format's tables: the 64-byte (or
// 52-byte) header, the section names, the version block, then the section headers (null,
// names, version).
std::vector<std::uint8_t> HandMadeElf(bool wide, const std::vector<std::uint8_t>& block) {
    // Name offsets in this table are 1 for ".shstrtab" and 11 for ".carvelle_version"; the
    // explicit length keeps the embedded zeros.
    const std::string names = std::string("\0.shstrtab\0.carvelle_version\0", 29);
    const std::size_t header = wide ? 64 : 52;
    const std::size_t entry = wide ? 64 : 40;
    const std::size_t namesAt = header;
    // 64 + 29 + 3 gives 96 for ELF64 and 52 + 29 + 3 gives 84 for ELF32, both multiples of 4.
    const std::size_t blockAt = namesAt + names.size() + 3; // 4-byte aligned
    // Rounded up to a multiple of 8 for the section header table.
    const std::size_t tableAt = (blockAt + block.size() + 7) / 8 * 8;
    std::vector<std::uint8_t> bytes(tableAt + 3 * entry, 0);
    bytes[0] = 0x7F;
    bytes[1] = 'E';
    bytes[2] = 'L';
    bytes[3] = 'F';
    bytes[4] = wide ? 2 : 1;                           // class
    bytes[5] = 1;                                      // little-endian
    bytes[6] = 1;                                      // version
    Put(bytes, wide ? 40 : 32, tableAt, wide ? 8 : 4); // e_shoff
    Put(bytes, wide ? 58 : 46, entry, 2);              // e_shentsize
    Put(bytes, wide ? 60 : 48, 3, 2);                  // e_shnum
    Put(bytes, wide ? 62 : 50, 1, 2);                  // e_shstrndx
    std::copy(names.begin(), names.end(), bytes.begin() + static_cast<std::ptrdiff_t>(namesAt));
    std::copy(block.begin(), block.end(), bytes.begin() + static_cast<std::ptrdiff_t>(blockAt));
    const auto section = [&](std::size_t index, std::size_t name, std::size_t offset,
                             std::size_t size) {
        const std::size_t at = tableAt + index * entry;
        Put(bytes, at, name, 4);
        // The offset and size fields sit at 24 and 32 in ELF64 section headers, and at 16 and 20
        // in ELF32.
        Put(bytes, at + 4, 1, 4); // PROGBITS; the search reads only names and ranges
        Put(bytes, at + (wide ? 24 : 16), offset, wide ? 8 : 4);
        Put(bytes, at + (wide ? 32 : 20), size, wide ? 8 : 4);
    };
    // Section 0 stays all zero as the null section.
    section(1, 1, namesAt, names.size());
    section(2, 11, blockAt, block.size());
    return bytes;
}

std::vector<std::uint8_t> Block() {
    // Built at compile time: a version block for version 1.2.3 with its placeholder texts.
    constexpr auto blob = version_placeholder::Build("1.2.3");
    return {blob.Bytes.begin(), blob.Bytes.begin() + static_cast<std::ptrdiff_t>(blob.Size)};
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    test::WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

TEST(ElfVersionTest, BothClassesAreStampedInPlaceAndReadBack) {
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "ELF64" : "ELF32");
        test::TempDir dir;
        const fs::path file = dir.Path() / "autorun.exe";
        const std::vector<std::uint8_t> original = HandMadeElf(wide, Block());
        WriteBytes(file, original);

        VersionStrings texts;
        ASSERT_TRUE(ReadVersionStrings(file, texts));
        // The unstamped block answers its built-in texts.
        EXPECT_EQ(texts.FileDescription, "Carvelle menu player");
        EXPECT_EQ(texts.CompanyName, "Carvelle");
        EXPECT_EQ(texts.LegalCopyright, "");

        const std::string hundred(100, 'h');
        // The description is 103 characters, three past the stamped length, so it reads back as
        // the first 100.
        UpdateVersionStrings(file, "ACME", hundred + "cut", "(c) Caf\xE9");
        ASSERT_TRUE(ReadVersionStrings(file, texts));
        EXPECT_EQ(texts.FileDescription, hundred);
        EXPECT_EQ(texts.CompanyName, "ACME");
        // The Windows-1252 byte survives unchanged.
        EXPECT_EQ(texts.LegalCopyright, "(c) Caf\xE9");
        EXPECT_EQ(texts.FileVersion, "1.2.3") << "the build's version survives the stamping";
        EXPECT_EQ(ReadFileVersion(file), "1.2.3");
        const std::string stamped = test::ReadFile(file);
        ASSERT_EQ(stamped.size(), original.size());
        // Only the block changed: the headers and names are as they were.
        EXPECT_EQ(stamped.substr(0, 80), std::string(original.begin(), original.begin() + 80));
    }
}

TEST(ElfVersionTest, DamagedHeadersFindNoSection) {
    const std::vector<std::uint8_t> good = HandMadeElf(true, Block());
    // Three 64-byte section headers end the file, so the table starts this far from its end.
    const std::size_t tableAt = good.size() - 3 * 64;
    struct Case {
        const char* name;
        std::size_t at;
        std::uint64_t value;
        int width;
    };
    // Each case breaks one field of a good ELF64 file; fields inside the table are addressed from
    // tableAt, at 64 bytes per section header.
    const Case cases[] = {
        {"big-endian", 5, 2, 1},
        {"unknown class", 4, 3, 1},
        {"table past the end", 40, good.size(), 8},
        {"names index past the count", 62, 3, 2},
        {"entry too small", 58, 8, 2},
        {"names past the end", tableAt + 64 + 24, good.size() - 4, 8},
        {"block past the end", tableAt + 128 + 32, 1u << 20, 8},
        {"name offset past the names", tableAt + 128, 500, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = good;
        Put(bytes, c.at, c.value, c.width);
        MemoryStream stream(bytes);
        TFile file(stream);
        // Every damage must make both the search and the read fail rather than read out of range.
        EXPECT_FALSE(FindElfSection(file, kVersionSectionName));
        VersionStrings texts;
        EXPECT_FALSE(ReadVersionStrings(file, texts));
    }
    // Files cut short: inside the ident, inside the header, and one byte short of the table's end.
    for (std::size_t size : {std::size_t{3}, std::size_t{40}, good.size() - 1}) {
        SCOPED_TRACE(size);
        MemoryStream stream({good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size)});
        TFile file(stream);
        EXPECT_FALSE(FindElfSection(file, kVersionSectionName));
    }
}

TEST(ElfVersionTest, ElfWithoutTheSectionIsRefusedAndLeftAsItWas) {
    test::TempDir dir;
    const fs::path file = dir.Path() / "tool";
    std::vector<std::uint8_t> bytes = HandMadeElf(true, Block());
    const std::size_t namesAt = 64;
    // The renamed section no longer matches the name sought, so the file has no version section.
    bytes[namesAt + 11] = 'X'; // ".Xarvelle_version"
    WriteBytes(file, bytes);
    try {
        UpdateVersionStrings(file, "a", "b", "c");
        ADD_FAILURE() << "stamped";
    } catch (const ResourceUpdateError& e) {
        EXPECT_STREQ(e.what(), "Resource update error: No resources (1)");
    }
    // The refused file keeps every byte.
    EXPECT_EQ(test::ReadFile(file), std::string(bytes.begin(), bytes.end()));
}

TEST(ElfVersionTest, PlaceholderTextsAreExactlyAHundredCharacters) {
    const std::vector<std::uint8_t> block = Block();
    for (const std::string_view key : {"CompanyName", "FileDescription", "LegalCopyright"}) {
        const std::array<std::string_view, 4> path{"VS_VERSION_INFO", "StringFileInfo", "040904E4",
                                                   key};
        // Looked up under the path VS_VERSION_INFO, StringFileInfo, 040904E4, then the key.
        const auto found = FindVersionNode(block, path);
        ASSERT_TRUE(found) << key;
        EXPECT_EQ(found->Characters, kStampedTextLength) << key;
    }
    // The root node's length is the whole block.
    EXPECT_EQ(block[0] | block[1] << 8, static_cast<int>(block.size()));
}

} // namespace
} // namespace carvelle
