/*
 * Parses a bitmap header, either the 12-byte core form or an info header of 40 bytes or more, into
 * DibHeader. Headers of other sizes, sides beyond 32768 and unsupported bit depths are rejected.
 * BmpFromDib puts a 14-byte file header in front of the header and pixels. DibBitsOffset skips the
 * header and colour table to find the pixels. DibSizeOf reports the width and the signed height.
 */
#include "device_bitmap.h"

#include "graphics/byte_view.h"

#include <cstdlib>

namespace carvelle {

namespace {

constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr int kMaxSide = 32768;

struct DibHeader {
    std::uint32_t Size = 0;
    int Width = 0;
    int Height = 0;
    int BitCount = 0;
    std::uint32_t Compression = 0;
    std::uint32_t ColoursUsed = 0;
};

bool ParseHeader(std::span<const std::uint8_t> info, DibHeader& header) {
    const ByteView view(info);
    header.Size = view.U32(0);
    // Core headers hold 16-bit unsigned sides, so their height is never negative.
    if (header.Size == kCoreHeaderSize && view.Has(0, kCoreHeaderSize)) {
        header.Width = view.U16(4);
        header.Height = view.U16(6);
        header.BitCount = view.U16(10);
    } else if (header.Size >= kInfoHeaderSize && view.Has(0, header.Size)) {
        header.Width = view.S32(4);
        header.Height = view.S32(8);
        header.BitCount = view.U16(14);
        header.Compression = view.U32(16);
        header.ColoursUsed = view.U32(32);
    } else {
        return false;
    }
    const int bits = header.BitCount;
    // Width must be positive. Height may be negative, meaning rows are stored top-down. Both are
    // at most 32768 in size.
    return header.Width > 0 && header.Width <= kMaxSide && header.Height != 0 &&
           std::abs(header.Height) <= kMaxSide &&
           (bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32);
}

std::size_t ColourTableBytes(const DibHeader& header) {
    constexpr std::uint32_t kBitFields = 3;
    // Core headers use 3-byte colour entries, while info headers use 4-byte entries.
    const std::size_t entry = header.Size == kCoreHeaderSize ? 3 : 4;
    std::size_t colours = header.ColoursUsed;
    if (colours == 0 && header.BitCount <= 8) {
        // An 8-bit bitmap that declares 0 colours gets 256 entries, and a 24-bit one gets none.
        colours = std::size_t{1} << header.BitCount;
    }
    colours = std::min<std::size_t>(colours, 256);
    const std::size_t masks =
        header.Compression == kBitFields && header.Size == kInfoHeaderSize ? 12 : 0;
    return colours * entry + masks;
}

void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

} // namespace

std::shared_ptr<const std::vector<std::uint8_t>> BmpFromDib(std::span<const std::uint8_t> info,
                                                            std::span<const std::uint8_t> bits) {
    DibHeader header;
    if (!ParseHeader(info, header)) {
        return nullptr;
    }
    constexpr std::uint32_t kUncompressed = 0;
    constexpr std::uint32_t kBitFields = 3;
    if (header.Compression == kUncompressed || header.Compression == kBitFields) {
        // Rows are padded to 32 bits. A width of 10 at 24 bits is 240 bits, and (240 + 31) / 32 *
        // 4 gives 32 bytes.
        const std::size_t stride =
            (static_cast<std::size_t>(header.Width) * static_cast<std::size_t>(header.BitCount) +
             31) /
            32 * 4;
        // Compressed pixels are not checked here, because their length does not follow from the
        // stride.
        if (stride * static_cast<std::size_t>(std::abs(header.Height)) > bits.size()) {
            return nullptr;
        }
    }
    constexpr std::size_t kFileHeaderSize = 14;
    // The 14 bytes start as zero; the size fields are patched in once the contents are appended,
    // and the reserved fields stay zero.
    auto bmp = std::make_shared<std::vector<std::uint8_t>>(kFileHeaderSize);
    (*bmp)[0] = 'B';
    (*bmp)[1] = 'M';
    bmp->insert(bmp->end(), info.begin(), info.end());
    bmp->insert(bmp->end(), bits.begin(), bits.end());
    PutU32(*bmp, 2, static_cast<std::uint32_t>(bmp->size()));
    // The pixel offset assumes the pixels follow the header and colour table directly.
    PutU32(*bmp, 10, static_cast<std::uint32_t>(kFileHeaderSize + info.size()));
    return bmp;
}

std::size_t DibBitsOffset(std::span<const std::uint8_t> packed) {
    DibHeader header;
    if (!ParseHeader(packed, header)) {
        return 0;
    }
    const std::size_t offset = header.Size + ColourTableBytes(header);
    // An offset past the end of the data is reported as 0, the same as an unknown header.
    return offset <= packed.size() ? offset : 0;
}

DibSize DibSizeOf(std::span<const std::uint8_t> info) {
    DibHeader header;
    if (!ParseHeader(info, header)) {
        return {};
    }
    return {header.Width, header.Height};
}

} // namespace carvelle
