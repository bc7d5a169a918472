/*
 * Checks the reading and writing of menu files held as named entries in an executable image.
 * test::Executable packs the entries and MenuBytes writes a Menu with the real writer.
 * ReadStartupMenu opens the package and reads the "Main.mnu" entry, returning whether it opened
 * and read, the loaded menu, trace lines and the message boxes to show. A picture is a tagged
 * field carrying its size, a block size, a byte count and a zlib stream, followed by its region
 * text; the first bad picture ends loading with a warning that counts those loaded before it. With
 * PictureLoading::Deferred the streams stay packed until InflatePicture is called, so damage to a
 * stream surfaces only then.
 */
#include "launcher_fixtures.h"
#include "test_support.h"

#include "launcher/colour.h"
#include "launcher/menu_file.h"
#include "launcher/tagged_fields.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <optional>

namespace carvelle::launcher {
namespace {

using test::AddFrame;
using test::AppendInt32;
using test::MenuBytes;
using test::PatternFrame;

// Every failed read ends its boxes with this one.
const Message kMenuNotRead{MessageKind::Error, "Menu could not be read."};

// Each setting gets a value other than its default, so a field that the writer or reader drops or
// swaps breaks the round trip.
Menu FullMenu() {
    Menu menu;
    menu.ShapeColourIndex = 1;
    menu.NoFrameRegions = 1;
    menu.Position = 10;
    menu.DisplayTicks = 160;
    menu.AutoLaunchMode = 2;
    menu.FrameInterval = 120;
    menu.AnimationMode = 5;
    menu.ReservedSettings = {1, 2, 3, 4, 5, -6};
    menu.ReservedBytes = {7, 8};
    // Actions already holds a first entry, which is overwritten here rather than pushed.
    menu.Actions[0] = {"%setup.exe", "/path=%CD%:\\data", -1, 1, ""};
    menu.ViewersCaption = "Viewers";
    menu.ViewersText = "No viewer for \xE9t\xE9 files\r\nPick one";
    menu.Actions.push_back({"viewer\\install.exe", "", 0, 0, "Reader \xB6 1"});
    menu.Actions.push_back({"", "", 0, 0, ""}); // an empty line still takes its place
    AddFrame(menu, PatternFrame(3, 2, 1));
    AddFrame(menu, PatternFrame(5, 4, 2));
    // The second frame's region text is replaced after AddFrame, so the round trip checks that
    // region text is kept exactly as written.
    menu.FrameRegions[1] = "00050004Y0002000100030004000500010002";
    return menu;
}

StartupRead ReadExecutable(const std::vector<std::uint8_t>& exe) {
    MemoryStream stream(exe);
    return ReadStartupMenu(stream);
}

// The bytes become the "Main.mnu" entry, which ReadStartupMenu reads and reports back named
// "main.mnu".
StartupRead ReadMenuBytes(const std::vector<std::uint8_t>& menuBytes) {
    return ReadExecutable(test::Executable({{"Main.mnu", menuBytes}}));
}

TEST(LauncherMenu, EveryFieldSurvivesWriteAndRead) {
    const Menu written = FullMenu();
    const StartupRead startup = ReadMenuBytes(MenuBytes(written));
    ASSERT_TRUE(startup.PackageOpened);
    ASSERT_TRUE(startup.MenuRead.Read);
    EXPECT_TRUE(startup.Boxes.empty());
    const Menu& read = startup.MenuRead.Loaded;
    EXPECT_EQ(read.MenuName, "main.mnu");
    EXPECT_EQ(read.Signature, written.Signature);
    EXPECT_EQ(read.ReservedBytes, written.ReservedBytes);
    EXPECT_EQ(read.FrameCount, 2);
    EXPECT_EQ(read.ShapeColourIndex, 1);
    // Index 1 gives 0x008000, and the trace shows that palette number 2 was asked for, one more
    // than the index.
    EXPECT_EQ(read.ShapeColour, 0x008000u);
    EXPECT_EQ(read.NoFrameRegions, 1);
    EXPECT_EQ(read.Position, 10);
    EXPECT_EQ(read.DisplayTicks, 160);
    EXPECT_EQ(read.AutoLaunchMode, 2);
    EXPECT_EQ(read.FrameInterval, 120);
    EXPECT_EQ(read.AnimationMode, 5);
    EXPECT_EQ(read.ReservedSettings, written.ReservedSettings);
    EXPECT_EQ(read.ViewersCaption, written.ViewersCaption);
    EXPECT_EQ(read.ViewersText, written.ViewersText);
    EXPECT_EQ(read.Actions, written.Actions);
    EXPECT_EQ(read.ActionCount(), 2);
    EXPECT_EQ(read.Frames, written.Frames);
    EXPECT_EQ(read.FrameRegions, written.FrameRegions);
    // The trace of the colour conversion names the palette number asked for.
    EXPECT_EQ(startup.MenuRead.Traces, std::vector<std::string>{"QBColor Called for: 2"});
}

TEST(LauncherMenu, PixelsAreStoredBlueGreenRedZeroTopRowFirst) {
    Menu menu;
    AddFrame(menu, Frame{2, 1, {0x112233, 0x445566}});
    const std::vector<std::uint8_t> bytes = MenuBytes(menu);
    // Inflate independently of the reader.
    std::size_t head = 0;
    // Scans for the picture field by its tag and the two bytes that follow it; head stays 0 when
    // nothing matches.
    for (std::size_t i = 0; i + 20 < bytes.size(); ++i) {
        if (bytes[i] == kPictureFieldTag && bytes[i + 1] == 1 && bytes[i + 2] == 1) {
            head = i;
            break;
        }
    }
    ASSERT_NE(head, 0u);
    // After the four leading bytes come four 32-bit values (marker, width, height and block size),
    // so U starts at offset 20 and the stream at 24; 0x78 is the usual first byte of a zlib
    // header.
    EXPECT_EQ(bytes[head + 20], 8) << "U = 2 x 1 x 4";
    EXPECT_EQ(bytes[head + 24], 0x78);
    std::uint8_t raw[8] = {};
    uLongf rawSize = sizeof raw;
    // Everything after U up to the region text "00020001" is the zlib stream.
    const auto packedSize = static_cast<uLong>(bytes.size() - head - 24 - 13);
    ASSERT_EQ(uncompress(raw, &rawSize, &bytes[head + 24], packedSize), Z_OK);
    // Each pixel is stored as blue, green, red, then a zero byte, so 0x112233 becomes 33 22 11 00.
    EXPECT_EQ(std::vector<std::uint8_t>(raw, raw + 8),
              (std::vector<std::uint8_t>{0x33, 0x22, 0x11, 0, 0x66, 0x55, 0x44, 0}));
}

TEST(LauncherMenu, OtherFormatsOrVersionsGiveBothBoxesInOrder) {
    const std::vector<std::uint8_t> good = MenuBytes(FullMenu());
    const struct {
        std::size_t at;
        std::uint8_t value;
    } cases[] = {{5, 8}, {5, 10}, {4, 3}};
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        bytes[c.at] = c.value;
        const StartupRead startup = ReadMenuBytes(bytes);
        EXPECT_FALSE(startup.MenuRead.Read);
        ASSERT_EQ(startup.Boxes.size(), 2u);
        // The information box comes first, then kMenuNotRead.
        EXPECT_EQ(startup.Boxes[0].Kind, MessageKind::Information);
        EXPECT_EQ(startup.Boxes[0].Text,
                  "This is not an Avensa Version 9 file. If you have created the saved settings "
                  "in a previous version of Avensa you will need to manually recreate the file "
                  "in this new version.");
        EXPECT_EQ(startup.Boxes[1], kMenuNotRead);
    }
    // A menu cut inside its header fails the same check instead of reading past the end.
    const StartupRead cut = ReadMenuBytes({'M', 'E', 'N', 'U', 4});
    EXPECT_EQ(cut.Boxes.size(), 2u);
}

TEST(LauncherMenu, MoreThanOneHundredAlternativesOrPicturesAreRefused) {
    const std::vector<std::uint8_t> good = MenuBytes(Menu{});
    // Byte 9 is the picture count, as MenuWithSecondPicture relies on; both it and byte 8 are
    // refused at 101, giving only kMenuNotRead and no information box.
    for (const std::size_t at : {std::size_t{8}, std::size_t{9}}) {
        std::vector<std::uint8_t> bytes = good;
        bytes[at] = 101;
        const StartupRead startup = ReadMenuBytes(bytes);
        EXPECT_FALSE(startup.MenuRead.Read) << at;
        EXPECT_EQ(startup.Boxes, Messages{kMenuNotRead}) << at;
    }
    Menu tooMany;
    tooMany.Actions.resize(102);
    MemoryStream out;
    // The writer refuses as well: too many actions, or a frame with no region text beside it,
    // throws StreamError.
    EXPECT_THROW(WriteMenu(out, tooMany), StreamError);
    Menu unshaped;
    unshaped.Frames.push_back(PatternFrame(1, 1, 1)); // no region text beside it
    EXPECT_THROW(WriteMenu(out, unshaped), StreamError);
}

TEST(LauncherMenu, MenuWithoutPicturesIsPresentedEmpty) {
    const StartupRead startup = ReadMenuBytes(MenuBytes(Menu{}));
    EXPECT_TRUE(startup.MenuRead.Read);
    EXPECT_TRUE(startup.Boxes.empty());
    // With no pictures the menu still reads, and shape index 0 asks for no palette colour, so
    // there is no trace.
    EXPECT_EQ(startup.MenuRead.Loaded.LoadedFrames(), 0);
    EXPECT_TRUE(startup.MenuRead.Traces.empty()) << "index 0 needs no palette colour";
}

// The bytes of one picture field and its region text, with every part under the test's hand.
struct RawPicture {
    std::uint8_t tag = kPictureFieldTag;
    // Zero for a picture stored inside the menu; -1 gives the "kept in its own file" case below.
    std::int32_t marker = 0;
    std::int32_t width = 2;
    std::int32_t height = 2;
    std::optional<std::int32_t> count = std::nullopt; // U; W x H x 4 unless set
    std::optional<std::vector<std::uint8_t>> zlib = std::nullopt;
    std::optional<std::int32_t> blockSize = std::nullopt; // B; what follows unless set
    // Cuts the stream to this many bytes; SIZE_MAX keeps all of it.
    std::size_t keepZlibBytes = SIZE_MAX;

    std::vector<std::uint8_t> Bytes() const {
        // For the default 2 x 2 picture, U is 16.
        const std::int32_t u = count.value_or(width * height * 4);
        // Compressed only when the case gives no stream of its own: the sizes may be huge.
        std::vector<std::uint8_t> packed = zlib ? *zlib : [&] {
            // Filled with 0x5A; a negative count yields an empty buffer rather than a negative
            // size.
            std::vector<std::uint8_t> raw(static_cast<std::size_t>(std::max(0, u)), 0x5A);
            uLongf size = compressBound(static_cast<uLong>(raw.size()));
            std::vector<std::uint8_t> out(size);
            compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9);
            out.resize(size);
            return out;
        }();
        packed.resize(std::min(packed.size(), keepZlibBytes));
        // The layout is four leading bytes, then marker, width, height, block size B, count U and
        // the stream, then the region string.
        std::vector<std::uint8_t> out{tag, 1, 2, 0};
        AppendInt32(out, marker);
        AppendInt32(out, width);
        AppendInt32(out, height);
        // By default B covers U's four bytes plus the stream; only the two block cases set it
        // otherwise.
        AppendInt32(out, blockSize.value_or(static_cast<std::int32_t>(packed.size() + 4)));
        AppendInt32(out, u);
        out.insert(out.end(), packed.begin(), packed.end());
        MemoryStream region;
        // The region text is always "00020002", whatever width and height are set.
        WriteStringField(region, "00020002");
        out.insert(out.end(), region.Bytes().begin(), region.Bytes().end());
        return out;
    }
};

std::vector<std::uint8_t> GoodPicture(std::uint32_t seed) {
    MemoryStream out;
    // The real writer's output for a 2 x 2 frame, so a picture made here always loads; the seed
    // makes each of the three frames differ.
    const Frame frame = PatternFrame(2, 2, seed);
    WritePictureField(out, frame, 1);
    WriteStringField(out, "00020002");
    return out.Bytes();
}

// A menu whose second of three pictures is `damaged`.
std::vector<std::uint8_t> MenuWithSecondPicture(const std::vector<std::uint8_t>& damaged) {
    std::vector<std::uint8_t> bytes = MenuBytes(Menu{});
    // Byte 9 holds the picture count; three picture fields are then appended after the empty
    // menu's settings.
    bytes[9] = 3;
    for (const auto& picture : {GoodPicture(1), damaged, GoodPicture(3)}) {
        bytes.insert(bytes.end(), picture.begin(), picture.end());
    }
    return bytes;
}

TEST(LauncherMenu, DamagedPictureStopsLoadingWithTheCountOfThoseThatLoaded) {
    std::vector<std::uint8_t> badHeader = RawPicture{}.Bytes();
    // Offset 24 is the stream's first byte in the layout that Bytes writes.
    badHeader[24] = 0x00; // the zlib header's first byte
    std::vector<std::uint8_t> flipped = RawPicture{.width = 64, .height = 64}.Bytes();
    // Leaves the two zlib header bytes at 24 and 25 and the 13-byte region string intact, so only
    // the deflate data is damaged.
    for (std::size_t i = 26; i < flipped.size() - 13; ++i) {
        flipped[i] ^= 0xA5;
    }
    // A valid stream that inflates to 12 bytes, fewer than the 16 a 2 x 2 picture needs; it is
    // reused wherever a case needs some small valid stream.
    std::vector<std::uint8_t> shortStream(3 * 4, 0);
    uLongf shortSize = compressBound(12);
    std::vector<std::uint8_t> shortPacked(shortSize);
    compress2(shortPacked.data(), &shortSize, shortStream.data(), 12, 9);
    shortPacked.resize(shortSize);

    // Deferred reading makes every check but the zlib stream's; those are found on inflating.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool foundOnInflating = false;
    } cases[] = {
        {"wrong tag", RawPicture{.tag = kStringFieldTag}.Bytes()},
        {"picture kept in its own file", RawPicture{.marker = -1}.Bytes()},
        {"huge width and height",
         RawPicture{.width = 16384, .height = 16384, .zlib = shortPacked}.Bytes()},
        {"side beyond the bound",
         RawPicture{.width = 100000, .height = 1, .zlib = shortPacked}.Bytes()},
        {"zero width", RawPicture{.width = 0, .height = 5, .zlib = shortPacked}.Bytes()},
        {"negative height",
         RawPicture{.width = 5, .height = -5, .count = 100, .zlib = shortPacked}.Bytes()},
        {"count not width x height x 4", RawPicture{.count = 12, .zlib = shortPacked}.Bytes()},
        {"count beyond what a small block can hold",
         RawPicture{.width = 4096, .height = 4096, .zlib = shortPacked}.Bytes()},
        {"stream inflating to too few bytes", RawPicture{.zlib = shortPacked}.Bytes(), true},
        {"truncated zlib stream",
         RawPicture{.width = 64, .height = 64, .keepZlibBytes = 10}.Bytes()},
        {"damaged zlib header", badHeader, true},
        {"damaged deflate data", flipped, true},
        {"block larger than the file", RawPicture{.blockSize = 0x7FFFFFF0}.Bytes()},
        {"block too small for its count", RawPicture{.blockSize = 2}.Bytes()},
    };
    // Every case must stop at the second picture: one frame and its region are kept, and the
    // intact third picture is not loaded.
    const Messages oneOfThree{{MessageKind::Warning, "Only 1 of 3 images loaded."}};
    for (const auto& c : cases) {
        const auto exe = test::Executable({{"Main.mnu", MenuWithSecondPicture(c.bytes)}});
        const StartupRead startup = ReadExecutable(exe);
        ASSERT_TRUE(startup.MenuRead.Read) << c.name;
        EXPECT_EQ(startup.Boxes, oneOfThree) << c.name;
        const Menu& menu = startup.MenuRead.Loaded;
        ASSERT_EQ(menu.LoadedFrames(), 1) << c.name;
        EXPECT_EQ(menu.Frames[0], PatternFrame(2, 2, 1)) << c.name;
        EXPECT_EQ(menu.FrameRegions, std::vector<std::string>{"00020002"}) << c.name;

        MemoryStream stream(exe);
        // Deferred reading keeps the streams packed; LoadedFrames then counts packed pictures, and
        // each one keeps its region.
        const StartupRead deferred = ReadStartupMenu(stream, PictureLoading::Deferred);
        const Menu& packed = deferred.MenuRead.Loaded;
        EXPECT_TRUE(packed.Frames.empty()) << c.name;
        EXPECT_EQ(deferred.Boxes, c.foundOnInflating ? Messages{} : oneOfThree) << c.name;
        ASSERT_EQ(packed.LoadedFrames(), c.foundOnInflating ? 3 : 1) << c.name;
        EXPECT_EQ(packed.FrameRegions.size(), packed.PackedFrames.size()) << c.name;
        Frame first;
        ASSERT_TRUE(InflatePicture(packed.PackedFrames[0], first)) << c.name;
        EXPECT_EQ(first, PatternFrame(2, 2, 1)) << c.name;
        if (c.foundOnInflating) {
            // A sentinel frame shows that a failed inflate leaves its output untouched.
            Frame second{7, 7, {1}};
            EXPECT_FALSE(InflatePicture(packed.PackedFrames[1], second)) << c.name;
            EXPECT_EQ(second, (Frame{7, 7, {1}})) << c.name << ": a failed inflate changed it";
            Frame third;
            ASSERT_TRUE(InflatePicture(packed.PackedFrames[2], third)) << c.name;
            EXPECT_EQ(third, PatternFrame(2, 2, 3)) << c.name;
        }
    }
    // The same pictures, undamaged, all load.
    const StartupRead intact = ReadMenuBytes(MenuWithSecondPicture(GoodPicture(2)));
    EXPECT_TRUE(intact.Boxes.empty());
    EXPECT_EQ(intact.MenuRead.Loaded.LoadedFrames(), 3);
}

TEST(LauncherMenu, DamageAmongTheSettingsShowsOnlyAsFailingPictures) {
    Menu menu;
    menu.ViewersCaption = "Caption";
    AddFrame(menu, PatternFrame(2, 2, 1));
    std::vector<std::uint8_t> bytes = MenuBytes(menu);
    // The empty ViewersText is the last field before the picture: tag, then four zero bytes.
    const std::size_t viewersText = 11 + 13 * 9 + 5 + 9 + 5 + 9 + (5 + 7);
    ASSERT_EQ(bytes[viewersText], kStringFieldTag);
    // An unknown tag here is not reported as such: the settings before it survive, and the picture
    // that follows fails instead.
    bytes[viewersText] = 9;
    const StartupRead startup = ReadMenuBytes(bytes);
    ASSERT_TRUE(startup.MenuRead.Read);
    EXPECT_EQ(startup.MenuRead.Loaded.ViewersCaption, "Caption");
    EXPECT_EQ(startup.Boxes, (Messages{{MessageKind::Warning, "Only 0 of 1 images loaded."}}));
}

TEST(LauncherMenu, MissingEntryGivesTheWarningAndTheMenuBox) {
    MemoryStream stream(test::Executable({{"other", MenuBytes(Menu{})}}));
    PackageDirectory directory;
    Messages messages;
    ASSERT_TRUE(OpenPackage(stream, directory, messages));
    // The name is matched in lower case: the warning names "intro", while Loaded keeps "Intro" as
    // given.
    const MenuReadResult result = ReadMenu(stream, directory, "Intro", messages);
    EXPECT_FALSE(result.Read);
    EXPECT_EQ(result.Loaded.MenuName, "Intro");
    EXPECT_EQ(messages,
              (Messages{{MessageKind::Warning, "Could not locate specified package:\r\rintro"},
                        kMenuNotRead}));

    // An entry whose data lies outside the file is no menu either.
    std::vector<std::uint8_t> exe = test::Executable({{"menu", MenuBytes(Menu{})}});
    // Overwrites a 32-bit field of the entry's package record with 0x7FFFFFFF, which puts its data
    // past the end of the file.
    test::PutInt32(exe, 64 + 4 + 3 + 5 + 6 + 1 + 256, 0x7FFFFFFF);
    const StartupRead startup = ReadExecutable(exe);
    // Two boxes, the last of them kMenuNotRead.
    EXPECT_EQ(startup.Boxes.size(), 2u);
    EXPECT_EQ(startup.Boxes.back(), kMenuNotRead);
}

TEST(LauncherMenu, ShapeColourIsOnFromIndexOneToFourteen) {
    const struct {
        std::int32_t index;
        std::uint32_t colour;
    } cases[] = {{-1, 0},        {0, 0},  {1, 0x008000},  {13, 0x00FFFF},
                 {14, 0xFFFFFF}, {15, 0}, {INT32_MIN, 0}, {INT32_MAX, 0}};
    for (const auto& c : cases) {
        // Only indexes 1 to 14 give a colour; 0, negative values, 15 and the int32 extremes all
        // give 0.
        EXPECT_EQ(ShapeColourFromIndex(c.index), c.colour) << c.index;
    }
    // QBColor(1) is 0x800000, unlike ShapeColourFromIndex(1)'s 0x008000, which fits the traces:
    // index 1 asks for palette number 2, and index 14 asks for 15.
    EXPECT_EQ(QBColor(1), 0x800000u);
    EXPECT_EQ(QBColor(4), 0x000080u);
    EXPECT_EQ(QBColor(12), 0x0000FFu);
    EXPECT_EQ(QBColor(16), 0u);

    Menu menu;
    menu.ShapeColourIndex = 14;
    const StartupRead startup = ReadMenuBytes(MenuBytes(menu));
    EXPECT_TRUE(startup.MenuRead.Loaded.ShapingOn());
    // Index 14 turns shaping on, and its trace asks for palette number 15.
    EXPECT_EQ(startup.MenuRead.Traces, std::vector<std::string>{"QBColor Called for: 15"});
}

} // namespace
} // namespace carvelle::launcher
