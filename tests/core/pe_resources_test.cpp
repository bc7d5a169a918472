// The PE reader and the resource lookup, on real executables and on damaged copies of one.
#include "executable/file_class.h"
#include "executable/pe_image.h"
#include "executable/resource_directory.h"
#include "executable/resource_error.h"
#include "test_support.h"

#include <cstring>

namespace carvelle {
namespace {

using test::ReadFile;

// Loads a PE fixture under CARVELLE_FIXTURES as raw bytes, for reading or damaging.
std::vector<std::uint8_t> Fixture(const std::string& name) {
    const std::string text = ReadFile(std::string(CARVELLE_FIXTURES) + "/pe/" + name);
    return {text.begin(), text.end()};
}

// Writes value little-endian at offset at; the caller keeps at + 3 inside the vector.
void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// Writes value little-endian at offset at; the caller keeps at + 1 inside the vector.
void Put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// The message FindResourceData raises for the version resource, or "found <pos> <size>".
std::string LookUpVersion(std::vector<std::uint8_t> bytes,
                          const ResourceKey& type = ResourceKey::Number(kVersionResource),
                          const ResourceKey& name = ResourceKey::Number(1)) {
    MemoryStream stream(std::move(bytes));
    TFile file(stream);
    // Both failure kinds come back as text, ResourceUpdateError's as is and EFileError's after
    // "file error: ", so tests compare one string whatever the outcome.
    try {
        const auto found = FindResourceData(file, type, name);
        return "found " + std::to_string(found.Position) + " " + std::to_string(found.Size);
    } catch (const ResourceUpdateError& error) {
        return error.what();
    } catch (const EFileError& error) {
        return std::string("file error: ") + error.what();
    }
}

TEST(PeResources, ReadsTheHeadersOfBothWidths) {
    for (const char* name : {"version32.exe", "version64.exe"}) {
        SCOPED_TRACE(name);
        MemoryStream stream(Fixture(name));
        TFile file(stream);
        const PeImage image = ReadPeImage(file);
        // Only the 64-bit fixture sets Plus. It also has 11 sections against 10, while both share
        // 0x200 file alignment and 0x1000 section alignment.
        EXPECT_EQ(image.Plus, std::string(name) == "version64.exe");
        EXPECT_EQ(image.FileAlignment, 0x200u);
        EXPECT_EQ(image.SectionAlignment, 0x1000u);
        ASSERT_EQ(image.Sections.size(), image.Plus ? 11u : 10u);
        const ResourceSection resources = ReadResourceSection(file, image);
        // The six bytes compared include the terminating zero, so a name merely starting with
        // .rsrc fails. The resource offset must equal that section's raw data pointer.
        EXPECT_EQ(std::memcmp(image.Sections[resources.SectionIndex].Name.data(), ".rsrc", 6), 0);
        EXPECT_EQ(resources.FileOffset, image.Sections[resources.SectionIndex].RawPointer);
    }
}

TEST(PeResources, FindsResourcesByNumberAndByName) {
    // Positions from the fixture's resource table: section at file 0x3600, RVA 0xA000.
    EXPECT_EQ(LookUpVersion(Fixture("version32.exe")),
              "found " + std::to_string(0x3600 + 0xD4B0 - 0xA000) + " 1200");
    EXPECT_EQ(LookUpVersion(Fixture("version32.exe"), ResourceKey::Number(kIconGroupResource),
                            ResourceKey::Text("mainicon")),
              "found " + std::to_string(0x3600 + 0xD470 - 0xA000) + " 62");
    EXPECT_EQ(LookUpVersion(Fixture("version32.exe"), ResourceKey::Number(kIconResource),
                            ResourceKey::Number(3)),
              "found " + std::to_string(0x3600 + 0xAB60 - 0xA000) + " 9640");
    // For the 64-bit file, only success is checked, not the position.
    EXPECT_NE(LookUpVersion(Fixture("version64.exe")).find("found"), std::string::npos);
}

TEST(PeResources, RefusesDamagedFilesWithTheirMessage) {
    // Offsets in version32.exe: PE header 0x80, optional header 0x98, resource directory entry
    // 0x108, resources at 0x3600 (type 16 entry 0x3620, its directory 0x36E8, the language
    // directory 0x3700, the data entry 0x3780).
    struct Case {
        const char* what;
        void (*damage)(std::vector<std::uint8_t>&);
        const char* message;
    };
    // The cases run from the DOS header through the PE and optional headers to the resource tree
    // and data entry, and each expects its own message. Setting the data size to 0xFFFFFFFF must
    // count as past the section, even though position plus size wraps.
    const Case cases[] = {
        {"no MZ", [](auto& b) { b[0] = 'X'; }, "File isn't an EXE file (1)"},
        {"too short for MZ", [](auto& b) { b.resize(1); }, "File isn't an EXE file (1)"},
        {"no header offset", [](auto& b) { Put32(b, 0x3C, 0); }, "File isn't a PE file (1)"},
        {"ends before the header offset", [](auto& b) { b.resize(0x3E); },
         "File isn't a PE file (1)"},
        {"header offset past the end", [](auto& b) { Put32(b, 0x3C, 0xFFFFFFF0); },
         "File isn't a PE file (2)"},
        {"bad signature", [](auto& b) { b[0x81] = 'X'; }, "File isn't a PE file (2)"},
        {"odd optional header size", [](auto& b) { Put16(b, 0x84 + 16, 200); },
         "File isn't a PE file (3)"},
        {"PE32+ magic with a PE32 header", [](auto& b) { Put16(b, 0x98, 0x20B); },
         "File isn't a PE file (4)"},
        {"no resource directory", [](auto& b) { Put32(b, 0x10C, 0); }, "No resources (1)"},
        {"fewer than three directories", [](auto& b) { Put32(b, 0x98 + 92, 2); },
         "No resources (1)"},
        {"resources in no section", [](auto& b) { Put32(b, 0x108, 0x70000); }, "No resources (2)"},
        {"no version type", [](auto& b) { Put32(b, 0x3620, 17); }, "Can't find resource (1)"},
        {"version type leads to data", [](auto& b) { Put32(b, 0x3624, 0x180); },
         "Can't find resource (1)"},
        {"no version 1", [](auto& b) { Put32(b, 0x36F8, 2); }, "Can't find resource (2)"},
        {"language leads to a directory", [](auto& b) { Put32(b, 0x3714, 0x80000000); },
         "Can't find resource (3)."},
        {"data below the section", [](auto& b) { Put32(b, 0x3780, 0x9000); },
         "Invalid resource (1)"},
        {"data past the section", [](auto& b) { Put32(b, 0x3784, 0x4000); },
         "Invalid resource (2)"},
        {"data size wraps", [](auto& b) { Put32(b, 0x3784, 0xFFFFFFFF); }, "Invalid resource (2)"},
        {"data entry outside the section", [](auto& b) { Put32(b, 0x3714, 0x7FFFFFF0); },
         "Invalid resource directory (1)"},
        {"directory past the section", [](auto& b) { Put32(b, 0x3624, 0x80FFFFF0); },
         "Invalid resource directory (1)"},
        {"entry count past the section", [](auto& b) { Put16(b, 0x360E, 0xFFFF); },
         "Invalid resource directory (1)"},
        {"section table past the end", [](auto& b) { Put16(b, 0x86, 0xFFFF); },
         "file error: Reached the end of the file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages a fresh copy, so one case's change never carries into the next.
        auto bytes = Fixture("version32.exe");
        c.damage(bytes);
        const std::string message = c.message;
        // Messages starting with "file error" come from EFileError. All others must carry the
        // "Resource update error: " prefix of ResourceUpdateError's text.
        EXPECT_EQ(LookUpVersion(bytes), message.starts_with("file error")
                                            ? message
                                            : "Resource update error: " + message);
    }
}

TEST(PeResources, RefusesFilesThatAreNotWholeExecutables) {
    // not-pe.exe is refused at the first header check, before any PE fields are read.
    EXPECT_EQ(LookUpVersion(Fixture("not-pe.exe")),
              "Resource update error: File isn't an EXE file (1)");
    // Valid headers, but the resource section lies past the end of the file.
    EXPECT_EQ(LookUpVersion(Fixture("truncated32.exe")),
              "file error: Reached the end of the file.");
}

} // namespace
} // namespace carvelle
