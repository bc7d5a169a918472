#include "sample_media.h"

#include "common/stream.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace carvelle {

namespace {

void PutTag(MemoryStream& out, const char* tag) {
    out.Write(tag, 4);
}

void Put16(MemoryStream& out, std::uint32_t value) {
    WriteInt16(out, static_cast<std::int16_t>(static_cast<std::uint16_t>(value)));
}

std::uint8_t Mix(std::uint32_t a, std::uint32_t b, int shift, double t) {
    const double from = (a >> shift) & 0xFF;
    const double to = (b >> shift) & 0xFF;
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
}

} // namespace

std::vector<std::uint8_t> SampleBitmap(int width, int height,
                                       const std::function<std::uint32_t(int x, int y)>& pixel) {
    const int rowSize = (width * 3 + 3) / 4 * 4;
    const auto pixelBytes = static_cast<std::uint32_t>(rowSize * height);
    MemoryStream out;
    out.Write("BM", 2);
    WriteUInt32(out, 54 + pixelBytes);
    WriteUInt32(out, 0);
    WriteUInt32(out, 54);
    WriteUInt32(out, 40); // BITMAPINFOHEADER
    WriteInt32(out, width);
    WriteInt32(out, height); // positive: rows are stored bottom-up
    Put16(out, 1);
    Put16(out, 24);
    WriteUInt32(out, 0);
    WriteUInt32(out, pixelBytes);
    WriteUInt32(out, 2835);
    WriteUInt32(out, 2835);
    WriteUInt32(out, 0);
    WriteUInt32(out, 0);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(rowSize), 0);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t rgb = pixel(x, y);
            const auto at = static_cast<std::size_t>(x) * 3;
            row[at] = static_cast<std::uint8_t>(rgb);
            row[at + 1] = static_cast<std::uint8_t>(rgb >> 8);
            row[at + 2] = static_cast<std::uint8_t>(rgb >> 16);
        }
        out.Write(row.data(), row.size());
    }
    return out.Bytes();
}

std::uint32_t MixColour(std::uint32_t from, std::uint32_t to, double t) {
    return static_cast<std::uint32_t>(Mix(from, to, 16, t)) << 16 |
           static_cast<std::uint32_t>(Mix(from, to, 8, t)) << 8 | Mix(from, to, 0, t);
}

std::vector<std::uint8_t> SampleEmblemBitmap(int width, int height, std::uint32_t light,
                                             std::uint32_t dark) {
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    const double radius = std::min(width, height) / 2.0 - 2;
    return SampleBitmap(width, height, [&](int x, int y) {
        const double distance = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        return distance <= radius ? MixColour(light, dark, distance / radius) : 0xFFFFFFu;
    });
}

std::vector<std::uint8_t> SampleDocumentBitmap(int size, std::uint32_t tint) {
    // A sheet with a folded corner, a band of the tint and grey lines of text; the white
    // around it is the bottom-left key colour, so it shows transparent.
    const int left = size / 6;
    const int right = size - 1 - size / 6;
    const int top = 0;
    const int bottom = size - 2;
    const int fold = std::max(3, size / 4);
    const int band = std::max(2, size / 8);
    return SampleBitmap(size, size, [&](int x, int y) -> std::uint32_t {
        if (x < left || x > right || y < top || y > bottom) {
            return 0xFFFFFF;
        }
        const int fromCorner = (right - x) + (y - top); // 0 at the top-right corner
        if (fromCorner < fold) {
            return 0xFFFFFF;
        }
        if (fromCorner == fold || x == left || x == right || y == top || y == bottom) {
            return 0x5A6475;
        }
        if (y > top + 1 && y <= top + 1 + band && x < right - fold) {
            return tint;
        }
        const int textTop = top + band + 3;
        if (y >= textTop && (y - textTop) % 3 == 1 && x > left + 1 && x < right - 1 &&
            y < bottom - 1) {
            return 0xA8B0BE;
        }
        return 0xFCFCFC;
    });
}

std::vector<std::uint8_t> SampleClickSound() {
    constexpr std::uint32_t kRate = 22050;
    constexpr std::uint32_t kSamples = kRate / 20; // 50 ms
    MemoryStream out;
    PutTag(out, "RIFF");
    WriteUInt32(out, 36 + kSamples * 2);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    WriteUInt32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1);
    WriteUInt32(out, kRate);
    WriteUInt32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    WriteUInt32(out, kSamples * 2);
    for (std::uint32_t i = 0; i < kSamples; ++i) {
        const double fade = 1.0 - static_cast<double>(i) / kSamples;
        const double value = std::sin(2 * std::numbers::pi * 1200.0 * i / kRate) * fade * 12000;
        WriteInt16(out, static_cast<std::int16_t>(value));
    }
    return out.Bytes();
}

} // namespace carvelle
