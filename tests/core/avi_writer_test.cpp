#include "media/avi_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace carvelle {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t U32(const Bytes& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::string FourCc(const Bytes& bytes, std::size_t at) {
    return std::string(reinterpret_cast<const char*>(bytes.data() + at), 4);
}

TEST(AviWriter, Rle8RowsAreRunsBottomUpWithLineAndBitmapEnds) {
    // Top row 1 1 2, bottom row 3 3 3.
    EXPECT_EQ(EncodeRle8(3, 2, {1, 1, 2, 3, 3, 3}), (Bytes{3, 3, 0, 0, 2, 1, 1, 2, 0, 1}));
    // Runs are at most 255 long.
    const Bytes wide = EncodeRle8(300, 1, Bytes(300, 7));
    EXPECT_EQ(wide, (Bytes{255, 7, 45, 7, 0, 1}));
}

TEST(AviWriter, ClipFollowsTheRiffLayoutOfAnAnimation) {
    Rle8Clip clip;
    clip.Width = 4;
    clip.Height = 2;
    clip.FramesPerSecond = 8;
    clip.Palette = {0x000000, 0xFF0000};
    clip.Frames = {Bytes(8, 0), Bytes(8, 1), {0, 1, 0, 1, 1, 0, 1, 0}};
    const Bytes avi = WriteRle8Avi(clip);

    ASSERT_GT(avi.size(), 300u);
    EXPECT_EQ(FourCc(avi, 0), "RIFF");
    EXPECT_EQ(U32(avi, 4), avi.size() - 8);
    EXPECT_EQ(FourCc(avi, 8), "AVI ");
    EXPECT_EQ(FourCc(avi, 12), "LIST");
    EXPECT_EQ(FourCc(avi, 20), "hdrl");
    // Main header: 56 bytes at 32.
    EXPECT_EQ(FourCc(avi, 24), "avih");
    EXPECT_EQ(U32(avi, 28), 56u);
    EXPECT_EQ(U32(avi, 32), 125000u); // microseconds per frame
    EXPECT_EQ(U32(avi, 44), 0x10u);   // has an index
    EXPECT_EQ(U32(avi, 48), 3u);      // frames
    EXPECT_EQ(U32(avi, 56), 1u);      // streams
    EXPECT_EQ(U32(avi, 64), 4u);
    EXPECT_EQ(U32(avi, 68), 2u);
    // Stream list: header (56 bytes) then format (BITMAPINFOHEADER and a whole colour table).
    EXPECT_EQ(FourCc(avi, 88), "LIST");
    EXPECT_EQ(FourCc(avi, 96), "strl");
    EXPECT_EQ(FourCc(avi, 100), "strh");
    EXPECT_EQ(U32(avi, 104), 56u);
    EXPECT_EQ(FourCc(avi, 108), "vids");
    EXPECT_EQ(FourCc(avi, 112), "mrle");
    EXPECT_EQ(U32(avi, 128), 1u); // scale
    EXPECT_EQ(U32(avi, 132), 8u); // rate
    EXPECT_EQ(U32(avi, 140), 3u); // length
    EXPECT_EQ(FourCc(avi, 164), "strf");
    EXPECT_EQ(U32(avi, 168), 40u + 256 * 4);
    EXPECT_EQ(U32(avi, 172), 40u);
    EXPECT_EQ(avi[186], 8);         // bits per pixel
    EXPECT_EQ(U32(avi, 188), 1u);   // BI_RLE8
    EXPECT_EQ(U32(avi, 204), 256u); // colours used
    // Blue, green, red, reserved; unused entries are black.
    EXPECT_EQ(Bytes(avi.begin() + 212, avi.begin() + 224),
              (Bytes{0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0}));
    // The frames, then an index whose offsets count from "movi" and name key frames.
    constexpr std::size_t kMovi = 172 + 40 + 1024;
    EXPECT_EQ(FourCc(avi, kMovi), "LIST");
    EXPECT_EQ(FourCc(avi, kMovi + 8), "movi");
    const std::size_t index = kMovi + 8 + U32(avi, kMovi + 4);
    ASSERT_EQ(FourCc(avi, index), "idx1");
    EXPECT_EQ(U32(avi, index + 4), 3u * 16);
    for (std::size_t frame = 0; frame < 3; ++frame) {
        const std::size_t entry = index + 8 + frame * 16;
        EXPECT_EQ(FourCc(avi, entry), "00dc");
        EXPECT_EQ(U32(avi, entry + 4), 0x10u);
        const std::size_t chunk = kMovi + 8 + U32(avi, entry + 8);
        EXPECT_EQ(FourCc(avi, chunk), "00dc");
        EXPECT_EQ(U32(avi, chunk + 4), U32(avi, entry + 12));
        const Bytes stored(avi.begin() + static_cast<std::ptrdiff_t>(chunk + 8),
                           avi.begin() +
                               static_cast<std::ptrdiff_t>(chunk + 8 + U32(avi, chunk + 4)));
        EXPECT_EQ(stored, EncodeRle8(4, 2, clip.Frames[frame]));
    }
}

} // namespace
} // namespace carvelle
