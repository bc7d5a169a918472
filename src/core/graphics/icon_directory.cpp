/*
 * Picks which entry of an icon directory to decode: it checks the six-byte header, the icon type
 * and that every sixteen-byte entry fits, then keeps the entry with the largest area, breaking
 * ties by bit depth.
 */
#include "icon_directory.h"

#include "graphics/byte_view.h"

namespace carvelle {

std::optional<std::size_t> BestIconEntry(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t kHeaderSize = 6;
    constexpr std::size_t kEntrySize = 16;
    constexpr std::uint16_t kIconType = 1;
    const ByteView view(bytes);
    const std::size_t count = view.U16(4);
    if (!view.Has(0, kHeaderSize) || view.U16(0) != 0 || view.U16(2) != kIconType || count == 0 ||
        !view.Has(kHeaderSize, count * kEntrySize)) {
        return std::nullopt;
    }
    std::optional<std::size_t> best;
    std::uint64_t bestArea = 0;
    int bestBits = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kHeaderSize + i * kEntrySize;
        // A width or height byte of 0 means 256.
        const std::uint64_t width = view.U8(at) == 0 ? 256 : view.U8(at);
        const std::uint64_t height = view.U8(at + 1) == 0 ? 256 : view.U8(at + 1);
        const int colours = view.U8(at + 2);
        int bits = view.U16(at + 6);
        if (bits == 0) {
            // An entry that gives no bit depth gets one from its colour count: 0 colours means 8
            // bits, up to 2 means 1, up to 16 means 4 and more means 8.
            bits = colours == 0 ? 8 : colours <= 2 ? 1 : colours <= 16 ? 4 : 8;
        }
        const std::uint64_t area = width * height;
        // Area wins first, so a 48×48 4-bit entry (area 2304) beats a 32×32 8-bit one (1024); on a
        // full tie the earlier entry stays.
        if (!best || area > bestArea || (area == bestArea && bits > bestBits)) {
            best = i;
            bestArea = area;
            bestBits = bits;
        }
    }
    return best;
}

} // namespace carvelle
