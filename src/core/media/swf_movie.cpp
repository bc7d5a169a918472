/*
 * Writes small SWF movies of a coloured square sliding across a background, and rewrites existing
 * movies so they stop at their last frame instead of looping. Tags go through PutTag with a short
 * or long header. Bit-packed fields (rectangles, shape records, matrices) go through BitWriter,
 * with widths from SignedBits. StopAtLastFrame runs ReadSwfHeader, Body and FirstTag in that order
 * to reach the first top-level tag, then walks the tags and inserts a stop action; its output is
 * always uncompressed.
 */
#include "swf_movie.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace carvelle {

namespace {

// Sizes and positions in a movie are in twips, twenty to a pixel.
constexpr int kTwipsPerPixel = 20;
constexpr uint32_t kHeaderSize = 8;
// Movies larger than this are played as they are, not rewritten.
constexpr uint32_t kLargestRewrite = 64u << 20;

enum TagCode : uint16_t {
    kEnd = 0,
    kShowFrame = 1,
    kDefineShape = 2,
    kSetBackgroundColor = 9,
    kDoAction = 12,
    kPlaceObject2 = 26,
};

// Fields of a movie are packed most significant bit first.
class BitWriter {
public:
    void Put(uint32_t value, int bits) {
        for (int bit = bits - 1; bit >= 0; --bit) {
            // Bits are shifted in from the right, so the first bit put ends up as the byte's top
            // bit.
            current_ = static_cast<uint8_t>((current_ << 1) | ((value >> bit) & 1u));
            if (++used_ == 8) {
                Flush();
            }
        }
    }
    void PutSigned(int32_t value, int bits) { Put(static_cast<uint32_t>(value), bits); }
    std::vector<uint8_t> Finish() {
        if (used_ > 0) {
            // A partial last byte is left-aligned, with its unused low bits zero.
            current_ = static_cast<uint8_t>(current_ << (8 - used_));
            Flush();
        }
        return std::move(bytes_);
    }

private:
    void Flush() {
        bytes_.push_back(current_);
        current_ = 0;
        used_ = 0;
    }
    std::vector<uint8_t> bytes_;
    uint8_t current_ = 0;
    int used_ = 0;
};

// Bits a signed field needs to hold every value.
int SignedBits(std::initializer_list<int32_t> values) {
    int bits = 1;
    for (int32_t value : values) {
        // For a negative value ~value gives the magnitude to measure, so -1 needs 1 bit and -400,
        // like 400, needs 10.
        const uint32_t magnitude = static_cast<uint32_t>(value < 0 ? ~value : value);
        int needed = 1;
        // needed stops one past the highest set bit, leaving room for the sign: 400 has nine value
        // bits and gets 10.
        while (needed < 32 && (magnitude >> (needed - 1)) != 0) {
            ++needed;
        }
        bits = std::max(bits, needed);
    }
    return bits;
}

std::vector<uint8_t> Rect(int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax) {
    BitWriter bits;
    const int size = SignedBits({xMin, xMax, yMin, yMax});
    // Five bits give the field width, then xMin, xMax, yMin and yMax follow at that width. A
    // 6400-twip side needs 14 bits, so 5 + 4 × 14 = 61 bits fill eight bytes.
    bits.Put(static_cast<uint32_t>(size), 5);
    for (int32_t value : {xMin, xMax, yMin, yMax}) {
        bits.PutSigned(value, size);
    }
    return bits.Finish();
}

void Append(std::vector<uint8_t>& out, std::span<const uint8_t> bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

void PutU16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    PutU16(out, value & 0xFFFFu);
    PutU16(out, value >> 16);
}

void PutRgb(std::vector<uint8_t>& out, uint32_t rgb) {
    out.push_back(static_cast<uint8_t>(rgb >> 16));
    out.push_back(static_cast<uint8_t>(rgb >> 8));
    out.push_back(static_cast<uint8_t>(rgb));
}

void PutTag(std::vector<uint8_t>& out, uint16_t code, std::span<const uint8_t> body) {
    // Bodies under 63 bytes fit the six-bit length of the short header, and 63 itself marks a
    // following 32-bit length; ShowFrame with no body encodes as 40 00.
    if (body.size() < 0x3F) {
        PutU16(out, static_cast<uint32_t>(code << 6) | static_cast<uint32_t>(body.size()));
    } else {
        PutU16(out, static_cast<uint32_t>(code << 6) | 0x3Fu);
        PutU32(out, static_cast<uint32_t>(body.size()));
    }
    Append(out, body);
}

// A square of `side` twips at the shape's origin, filled with one colour.
std::vector<uint8_t> SquareShape(uint16_t id, int32_t side, uint32_t colour) {
    std::vector<uint8_t> body;
    PutU16(body, id);
    Append(body, Rect(0, side, 0, side));
    body.push_back(1);    // one fill style
    body.push_back(0x00); // solid
    PutRgb(body, colour);
    body.push_back(0); // no line styles
    BitWriter bits;
    // One bit of fill index is enough for style 1, and no line bits are needed since there are no
    // line styles.
    bits.Put(1, 4); // fill index bits
    bits.Put(0, 4); // line index bits
    // Style change: move to the origin, fill style 1 on the left of the edges.
    bits.Put(0, 1);
    bits.Put(0b00101, 5); // new styles 0, line 0, fill1 1, fill0 0, move 1
    bits.Put(1, 5);       // move bits
    bits.PutSigned(0, 1);
    bits.PutSigned(0, 1);
    bits.Put(1, 1); // fill style 1
    // Both deltas share one width that fits side and -side, and the straight-edge record stores
    // that width less 2.
    const int size = SignedBits({side, -side});
    auto edge = [&](bool vertical, int32_t delta) {
        bits.Put(1, 1); // edge
        bits.Put(1, 1); // straight
        bits.Put(static_cast<uint32_t>(size - 2), 4);
        bits.Put(0, 1); // not a general line
        bits.Put(vertical ? 1 : 0, 1);
        bits.PutSigned(delta, size);
    };
    // The four edges go right, down, left and up by side twips, closing the square at the origin.
    edge(false, side);
    edge(true, side);
    edge(false, -side);
    edge(true, -side);
    bits.Put(0, 6); // end of shape
    Append(body, bits.Finish());
    return body;
}

std::vector<uint8_t> Place(uint16_t id, bool move, int32_t x, int32_t y) {
    std::vector<uint8_t> body;
    // 0x04 means a matrix follows. 0x01 moves what already sits at the depth and 0x02 places a new
    // character, which is why the id is written only when not moving.
    body.push_back(static_cast<uint8_t>(0x04 | (move ? 0x01 : 0x02))); // matrix; move or new
    PutU16(body, 1);                                                   // depth
    if (!move) {
        PutU16(body, id);
    }
    BitWriter bits;
    // Only a translation is written, without scale or rotation parts: x and y at a width fitting
    // both.
    bits.Put(0, 1); // no scale
    bits.Put(0, 1); // no rotation
    const int size = SignedBits({x, y});
    bits.Put(static_cast<uint32_t>(size), 5);
    bits.PutSigned(x, size);
    bits.PutSigned(y, size);
    Append(body, bits.Finish());
    return body;
}

// The movie's bytes after the eight-byte header, inflated when compressed with zlib.
std::optional<std::vector<uint8_t>> Body(std::span<const uint8_t> movie, const SwfHeader& header) {
    // Length covers the header too, so it must be at least 8, and anything over kLargestRewrite is
    // refused before a buffer is sized from it.
    if (header.Length < kHeaderSize || header.Length > kLargestRewrite) {
        return std::nullopt;
    }
    const std::span<const uint8_t> rest = movie.subspan(kHeaderSize);
    // An uncompressed movie is copied up to its stated length, and bytes beyond it are dropped; a
    // shorter file fails.
    if (movie[0] == 'F') {
        if (rest.size() < header.Length - kHeaderSize) {
            return std::nullopt;
        }
        return std::vector<uint8_t>(rest.begin(), rest.begin() + (header.Length - kHeaderSize));
    }
    // zlib cannot inflate beyond about 1032 times its input: a longer claim is damage, and
    // must not size the buffer.
    if (movie[0] != 'C' || (header.Length - kHeaderSize) / 1032 > rest.size()) {
        return std::nullopt;
    }
    std::vector<uint8_t> body(header.Length - kHeaderSize);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        return std::nullopt;
    }
    stream.next_in = const_cast<Bytef*>(rest.data());
    stream.avail_in = static_cast<uInt>(std::min<size_t>(rest.size(), UINT32_MAX));
    stream.next_out = body.data();
    stream.avail_out = static_cast<uInt>(body.size());
    // A single Z_FINISH call must fill the whole buffer. Z_OK or Z_BUF_ERROR with a full buffer
    // means input remained past the stated length, and that input is ignored.
    const int result = inflate(&stream, Z_FINISH);
    const bool whole = (result == Z_STREAM_END || result == Z_OK || result == Z_BUF_ERROR) &&
                       stream.avail_out == 0;
    inflateEnd(&stream);
    if (!whole) {
        return std::nullopt;
    }
    return body;
}

// Offset of the first tag: after the stage rectangle, the frame rate and the frame count.
std::optional<size_t> FirstTag(std::span<const uint8_t> body) {
    if (body.empty()) {
        return std::nullopt;
    }
    // The stage rectangle's width field is its first five bits, body[0] >> 3. Its size in bits is
    // rounded up to bytes and 4 is added for frame rate and frame count; with 14-bit fields that
    // is 61 bits, 8 bytes, offset 12.
    const size_t rectBits = 5 + 4 * static_cast<size_t>(body[0] >> 3);
    const size_t offset = (rectBits + 7) / 8 + 4;
    if (offset > body.size()) {
        return std::nullopt;
    }
    return offset;
}

} // namespace

std::vector<uint8_t> WriteSwfMovie(const SwfMovieSpec& spec) {
    std::vector<uint8_t> body =
        Rect(0, spec.Width * kTwipsPerPixel, 0, spec.Height * kTwipsPerPixel);
    // The frame rate is 8.8 fixed point, so a whole rate goes in the high byte: 12 becomes 0x0C00.
    PutU16(body, static_cast<uint32_t>(spec.FrameRate) << 8);
    const int frames = std::max(spec.Frames, 1);
    PutU16(body, static_cast<uint32_t>(frames));

    std::vector<uint8_t> colour;
    PutRgb(colour, spec.Background);
    PutTag(body, kSetBackgroundColor, colour);
    constexpr uint16_t kSquare = 1;
    if (spec.Side > 0) {
        PutTag(body, kDefineShape,
               SquareShape(kSquare, spec.Side * kTwipsPerPixel, spec.SquareColour));
    }
    for (int frame = 0; frame < frames; ++frame) {
        if (spec.Side > 0) {
            // x moves linearly in whole pixels from FromX on frame 0 to ToX on the last: FromX 0
            // and ToX 90 over 4 frames give 0, 30, 60, 90.
            const int x = frames == 1 ? spec.FromX
                                      : spec.FromX + (spec.ToX - spec.FromX) * frame / (frames - 1);
            // The first frame places the square at depth 1, and later frames move it there.
            PutTag(body, kPlaceObject2,
                   Place(kSquare, frame > 0, x * kTwipsPerPixel, spec.Y * kTwipsPerPixel));
        }
        PutTag(body, kShowFrame, {});
    }
    PutTag(body, kEnd, {});

    // Signature FWS means uncompressed, here version 10; the length counts the 8-byte header plus
    // the body.
    std::vector<uint8_t> movie{'F', 'W', 'S', 10};
    PutU32(movie, static_cast<uint32_t>(kHeaderSize + body.size()));
    Append(movie, body);
    return movie;
}

std::optional<SwfHeader> ReadSwfHeader(std::span<const uint8_t> movie) {
    // F marks an uncompressed body, C zlib and Z LZMA. Byte 3 is the version and bytes 4 to 7 the
    // little-endian total length, which is not compared with the data here.
    if (movie.size() < kHeaderSize || movie[1] != 'W' || movie[2] != 'S' ||
        (movie[0] != 'F' && movie[0] != 'C' && movie[0] != 'Z')) {
        return std::nullopt;
    }
    SwfHeader header;
    header.Version = movie[3];
    header.Compressed = movie[0] != 'F';
    header.Length = static_cast<uint32_t>(movie[4]) | static_cast<uint32_t>(movie[5]) << 8 |
                    static_cast<uint32_t>(movie[6]) << 16 | static_cast<uint32_t>(movie[7]) << 24;
    return header;
}

std::optional<std::vector<uint8_t>> StopAtLastFrame(std::span<const uint8_t> movie) {
    const std::optional<SwfHeader> header = ReadSwfHeader(movie);
    if (!header) {
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> body = Body(movie, *header);
    if (!body) {
        return std::nullopt;
    }
    const std::optional<size_t> first = FirstTag(*body);
    if (!first) {
        return std::nullopt;
    }
    // Walk the top-level tags to the last frame's end.
    std::optional<size_t> lastShowFrame;
    size_t offset = *first;
    for (;;) {
        // The walk needs an End tag, and running out of bytes before one fails the whole rewrite.
        // The subtractions cannot wrap because offset never passes the body's size.
        if (body->size() - offset < 2) {
            return std::nullopt;
        }
        const uint16_t codeAndLength =
            static_cast<uint16_t>((*body)[offset] | (*body)[offset + 1] << 8);
        const uint16_t code = codeAndLength >> 6;
        size_t length = codeAndLength & 0x3Fu;
        size_t headerSize = 2;
        // A length of 0x3F means the real length follows in four bytes.
        if (length == 0x3F) {
            if (body->size() - offset < 6) {
                return std::nullopt;
            }
            length = static_cast<size_t>((*body)[offset + 2]) | (*body)[offset + 3] << 8 |
                     (*body)[offset + 4] << 16 | static_cast<size_t>((*body)[offset + 5]) << 24;
            headerSize = 6;
        }
        if (body->size() - offset - headerSize < length) {
            return std::nullopt;
        }
        if (code == kShowFrame) {
            // This is the offset of the latest ShowFrame's tag header. The stop action goes just
            // in front of it, so it runs when the last frame is shown.
            lastShowFrame = offset;
        }
        offset += headerSize + length;
        if (code == kEnd) {
            break;
        }
    }
    if (!lastShowFrame) {
        return std::nullopt;
    }
    // DoAction with body 07 00 encodes as 02 03 07 00.
    constexpr uint8_t kStopAction[] = {0x07, 0x00}; // stop, end of actions
    std::vector<uint8_t> stop;
    PutTag(stop, kDoAction, kStopAction);
    // The resize happens before the insert, and lastShowFrame lies before offset, so the insertion
    // point stays inside the body.
    body->resize(offset); // anything after the end tag is not part of the movie
    body->insert(body->begin() + static_cast<std::ptrdiff_t>(*lastShowFrame), stop.begin(),
                 stop.end());

    // The rewrite is always uncompressed with the original version byte. Its length is recomputed
    // for the body, now four bytes longer.
    std::vector<uint8_t> rewritten{'F', 'W', 'S', static_cast<uint8_t>(header->Version)};
    PutU32(rewritten, static_cast<uint32_t>(kHeaderSize + body->size()));
    Append(rewritten, *body);
    return rewritten;
}

} // namespace carvelle
