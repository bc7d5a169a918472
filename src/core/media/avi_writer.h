#pragma once

#include <cstdint>
#include <vector>

namespace carvelle {

// A silent AVI clip of 8-bit pictures compressed with Microsoft RLE, the form animation
// controls have always played: small for the flat colours of drawn animations.
struct Rle8Clip {
    int Width = 0;
    int Height = 0;
    int FramesPerSecond = 10;
    // Up to 256 colours, 0xRRGGBB. The table is always written whole: GStreamer's decoder
    // takes no shorter one.
    std::vector<std::uint32_t> Palette;
    std::vector<std::vector<std::uint8_t>> Frames; // Width x Height palette indices, top row first
};

std::vector<std::uint8_t> WriteRle8Avi(const Rle8Clip& clip);

// One picture in Microsoft RLE (8 bits): rows bottom-up as runs, each row closed by an
// end-of-line and the picture by an end-of-bitmap.
std::vector<std::uint8_t> EncodeRle8(int width, int height,
                                     const std::vector<std::uint8_t>& pixels);

} // namespace carvelle
