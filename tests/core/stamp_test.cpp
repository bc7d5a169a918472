// Stamping an executable's icon and texts at once: all checked first, written once, and every
// refusal naming its file.
#include "executable/main_icon.h"
#include "executable/stamp.h"
#include "executable/version_strings.h"
#include "test_support.h"

#include <filesystem>

namespace carvelle {
namespace {

namespace fs = std::filesystem;
using Blob = std::vector<std::uint8_t>;

// Writes `width` bytes of value, low byte first; for example, Put(b, 4, 300, 2) stores 0x2C then
// 0x01. It does no bounds check, so `at + width` must fit in bytes.
void Put(Blob& bytes, std::size_t at, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// An icon file of `count` entries that all point at one image of `imageSize` bytes.
Blob AliasedIcon(std::size_t count, std::uint32_t imageSize) {
    // Follows the ICO layout: a 6-byte header (type 1 at offset 2, count at offset 4), then one
    // 16-byte entry per image, then the image itself. With count 2 and imageSize 40, the image
    // starts at 38 and the blob is 78 bytes.
    Blob icon(6 + 16 * count);
    Put(icon, 2, 1, 2);
    Put(icon, 4, static_cast<std::uint32_t>(count), 2);
    const auto imageAt = static_cast<std::uint32_t>(icon.size());
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t entry = 6 + 16 * k;
        icon[entry] = icon[entry + 1] = 16;
        Put(icon, entry + 4, 1, 2);
        Put(icon, entry + 6, 32, 2);
        Put(icon, entry + 8, imageSize, 4);
        Put(icon, entry + 12, imageAt, 4);
    }
    // Only the image's size matters, so the bytes are plain filler.
    icon.resize(icon.size() + imageSize, 0x5A);
    return icon;
}

Blob Load(const fs::path& path) {
    const std::string text = test::ReadFile(path);
    return {text.begin(), text.end()};
}

void Save(const fs::path& path, const Blob& bytes) {
    test::WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

class StampTest : public ::testing::Test {
protected:
    test::TempDir dir;
    // These paths are built from dir, which works only because dir is declared before them and
    // members initialise in declaration order.
    fs::path exe = dir.Path() / "autorun.exe";
    fs::path ico = dir.Path() / "chosen.ico";
    const VersionStrings texts{"Menu", "ACME", "(c) ACME", {}};

    void SetUp() override {
        fs::copy_file(fs::path(CARVELLE_FIXTURES) / "pe" / "version32.exe", exe);
        // Gives the owner full rights so Save can overwrite the copy even when the fixture is
        // read-only.
        fs::permissions(exe, fs::perms::owner_all);
    }

    // Stamps and returns the refusal's text; "" when it was accepted.
    std::string Refusal(const std::optional<fs::path>& icon,
                        const std::optional<VersionStrings>& newTexts) {
        // Only StampError is caught; any other exception escapes and fails the test.
        try {
            StampExecutable(exe, icon, newTexts);
            return "";
        } catch (const StampError& e) {
            return e.what();
        }
    }
};

TEST_F(StampTest, IconAndTextsGoInTogether) {
    Save(ico, AliasedIcon(1, 40));
    ASSERT_EQ(Refusal(ico, texts), "");
    VersionStrings read;
    ASSERT_TRUE(ReadVersionStrings(exe, read));
    EXPECT_EQ(read.CompanyName, "ACME");
    EXPECT_EQ(read.LegalCopyright, "(c) ACME");
    TFile file(exe, TFile::OpenExisting, TFile::AccessRead, TFile::ShareRead);
    const auto group = FindResourceData(file, ResourceKey::Number(kIconGroupResource),
                                        ResourceKey::Text("MAINICON"));
    // One 6-byte group header plus one 14-byte group entry, matching the single image in the icon.
    EXPECT_EQ(group.Size, 6u + 14u);
}

// Whatever is wrong, with the icon, the texts or either file, the executable stays byte for
// byte as it was and the message names the file at fault.
TEST_F(StampTest, RefusalsChangeNothingAndNameTheirFile) {
    const Blob good = Load(exe);
    Blob damagedVersion = good;
    damagedVersion[0x6AB0 + 0x2D8 + 6] = 'X'; // "LegalCopyright" renamed
    struct Case {
        const char* what;
        Blob executable;
        Blob icon; // empty: no icon file at all (a folder stands there)
        bool withTexts;
        bool blameIcon;
        const char* says;
    };
    // The size limit counts each entry, not each stored image: 256 entries of 8192 bytes add up to
    // 2,097,152, past 1,048,576, although only one image is stored. 1,000 entries of 2048 bytes
    // are refused by the count check first. 256 entries of 40 bytes (10,240) are accepted at the
    // end.
    const Case cases[] = {
        {"damaged version block, good icon", damagedVersion, AliasedIcon(1, 40), true, false,
         "Unexpected version resource format (1)"},
        {"257 images", good, AliasedIcon(257, 40), true, true,
         "Icon file has more than 256 images (1)"},
        {"1,000 entries aliasing one image", good, AliasedIcon(1000, 2048), false, true,
         "Icon file has more than 256 images (1)"},
        {"aliased images past 1 MiB", good, AliasedIcon(256, 8192), true, true,
         "Icon file's images add up to more than 1 MiB (2)"},
        {"icon file is a folder", good, {}, true, true, "Is a directory"},
        {"empty executable", {}, AliasedIcon(1, 40), true, false, "File isn't an EXE file (1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are rewritten for each case, and remove_all clears the icon path whether the
        // last case left a file or a folder there.
        Save(exe, c.executable);
        fs::remove_all(ico);
        if (c.icon.empty()) {
            fs::create_directory(ico);
        } else {
            Save(ico, c.icon);
        }
        // Without texts only the icon is stamped, so the 1,000-entry case shows the icon checks
        // run on their own.
        const std::string said = Refusal(ico, c.withTexts ? std::optional(texts) : std::nullopt);
        const fs::path blamed = c.blameIcon ? ico : exe;
        // rfind at position 0 succeeds only when the message begins with the quoted path followed
        // by a comma and a space.
        EXPECT_EQ(said.rfind("\"" + blamed.string() + "\", ", 0), 0u) << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_EQ(Load(exe), c.executable);
        // No "autorun.exe.new" may be left beside the executable after a refusal.
        EXPECT_FALSE(fs::exists(dir.Path() / "autorun.exe.new"));
    }
    // 256 small images are accepted.
    Save(exe, good);
    fs::remove_all(ico);
    Save(ico, AliasedIcon(256, 40));
    EXPECT_EQ(Refusal(ico, texts), "");
}

TEST_F(StampTest, AFolderInThePlaceOfTheExecutableIsNamed) {
    fs::remove(exe);
    fs::create_directory(exe);
    const std::string said = Refusal(std::nullopt, texts);
    // For a folder, the whole message is the quoted path followed by the system's text.
    EXPECT_EQ(said, "\"" + exe.string() + "\", Is a directory");
}

} // namespace
} // namespace carvelle
