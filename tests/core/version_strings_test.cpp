// Reading and stamping the version texts of real executables.
#include "common/safe_file.h"
#include "executable/pe_writer.h"
#include "executable/resource_error.h"
#include "executable/version_strings.h"
#include "test_support.h"

#include <filesystem>

namespace carvelle {
namespace {

namespace fs = std::filesystem;

const std::string kPe32 = "version32.exe";
const std::string kPe64 = "version64.exe";

// Fixtures live under the folder given by the CARVELLE_FIXTURES macro, in its pe subfolder.
fs::path FixturePath(const std::string& name) {
    return fs::path(CARVELLE_FIXTURES) / "pe" / name;
}

std::vector<std::uint8_t> Bytes(const fs::path& path) {
    const std::string text = test::ReadFile(path);
    return {text.begin(), text.end()};
}

// Little-endian 32-bit read. The top byte is cast before shifting because a byte of 0x80 or more
// shifted 24 places in int would overflow.
std::uint32_t U32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// The checksum field of the fixtures: PE header at 0x80, optional header 24 bytes later.
constexpr std::size_t kCheckSumAt = 0x80 + 24 + 64;

// Recomputes the checksum over the whole image. PeCheckSum is told where the stored field lies,
// that is 0x80 + 24 + 64 = 216 (0xD8).
std::uint32_t CheckSumOf(const std::vector<std::uint8_t>& bytes) {
    PeCheckSum sum(kCheckSumAt);
    sum.Add(bytes);
    return sum.Value();
}

// The bytes of the three values inside the version block (at file 0x6AB0 in version32.exe);
// the terminators after them stay.
struct ValueRange {
    // Offset from the start of the version block.
    std::size_t Start;
    // Length in bytes, two per UTF-16 character.
    std::size_t Size;
};
// Example: with versionAt 0x6AB0, CompanyName spans 0x6B68 up to, but not including, 0x6C30, since
// 0x6B68 + 200 = 0x6C30.
bool InsideValue(std::size_t at, std::size_t versionAt) {
    // CompanyName, FileDescription and LegalCopyright: 100 UTF-16 characters each.
    const ValueRange values[] = {{0xB8, 200}, {0x1AC, 200}, {0x2FC, 200}};
    for (const auto& v : values) {
        if (at >= versionAt + v.Start && at < versionAt + v.Start + v.Size) {
            return true;
        }
    }
    return false;
}

class VersionStringsTest : public ::testing::Test {
protected:
    test::TempDir dir;

    fs::path Copy(const std::string& name) {
        const fs::path target = dir.Path() / "autorun.exe";
        fs::copy_file(FixturePath(name), target, fs::copy_options::overwrite_existing);
        fs::permissions(target, fs::perms::owner_all);
        return target;
    }
};

TEST_F(VersionStringsTest, ReadsTheTrimmedTextsOfBothWidths) {
    for (const auto& name : {kPe32, kPe64}) {
        SCOPED_TRACE(name);
        VersionStrings strings;
        ASSERT_TRUE(ReadVersionStrings(FixturePath(name), strings));
        EXPECT_EQ(strings.FileDescription, "Fixture application for version-resource tests");
        EXPECT_EQ(strings.CompanyName, "Fixture Company Ltd");
        EXPECT_EQ(strings.LegalCopyright, "Copyright \xA9 2024 Fixture Company Ltd");
    }
}

TEST_F(VersionStringsTest, FilesWithoutVersionInformationGiveFalse) {
    test::WriteFile(dir.Path() / "empty.exe", "");
    for (const fs::path& path :
         {FixturePath("not-pe.exe"), FixturePath("truncated32.exe"), dir.Path() / "missing.exe",
          dir.Path() / "empty.exe", dir.Path()}) {
        SCOPED_TRACE(path);
        // The fields are filled with "old" so the test shows that a failed read clears them, not
        // just leaves them alone.
        VersionStrings strings{"old", "old", "old", "old"};
        EXPECT_FALSE(ReadVersionStrings(path, strings));
        EXPECT_EQ(strings.CompanyName, "");
    }
    // A version block whose root is not VS_VERSION_INFO is no version information.
    auto bytes = Bytes(FixturePath(kPe32));
    // Offset 6 is where the root's key text starts, after its three 16-bit header fields; its
    // first character is replaced.
    bytes[0x6AB0 + 6] = 'X';
    MemoryStream stream(bytes);
    // Reads from memory, so the mutated bytes are never written to disk.
    TFile file(stream);
    VersionStrings strings;
    EXPECT_FALSE(ReadVersionStrings(file, strings));
}

TEST_F(VersionStringsTest, TextsMissingFromTheTableStayEmpty) {
    auto bytes = Bytes(FixturePath(kPe32));
    // "040904E4" becomes "040904E5": the block is there, the table is not.
    bytes[0x6AB0 + 0x80 + 6 + 14] = '5';
    MemoryStream stream(bytes);
    TFile file(stream);
    VersionStrings strings{"x", "x", "x", "x"};
    ASSERT_TRUE(ReadVersionStrings(file, strings));
    EXPECT_EQ(strings.FileDescription, "");
    EXPECT_EQ(strings.CompanyName, "");
    EXPECT_EQ(strings.LegalCopyright, "");
    EXPECT_EQ(strings.FileVersion, "");
}

TEST_F(VersionStringsTest, StampingChangesOnlyTheTextsAndTheChecksum) {
    for (const auto& name : {kPe32, kPe64}) {
        SCOPED_TRACE(name);
        const fs::path exe = Copy(name);
        const auto before = Bytes(exe);
        ASSERT_EQ(U32(before, kCheckSumAt), CheckSumOf(before)) << "the fixture's own checksum";
        const std::string full(100, 'W');
        UpdateVersionStrings(exe, "Caf\xE9 \x80 Ltd", full, std::string(120, 'L'));

        VersionStrings strings;
        ASSERT_TRUE(ReadVersionStrings(exe, strings));
        EXPECT_EQ(strings.CompanyName, "Caf\xE9 \x80 Ltd");
        EXPECT_EQ(strings.FileDescription, full);
        EXPECT_EQ(strings.LegalCopyright, std::string(100, 'L')) << "cut to the old length";

        const auto after = Bytes(exe);
        // The texts are written in place, so the file keeps its size.
        ASSERT_EQ(after.size(), before.size());
        EXPECT_EQ(U32(after, kCheckSumAt), CheckSumOf(after));
        // The PE32+ fixture's section table is 40 bytes longer: its version block moves too.
        const std::size_t versionAt = name == kPe32 ? 0x6AB0 : 0x6AB0 + 0x3800 - 0x3600;
        // Every changed byte must lie inside one of the three values or inside the four checksum
        // bytes.
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (after[i] != before[i]) {
                EXPECT_TRUE(InsideValue(i, versionAt) || (i >= kCheckSumAt && i < kCheckSumAt + 4))
                    << "byte " << i << " changed";
            }
        }
        // "é" and "€" as UTF-16, the rest of the old text overwritten with spaces.
        const std::size_t company = versionAt + 0xB8;
        // "Café" puts é at character 3, which is byte 6. The € is character 5, so its two bytes
        // sit at 10 and 11, low byte 0xAC first.
        EXPECT_EQ(after[company + 6], 0xE9);
        EXPECT_EQ(after[company + 10], 0xAC);
        EXPECT_EQ(after[company + 11], 0x20);
        // Character 99, the last of the slot, is padding, since the new company text is far
        // shorter than 100 characters.
        EXPECT_EQ(after[company + 99 * 2], ' ');
        EXPECT_EQ(after[company + 100 * 2], 0) << "the terminator stays";
        EXPECT_TRUE((fs::status(exe).permissions() & fs::perms::owner_exec) != fs::perms::none);
    }
}

TEST_F(VersionStringsTest, RefusalsLeaveTheFileAsItWas) {
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
        const char* message;
    };
    // 0x2D8 is the LegalCopyright entry. Its key starts 6 bytes in, and 0x2D8 + 6 + 15 × 2 =
    // 0x2FC, where the value begins. Offset 0 is the first byte of the MZ signature.
    const Case cases[] = {
        {"LegalCopyright renamed", 0x6AB0 + 0x2D8 + 6, 'X',
         "Resource update error: Unexpected version resource format (1)"},
        {"not an executable", 0, 'X', "Resource update error: File isn't an EXE file (1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path exe = Copy(kPe32);
        auto bytes = Bytes(exe);
        bytes[c.at] = c.value;
        test::WriteFile(exe, std::string(bytes.begin(), bytes.end()));
        try {
            UpdateVersionStrings(exe, "a", "b", "c");
            ADD_FAILURE() << "stamped";
        } catch (const ResourceUpdateError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        EXPECT_EQ(Bytes(exe), bytes);
    }
}

TEST_F(VersionStringsTest, AFullDiskLeavesTheOldFileWhole) {
    const fs::path exe = Copy(kPe32);
    const auto before = Bytes(exe);
    {
        // The fixture is at least 0x6AB0 (27312) bytes, more than the 20000 the limit lets
        // through, so writing the stamped file runs out partway.
        ScopedWriteLimit limit(20000);
        EXPECT_THROW(UpdateVersionStrings(exe, "a", "b", "c"), EFileError);
    }
    EXPECT_EQ(Bytes(exe), before);
    // No side file named autorun.exe.new is left behind after the failure.
    EXPECT_FALSE(fs::exists(dir.Path() / "autorun.exe.new"));
    // A missing source file is reported by the same EFileError.
    EXPECT_THROW(UpdateVersionStrings(dir.Path() / "missing.exe", "a", "b", "c"), EFileError);
}

} // namespace
} // namespace carvelle
