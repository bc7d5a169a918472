// Checking icon files and replacing an executable's main icon.
#include "executable/main_icon.h"
#include "executable/pe_image.h"
#include "executable/player_icon.h"
#include "executable/resource_error.h"
#include "executable/version_strings.h"
#include "test_support.h"

#include <cstring>
#include <filesystem>

namespace carvelle {
namespace {

namespace fs = std::filesystem;
using Blob = std::vector<std::uint8_t>;

// Copies the file's chars into a byte vector, so the offsets used below index raw file bytes.
Blob Load(const fs::path& path) {
    const std::string text = test::ReadFile(path);
    return {text.begin(), text.end()};
}

void Save(const fs::path& path, const Blob& bytes) {
    test::WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

// Reads four bytes at at, low byte first; at + 3 must lie inside b. The top byte is cast to
// unsigned before the shift by 24 because a promoted int shifted into its sign bit would overflow
// for bytes of 0x80 and above.
std::uint32_t U32(const Blob& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t U16(const Blob& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
// Writes low byte first over four bytes that must already exist; it never grows b, so callers
// resize first, as MakeIcon does.
void Put32(Blob& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

// An icon file whose images have these sizes; image k is filled with the byte k + 1.
Blob MakeIcon(const std::vector<std::uint32_t>& sizes) {
    // Directory header: reserved word 0, type word 1, then the image count in one byte, so at most
    // 255 images fit.
    Blob icon{0, 0, 1, 0, static_cast<std::uint8_t>(sizes.size()), 0};
    // Image data starts after the 6-byte header and one 16-byte entry per image: for sizes {40, 8}
    // that is 38, so image 1 spans 38..77 and image 2 spans 78..85 of an 86-byte file.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * sizes.size());
    for (std::size_t k = 0; k < sizes.size(); ++k) {
        // Width and height grow by 16 per image (16, 32, ...), so no two entries share their first
        // 12 bytes and ReplaceAndCheck can tell them apart; planes 1 and 32 bits per pixel follow.
        const Blob entry{static_cast<std::uint8_t>(16 * (k + 1)),
                         static_cast<std::uint8_t>(16 * (k + 1)),
                         0,
                         0,
                         1,
                         0,
                         32,
                         0};
        icon.insert(icon.end(), entry.begin(), entry.end());
        // The entry's last eight bytes, size then offset, are reserved first because Put32 does
        // not append.
        icon.resize(icon.size() + 8);
        Put32(icon, icon.size() - 8, sizes[k]);
        Put32(icon, icon.size() - 4, offset);
        offset += sizes[k];
    }
    for (std::size_t k = 0; k < sizes.size(); ++k) {
        icon.insert(icon.end(), sizes[k], static_cast<std::uint8_t>(k + 1));
    }
    return icon;
}

// The data of one resource of an executable file.
Blob ResourceOf(const fs::path& exe, const ResourceKey& type, const ResourceKey& name) {
    // FindResourceData yields a file position and a size, so the resource bytes are read straight
    // from the executable.
    TFile file(exe, TFile::OpenExisting, TFile::AccessRead, TFile::ShareRead);
    const auto found = FindResourceData(file, type, name);
    file.Seek(found.Position);
    return file.ReadBlock(found.Size);
}

bool HasIcon(const fs::path& exe, std::uint16_t id) {
    // Only a ResourceUpdateError from the lookup counts as absence; any other exception still
    // fails the test.
    try {
        ResourceOf(exe, ResourceKey::Number(kIconResource), ResourceKey::Number(id));
        return true;
    } catch (const ResourceUpdateError&) {
        return false;
    }
}

// The checksum field and whether it holds the file's checksum.
bool CheckSumHolds(const Blob& bytes) {
    // The word at 0x3C locates the PE signature; its 4 bytes plus the 20-byte file header reach
    // the optional header, whose checksum field lies 64 bytes in.
    const std::size_t at = U32(bytes, 0x3C) + 24 + 64;
    // PeCheckSum is told where the field is and then fed the whole file; the sum it gives must
    // equal what the field holds.
    PeCheckSum sum(at);
    sum.Add(bytes);
    return sum.Value() == U32(bytes, at);
}

class MainIconTest : public ::testing::Test {
protected:
    test::TempDir dir;
    fs::path exe = dir.Path() / "autorun.exe";
    fs::path ico = dir.Path() / "chosen.ico";

    void UseExecutable(const std::string& name) {
        fs::copy_file(fs::path(CARVELLE_FIXTURES) / "pe" / name, exe,
                      fs::copy_options::overwrite_existing);
        // Owner read, write and execute let the copy be rewritten and give the execute check at
        // the end of ReplaceAndCheck a permission to keep.
        fs::permissions(exe, fs::perms::owner_all);
    }

    // Replaces the icon and checks what every stamped file must show: the group and its
    // icons as the icon file has them, the version texts unharmed and a valid checksum.
    void ReplaceAndCheck(const Blob& icon) {
        Save(ico, icon);
        ReplaceMainIcon(exe, ico);
        const Blob group =
            ResourceOf(exe, ResourceKey::Number(kIconGroupResource), ResourceKey::Text("MAINICON"));
        // One 14-byte group entry per image of the icon file: three images give 6 + 42 = 48 bytes.
        const std::size_t count = U16(icon, 4);
        ASSERT_EQ(group.size(), 6 + 14 * count);
        EXPECT_EQ(U16(group, 2), 1) << "the type word of the old group";
        EXPECT_EQ(U16(group, 4), count);
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t entry = 6 + 16 * k;
            // A group entry is the directory entry without its 4-byte offset: its first 12 bytes
            // must match and its last two hold the icon id, numbered from 1 in image order.
            EXPECT_EQ(std::memcmp(&group[6 + 14 * k], &icon[entry], 12), 0) << k;
            EXPECT_EQ(U16(group, 6 + 14 * k + 12), k + 1);
            const Blob image = ResourceOf(exe, ResourceKey::Number(kIconResource),
                                          ResourceKey::Number(static_cast<std::uint16_t>(k + 1)));
            // Each stored icon must equal the bytes its directory entry points at, taking the
            // offset at +12 and the size at +8.
            EXPECT_EQ(image, Blob(icon.begin() + U32(icon, entry + 12),
                                  icon.begin() + U32(icon, entry + 12) + U32(icon, entry + 8)));
        }
        // Every new resource is in language 1033 (English, United States).
        TFile file(exe, TFile::OpenExisting, TFile::AccessRead, TFile::ShareRead);
        const ResourceTree tree = ReadResourceTree(ReadResourceSection(file, ReadPeImage(file)));
        for (const auto& type : tree.Types) {
            if (type.Key.Id == kIconResource || type.Key.Id == kIconGroupResource) {
                for (const auto& name : type.Children) {
                    ASSERT_EQ(name.Children.size(), 1u);
                    EXPECT_EQ(name.Children[0].Key.Id, 1033);
                }
            }
        }
        // Rewriting the resources must leave the version resource readable with the fixture's
        // company name.
        VersionStrings strings;
        ASSERT_TRUE(ReadVersionStrings(exe, strings));
        EXPECT_EQ(strings.CompanyName, "Fixture Company Ltd");
        EXPECT_TRUE(CheckSumHolds(Load(exe)));
        // Replacement must not take away the owner's execute permission.
        EXPECT_TRUE((fs::status(exe).permissions() & fs::perms::owner_exec) != fs::perms::none);
    }
};

TEST(IconFile, AcceptsWholeIconsOnly) {
    const Blob good = MakeIcon({40, 8});
    EXPECT_TRUE(IsValidIconFile(good));
    EXPECT_TRUE(IsValidIconFile(Load(fs::path(CARVELLE_FIXTURES) / "images/multisize.ico")));
    struct Case {
        const char* what;
        void (*damage)(Blob&);
    };
    // Each damage starts from the 86-byte good icon: a count of 9 needs 6 + 144 directory bytes;
    // pop_back cuts image 2 short by one; an offset of 0xFFFFFFF9 plus size 8 wraps to 1 in 32-bit
    // arithmetic.
    const Case refused[] = {
        {"shorter than a header", [](Blob& b) { b.resize(5); }},
        {"an executable", [](Blob& b) { b[0] = 'M', b[1] = 'Z'; }},
        {"no images", [](Blob& b) { b[4] = 0; }},
        {"directory past the end", [](Blob& b) { b[4] = 9; }},
        {"image one byte past the end", [](Blob& b) { b.pop_back(); }},
        {"offset and size wrap", [](Blob& b) { Put32(b, 6 + 16 + 12, 0xFFFFFFF9); }},
    };
    for (const Case& c : refused) {
        // Every case damages a fresh copy, so no refusal can depend on an earlier case's damage.
        Blob bytes = good;
        c.damage(bytes);
        EXPECT_FALSE(IsValidIconFile(bytes)) << c.what;
    }
}

TEST_F(MainIconTest, TheFixtureIconFitsInPlaceInBothWidths) {
    for (const char* name : {"version32.exe", "version64.exe"}) {
        SCOPED_TRACE(name);
        UseExecutable(name);
        const Blob before = Load(exe);
        ReplaceAndCheck(Load(fs::path(CARVELLE_FIXTURES) / "images/multisize.ico"));
        const Blob after = Load(exe);
        ASSERT_EQ(after.size(), before.size());
        // Only the resource section, its header and the checksum change.
        TFile file(exe, TFile::OpenExisting, TFile::AccessRead, TFile::ShareRead);
        const PeImage image = ReadPeImage(file);
        const PeSection& rsrc = image.Sections[ReadResourceSection(file, image).SectionIndex];
        ASSERT_EQ(std::memcmp(rsrc.Name.data(), ".rsrc", 5), 0);
        // Scanning starts after the last 40-byte section header, since the headers before it may
        // change; every later byte outside the raw range of .rsrc must stay the same.
        for (std::size_t i = image.SectionTableOffset + 40 * image.Sections.size();
             i < after.size(); ++i) {
            if (i < rsrc.RawPointer || i >= rsrc.RawPointer + rsrc.RawSize) {
                ASSERT_EQ(after[i], before[i]) << "byte " << i;
            }
        }
    }
}

TEST_F(MainIconTest, ThreeImagesGiveIconsOneToThreeAndTheOldFourthGoes) {
    UseExecutable("version32.exe");
    ASSERT_TRUE(HasIcon(exe, 4));
    ReplaceAndCheck(MakeIcon({100, 200, 300}));
    EXPECT_EQ(
        ResourceOf(exe, ResourceKey::Number(kIconGroupResource), ResourceKey::Text("MAINICON"))
            .size(),
        48u);
    EXPECT_FALSE(HasIcon(exe, 4));
}

TEST_F(MainIconTest, ALargerIconMovesTheResourcesToANewLastSection) {
    for (const char* name : {"version32.exe", "version64.exe"}) {
        SCOPED_TRACE(name);
        UseExecutable(name);
        const Blob before = Load(exe);
        ReplaceAndCheck(MakeIcon({70000, 5000}));
        const Blob after = Load(exe);
        TFile file(exe, TFile::OpenExisting, TFile::AccessRead, TFile::ShareRead);
        const PeImage image = ReadPeImage(file);
        // The 64-bit fixture has one section more than the 32-bit one; replacing adds exactly one.
        const std::size_t count = std::string(name) == "version32.exe" ? 10 : 11;
        ASSERT_EQ(image.Sections.size(), count + 1);
        const PeSection& added = image.Sections.back();
        const PeSection& last = image.Sections[count - 1];
        EXPECT_EQ(std::memcmp(added.Name.data(), ".rsrc\0\0\0", 8), 0);
        // The old resource section stays among the original sections, second to last, under a new
        // name; the original last section keeps index count - 1.
        EXPECT_EQ(std::memcmp(image.Sections[count - 2].Name.data(), ".rsrcold", 8), 0);
        // The new section starts at the next 4 KiB boundary after the last one's virtual end: a
        // section ending at 0xD234 would put it at 0xE000.
        EXPECT_EQ(added.VirtualAddress,
                  (last.VirtualAddress + last.VirtualSize + 0xFFF) / 0x1000 * 0x1000);
        // Its raw data is appended at the old end of the file, so the file grows by exactly its
        // aligned raw size.
        EXPECT_EQ(added.RawPointer, before.size());
        EXPECT_EQ(after.size(), before.size() + added.RawSize);
        EXPECT_EQ(added.RawSize % image.FileAlignment, 0u);
        // The two images alone take 75000 bytes.
        EXPECT_GE(added.RawSize, 75000u);
        // SizeOfImage, 56 bytes into the optional header, must cover the new section rounded up to
        // 4 KiB.
        const std::size_t sizeOfImage = U32(after, image.OptionalHeaderOffset + 56);
        EXPECT_EQ(sizeOfImage,
                  (added.VirtualAddress + added.VirtualSize + 0xFFF) / 0x1000 * 0x1000);
        // Data directory 2, the resource directory, must point at the new section.
        EXPECT_EQ(U32(after, image.DirectoryOffset(2)), added.VirtualAddress);
        // Every byte of the old sections stays where it was.
        EXPECT_TRUE(std::equal(before.begin() + image.Sections[0].RawPointer, before.end(),
                               after.begin() + image.Sections[0].RawPointer));
        // The abandoned section keeps its place and size: nothing the image maps moves.
        EXPECT_EQ(image.Sections[count - 2].RawSize, 0x3A00u);
    }
}

TEST_F(MainIconTest, ALastResourceSectionGrows) {
    // version32.exe without its .reloc section: the resources are last in memory and file.
    UseExecutable("version32.exe");
    // These edits keep the headers in step with the shortened file: the file is cut at 0x7000, the
    // count at 0x86 (file header, 20 bytes before the optional header at 0x98) drops to 9, the
    // tenth section header is zeroed, directory entry 5 is cleared and SizeOfImage becomes 0xE000.
    Blob bytes = Load(exe);
    bytes.resize(0x7000);
    bytes[0x86] = 9;
    std::fill(bytes.begin() + 0x178 + 9 * 40, bytes.begin() + 0x178 + 10 * 40, 0);
    Put32(bytes, 0x98 + 96 + 5 * 8, 0);
    Put32(bytes, 0x98 + 96 + 5 * 8 + 4, 0);
    Put32(bytes, 0x98 + 56, 0xE000);
    Save(exe, bytes);
    ReplaceAndCheck(MakeIcon({70000}));
    const Blob after = Load(exe);
    TFile file(exe, TFile::OpenExisting, TFile::AccessRead, TFile::ShareRead);
    const PeImage image = ReadPeImage(file);
    ASSERT_EQ(image.Sections.size(), 9u);
    // The resource section keeps its raw start and grows in place instead of being moved to a new
    // section.
    EXPECT_EQ(image.Sections[8].RawPointer, 0x3600u);
    EXPECT_EQ(after.size(), 0x3600u + image.Sections[8].RawSize);
    // SizeOfImage follows the grown section from its virtual address 0xA000: a virtual size of
    // 0x11234 gives 0x1B234, rounded up to 0x1C000.
    EXPECT_EQ(U32(after, 0x98 + 56), (0xA000 + image.Sections[8].VirtualSize + 0xFFF) & ~0xFFFu);
}

TEST_F(MainIconTest, IconFilesAreCheckedBeforeTheExecutableIsTouched) {
    UseExecutable("version32.exe");
    const Blob before = Load(exe);
    struct Case {
        const char* what;
        Blob icon;
        const char* message;
    };
    Blob mz = MakeIcon({10});
    mz[0] = 'M', mz[1] = 'Z';
    Blob truncated = MakeIcon({100});
    truncated.pop_back();
    // A one-image icon has 22 bytes of header and entry, so an image of 1048576 - 22 bytes makes a
    // file of exactly 1048576 bytes, and one byte more goes over.
    const Case cases[] = {
        {"one byte over the limit", MakeIcon({1048576 - 22 + 1}), "Icon file is too large"},
        {"an executable", mz, "Icon file is invalid"},
        {"a truncated icon", truncated, "Icon file is invalid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Save(ico, c.icon);
        try {
            ReplaceMainIcon(exe, ico);
            ADD_FAILURE() << "replaced";
        } catch (const ResourceUpdateError& error) {
            EXPECT_EQ(std::string(error.what()),
                      std::string("Resource update error: ") + c.message);
        }
        // Each refusal must leave every byte of the executable as it was.
        EXPECT_EQ(Load(exe), before);
    }
    // Exactly the limit is accepted.
    ReplaceAndCheck(MakeIcon({1048576 - 22}));
}

// The Linux player has no icon resource; the medium's icon file it gets instead passes the
// same checks.
TEST_F(MainIconTest, TheLinuxPlayersIconFileIsCheckedTheSameWay) {
    // A 64-byte ELF header: magic, 64-bit class, little-endian, version 1, then 57 zero bytes.
    test::WriteFile(exe, std::string("\x7F"
                                     "ELF\x02\x01\x01",
                                     7) +
                             std::string(57, '\0'));
    // The player gets the icon as a separate file next to the executable, not as a resource.
    const fs::path medium = dir.Path() / "autorun.ico";
    Blob mz = MakeIcon({10});
    mz[0] = 'M', mz[1] = 'Z';
    struct Case {
        const char* what;
        Blob icon;
        const char* message; // none: accepted
    };
    const Case cases[] = {
        {"exactly the limit", MakeIcon({1048576 - 22}), nullptr},
        {"one byte over the limit", MakeIcon({1048576 - 22 + 1}), "Icon file is too large"},
        {"an executable", mz, "Icon file is invalid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the copy first lets the existence check after a refusal see only what this case
        // wrote.
        fs::remove(medium);
        Save(ico, c.icon);
        try {
            StampPlayerIcon(exe, ico);
            EXPECT_EQ(c.message, nullptr) << "accepted";
            // An accepted icon is copied byte for byte.
            EXPECT_EQ(Load(medium), c.icon);
        } catch (const ResourceUpdateError& error) {
            ASSERT_NE(c.message, nullptr) << error.what();
            EXPECT_EQ(std::string(error.what()),
                      std::string("Resource update error: ") + c.message);
            EXPECT_FALSE(fs::exists(medium));
        }
    }
}

TEST_F(MainIconTest, RefusedExecutablesStayAsTheyWere) {
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        const char* message;
    };
    // version32.exe: resources at 0x3600, the MAINICON name at their offset 0x118, the group's
    // data entry at 0x3770, the first raw section pointer at 0x178 + 20.
    const Case cases[] = {
        {"no MAINICON", 0x3600 + 0x118 + 2, 'X', "Can't find resource (2)"},
        {"no icon groups", 0x3620 - 8, 15, "Can't find resource (1)"},
        {"group count past its data", 0x3600 + 0xD470 - 0xA000 + 4, 60, "Invalid icon group (1)"},
        {"no room for a section header", 0x178 + 20, 0x310, "No room for a new section (1)"},
        {"data entry outside the section", 0x3770, 0x20000, "Invalid resource (2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseExecutable("version32.exe");
        Blob bytes = Load(exe);
        // Values below 0x100 patch a single byte; the rest, and the raw pointer, are written as
        // whole 32-bit words.
        if (c.value < 0x100 && c.at != 0x178 + 20) {
            bytes[c.at] = static_cast<std::uint8_t>(c.value);
        } else {
            Put32(bytes, c.at, c.value);
        }
        Save(exe, bytes);
        // A 70000-byte image is larger than the 0x3A00 raw bytes of this fixture's resource
        // section.
        Save(ico, MakeIcon({70000}));
        try {
            ReplaceMainIcon(exe, ico);
            ADD_FAILURE() << "replaced";
        } catch (const ResourceUpdateError& error) {
            EXPECT_EQ(std::string(error.what()),
                      std::string("Resource update error: ") + c.message);
        }
        // The file must equal the patched bytes exactly, and no autorun.exe.new may be left
        // behind.
        EXPECT_EQ(Load(exe), bytes);
        EXPECT_FALSE(fs::exists(dir.Path() / "autorun.exe.new"));
    }
}

} // namespace
} // namespace carvelle
