/*
 * Reads and writes one picture field of a menu: a tag, three bytes, a marker, width, height, a
 * block size and a byte count, then a zlib stream of little-endian 32-bit pixels. Reading happens
 * in two steps. ReadPackedPictureField checks every size against the stream, fixed bounds and a
 * byte budget shared across calls, then copies the compressed block. InflatePicture later expands
 * that block into a Frame. WritePictureField emits the same layout, and SizeIsSane is the bound
 * that both directions apply.
 */
#include "picture_field.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace carvelle::launcher {

namespace {

// Deflate never packs more than 1032 bytes into one, so a block claiming more is damaged.
constexpr std::uint64_t kMaxDeflateRatio = 1032;

// Both sides must be positive and at most kMaxPictureSide, and the four-byte pixels must fit
// kMaxPictureBytes; the product is taken in 64 bits so it cannot wrap. 8192 × 8192 × 4 is exactly
// 256 MiB and passes, while 16384 × 16384 passes the side test but fails on bytes.
bool SizeIsSane(std::int32_t width, std::int32_t height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4 <=
               kMaxPictureBytes;
}

// Inflates exactly `size` bytes from `in` into `out`; what follows them is ignored.
bool InflateExactly(const std::vector<std::uint8_t>& in, std::uint8_t* out, std::size_t size) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        return false;
    }
    bool ok = false;
    std::size_t offered = 0;
    z.next_out = out;
    z.avail_out = static_cast<uInt>(size);
    while (true) {
        if (z.avail_in == 0) {
            // zlib counts input in a 32-bit uInt, so the block is offered in slices of at most
            // 2^30 bytes, each one only after the previous slice is used up.
            const std::size_t chunk = std::min<std::size_t>(in.size() - offered, 1u << 30);
            if (chunk == 0) {
                break; // the block ended before the picture did
            }
            z.next_in = const_cast<Bytef*>(in.data() + offered);
            z.avail_in = static_cast<uInt>(chunk);
            offered += chunk;
        }
        const int result = inflate(&z, Z_NO_FLUSH);
        // A full output is tested before the result code, so a stream that ends exactly at the
        // last pixel (Z_STREAM_END) still succeeds, and input after the picture is never inflated.
        if (z.avail_out == 0) {
            ok = true; // every byte the picture needs
            break;
        }
        if (result != Z_OK) {
            break; // a damaged stream, or one that ended early
        }
    }
    inflateEnd(&z);
    return ok;
}

} // namespace

bool ReadPackedPictureField(FieldReader& reader, PackedPicture& picture, std::uint64_t& budget) {
    // On a wrong tag one byte is still consumed before the reader is failed.
    if (!reader.ExpectTag(kPictureFieldTag)) {
        reader.ReadRawByte();
        reader.Fail();
        return false;
    }
    // The three bytes after the tag are skipped unchecked; WritePictureField writes 1, the field
    // number and 0 there.
    for (int i = 0; i < 3; ++i) {
        reader.ReadRawByte();
    }
    const std::int32_t marker = reader.ReadRawInt32();
    if (reader.Failed() || marker == -1) {
        // A picture kept in a file of its own has no settled layout; it counts as failed.
        reader.Fail();
        return false;
    }
    const std::int32_t width = reader.ReadRawInt32();
    const std::int32_t height = reader.ReadRawInt32();
    const std::int32_t blockSize = reader.ReadRawInt32();
    Stream& stream = reader.Source();
    // The block size counts the four-byte byte count as well as the zlib data, hence the minimum
    // of 4. It is compared with what remains before the byte count is read, so the whole block,
    // count included, lies in the stream.
    if (reader.Failed() || blockSize < 4 ||
        static_cast<std::uint64_t>(blockSize) > stream.Remaining()) {
        reader.Fail();
        return false;
    }
    const std::int32_t count = reader.ReadRawInt32();
    const std::uint64_t compressed = static_cast<std::uint64_t>(blockSize) - 4;
    // The byte count must equal width × height × 4 (in 64 bits), fit the remaining budget, and be
    // reachable from the compressed size: a 1000-byte zlib block may claim at most 1,032,000
    // bytes.
    const bool sane =
        !reader.Failed() && SizeIsSane(width, height) &&
        static_cast<std::int64_t>(count) == static_cast<std::int64_t>(width) * height * 4 &&
        static_cast<std::uint64_t>(count) <= budget &&
        static_cast<std::uint64_t>(count) <= compressed * kMaxDeflateRatio;
    if (!sane) {
        reader.Fail();
        return false;
    }
    // The block lies inside the stream (checked above), so this allocation is bounded by it.
    std::vector<std::uint8_t> deflated(static_cast<std::size_t>(compressed));
    try {
        stream.ReadExact(deflated.data(), deflated.size());
    } catch (const StreamError&) {
        reader.Fail();
        return false;
    }
    picture.Width = width;
    picture.Height = height;
    picture.Deflated = std::move(deflated);
    // The budget is reduced only here, after the block was read, so a failed picture leaves it
    // untouched.
    budget -= static_cast<std::uint64_t>(count);
    return true;
}

bool InflatePicture(const PackedPicture& picture, Frame& frame) {
    if (!SizeIsSane(picture.Width, picture.Height)) {
        return false;
    }
    // Stored pixels are little-endian 32-bit values: inflated straight into place.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(picture.Width) *
                                      static_cast<std::size_t>(picture.Height));
    if (!InflateExactly(picture.Deflated, reinterpret_cast<std::uint8_t*>(pixels.data()),
                        pixels.size() * 4)) {
        return false;
    }
    // On a big-endian host each value is swapped after inflating, so Pixels holds the same numbers
    // as on a little-endian one.
    if constexpr (std::endian::native == std::endian::big) {
        for (std::uint32_t& pixel : pixels) {
            pixel = __builtin_bswap32(pixel);
        }
    }
    frame.Width = picture.Width;
    frame.Height = picture.Height;
    frame.Pixels = std::move(pixels);
    return true;
}

void WritePictureField(Stream& out, const Frame& frame, int number) {
    if (!SizeIsSane(frame.Width, frame.Height) ||
        frame.Pixels.size() !=
            static_cast<std::size_t>(frame.Width) * static_cast<std::size_t>(frame.Height)) {
        throw StreamError("picture size out of bounds or inconsistent with its pixels");
    }
    std::vector<std::uint8_t> raw(frame.Pixels.size() * 4);
    for (std::size_t i = 0; i < frame.Pixels.size(); ++i) {
        const std::uint32_t v = frame.Pixels[i];
        raw[i * 4] = static_cast<std::uint8_t>(v);
        raw[i * 4 + 1] = static_cast<std::uint8_t>(v >> 8);
        raw[i * 4 + 2] = static_cast<std::uint8_t>(v >> 16);
        raw[i * 4 + 3] = static_cast<std::uint8_t>(v >> 24);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        throw StreamError("picture could not be compressed");
    }
    // The header mirrors ReadPackedPictureField: tag, 1, the field number as one byte, 0, a zero
    // marker (the reader refuses -1), width, height, block size and byte count.
    WriteByte(out, kPictureFieldTag);
    WriteByte(out, 1);
    WriteByte(out, static_cast<std::uint8_t>(number));
    WriteByte(out, 0);
    WriteInt32(out, 0);
    WriteInt32(out, frame.Width);
    WriteInt32(out, frame.Height);
    // Adding 4 for the byte count that follows matches the reader's compressed = blockSize - 4.
    WriteInt32(out, static_cast<std::int32_t>(packedSize + 4));
    WriteInt32(out, static_cast<std::int32_t>(raw.size()));
    out.Write(packed.data(), packedSize);
}

} // namespace carvelle::launcher
