/*
 * Makes the sample project's media in memory as complete file images, so nothing has to be read
 * from disk. SampleBitmap writes the 24-bit BMP headers and padded rows and asks a per-pixel
 * callback for each colour. The emblem and document pictures are such callbacks, and MixColour
 * gives the emblem its shading. The click is a PCM WAVE written field by field. The two clips fill
 * one palette-index array per frame and hand the whole clip to WriteRle8Avi, and the movie is a
 * SwfMovieSpec handed to WriteSwfMovie.
 */
#include "sample_media.h"

#include "common/stream.h"
#include "media/avi_writer.h"
#include "media/swf_movie.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace carvelle {

namespace {

// Writes exactly the four characters of a chunk tag, with no terminator after them.
void PutTag(MemoryStream& out, const char* tag) {
    out.Write(tag, 4);
}

// Keeps the low 16 bits and reinterprets them as signed, so WriteInt16 emits the same bit pattern
// for unsigned header fields such as 24 or 16.
void Put16(MemoryStream& out, std::uint32_t value) {
    WriteInt16(out, static_cast<std::int16_t>(static_cast<std::uint16_t>(value)));
}

// Interpolates one 8-bit channel, picked by shift (16 red, 8 green, 0 blue), and rounds to the
// nearest value: from 0x00 to 0xFF at t = 0.5 gives 127.5, which lround makes 128.
std::uint8_t Mix(std::uint32_t a, std::uint32_t b, int shift, double t) {
    const double from = (a >> shift) & 0xFF;
    const double to = (b >> shift) & 0xFF;
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
}

} // namespace

std::vector<std::uint8_t> SampleBitmap(int width, int height,
                                       const std::function<std::uint32_t(int x, int y)>& pixel) {
    // Each stored row is padded to a multiple of four bytes: width 5 needs 15 bytes, and (15 + 3)
    // / 4 * 4 = 16.
    const int rowSize = (width * 3 + 3) / 4 * 4;
    const auto pixelBytes = static_cast<std::uint32_t>(rowSize * height);
    MemoryStream out;
    out.Write("BM", 2);
    // The 14-byte file header plus the 40-byte info header are the 54 bytes before the pixels, so
    // the file size is 54 plus the pixel bytes, and the offset field below also holds 54.
    WriteUInt32(out, 54 + pixelBytes);
    WriteUInt32(out, 0);
    WriteUInt32(out, 54);
    WriteUInt32(out, 40); // BITMAPINFOHEADER
    WriteInt32(out, width);
    WriteInt32(out, height); // positive: rows are stored bottom-up
    Put16(out, 1);
    Put16(out, 24);
    // No compression, then the pixel data size.
    WriteUInt32(out, 0);
    WriteUInt32(out, pixelBytes);
    WriteUInt32(out, 2835);
    WriteUInt32(out, 2835);
    // No palette follows 24-bit pixels, so both colour counts are zero.
    WriteUInt32(out, 0);
    WriteUInt32(out, 0);
    // One row buffer is reused for every row. Only the first width * 3 bytes are overwritten each
    // time, so the padding bytes stay zero.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(rowSize), 0);
    // Rows go out bottom row first because the positive height marks the file as bottom-up, while
    // the callback's y counts from the top.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t rgb = pixel(x, y);
            const auto at = static_cast<std::size_t>(x) * 3;
            // BMP pixels are stored blue, green, red, so the low byte of 0xRRGGBB comes first.
            row[at] = static_cast<std::uint8_t>(rgb);
            row[at + 1] = static_cast<std::uint8_t>(rgb >> 8);
            row[at + 2] = static_cast<std::uint8_t>(rgb >> 16);
        }
        out.Write(row.data(), row.size());
    }
    return out.Bytes();
}

// Blends red, green and blue separately and packs them back as 0xRRGGBB.
std::uint32_t MixColour(std::uint32_t from, std::uint32_t to, double t) {
    return static_cast<std::uint32_t>(Mix(from, to, 16, t)) << 16 |
           static_cast<std::uint32_t>(Mix(from, to, 8, t)) << 8 | Mix(from, to, 0, t);
}

std::vector<std::uint8_t> SampleEmblemBitmap(int width, int height, std::uint32_t light,
                                             std::uint32_t dark) {
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    // Two pixels less than half the smaller side leaves a white margin: for 112 x 112 the centre
    // is (56, 56) and the radius is 54.
    const double radius = std::min(width, height) / 2.0 - 2;
    return SampleBitmap(width, height, [&](int x, int y) {
        // Distance is measured from the pixel centre. distance / radius runs from 0 at the centre
        // (light) to 1 at the rim (dark), and every pixel outside the circle is white.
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
    // For size 16: left 2, right 13, bottom 14, fold 4 and band 2. The band fills rows 2 and 3
    // from x 3 to 8, and the text lines fall on rows 6, 9 and 12.
    const int fold = std::max(3, size / 4);
    const int band = std::max(2, size / 8);
    return SampleBitmap(size, size, [&](int x, int y) -> std::uint32_t {
        if (x < left || x > right || y < top || y > bottom) {
            return 0xFFFFFF;
        }
        // This is the sum of the distances from the right and top edges. So fromCorner < fold cuts
        // a triangle off the corner, and fromCorner == fold draws that triangle's diagonal edge.
        const int fromCorner = (right - x) + (y - top); // 0 at the top-right corner
        if (fromCorner < fold) {
            return 0xFFFFFF;
        }
        // The fold line and the four sheet edges take the border colour, so the tests below only
        // ever see interior pixels.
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
    // Integer division gives 22050 / 20 = 1102 samples.
    constexpr std::uint32_t kSamples = kRate / 20; // 50 ms
    MemoryStream out;
    PutTag(out, "RIFF");
    // The RIFF size counts everything after this field: 4 bytes for WAVE, 24 for the fmt chunk
    // with its header, 8 for the data header, plus 2 bytes per sample.
    WriteUInt32(out, 36 + kSamples * 2);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    WriteUInt32(out, 16);
    Put16(out, 1); // PCM
    // The sound is mono at kRate, so the byte rate is kRate * 2 and each 16-bit frame (block
    // align) is 2 bytes.
    Put16(out, 1);
    WriteUInt32(out, kRate);
    WriteUInt32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    WriteUInt32(out, kSamples * 2);
    for (std::uint32_t i = 0; i < kSamples; ++i) {
        // A 1200 Hz sine fades linearly to silence. Its peak of 12000 stays inside the int16
        // range.
        const double fade = 1.0 - static_cast<double>(i) / kSamples;
        const double value = std::sin(2 * std::numbers::pi * 1200.0 * i / kRate) * fade * 12000;
        WriteInt16(out, static_cast<std::int16_t>(value));
    }
    return out.Bytes();
}

std::vector<std::uint8_t> SampleClipAvi() {
    // Eight bars slide left while a white ball bounces across them.
    Rle8Clip clip;
    clip.Width = kSampleClipWidth;
    clip.Height = kSampleClipHeight;
    clip.FramesPerSecond = 10;
    // Indices 0 to 7 are the bars and index 8 is the white ball.
    clip.Palette = {0xD03030, 0xE08A20, 0xE0D040, 0x40B050, 0x30A0C0,
                    0x3050C0, 0x8040B0, 0xC04080, 0xFFFFFF};
    constexpr int kFrames = 40;
    constexpr int kBar = 20;
    constexpr int kRadius = 12;
    for (int frame = 0; frame < kFrames; ++frame) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(clip.Width * clip.Height));
        // The ball crosses from x 12 at frame 0 to x 148 at frame 39, so its radius stays clear of
        // both edges.
        const int ballX = kRadius + (clip.Width - 2 * kRadius) * frame / (kFrames - 1);
        // |sin| over one full turn gives two bounces per loop. For the 120-pixel height, ballY
        // runs from 106 at rest to 14 at the top.
        const double bounce = std::abs(std::sin(std::numbers::pi * 2 * frame / kFrames));
        const int ballY =
            clip.Height - kRadius - 2 - static_cast<int>(bounce * (clip.Height - 2 * kRadius - 4));
        for (int y = 0; y < clip.Height; ++y) {
            for (int x = 0; x < clip.Width; ++x) {
                const int dx = x - ballX;
                const int dy = y - ballY;
                // One palette index per pixel, row-major from the top. The bars move 4 pixels a
                // frame, so 40 frames shift them 160 pixels, exactly the eight 20-pixel bars, and
                // the loop joins up seamlessly.
                pixels[static_cast<std::size_t>(y * clip.Width + x)] =
                    dx * dx + dy * dy <= kRadius * kRadius
                        ? 8
                        : static_cast<std::uint8_t>(((x + frame * 4) / kBar) % 8);
            }
        }
        clip.Frames.push_back(std::move(pixels));
    }
    return WriteRle8Avi(clip);
}

std::vector<std::uint8_t> SampleSpinnerAvi() {
    // An orange ball circling on navy.
    Rle8Clip clip;
    clip.Width = clip.Height = kSampleSpinnerSize;
    clip.FramesPerSecond = 12;
    clip.Palette = {0x1A2A5A, 0xF08A24};
    constexpr int kFrames = 24;
    // For the 96-pixel size: centre 48, orbit about 26.9 and ball radius about 15.4. 24 frames at
    // 12 per second make one turn every two seconds.
    const double centre = kSampleSpinnerSize / 2.0;
    const double orbit = kSampleSpinnerSize * 0.28;
    const double radius = kSampleSpinnerSize * 0.16;
    for (int frame = 0; frame < kFrames; ++frame) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(clip.Width * clip.Height));
        const double angle = 2 * std::numbers::pi * frame / kFrames;
        const double ballX = centre + orbit * std::cos(angle);
        const double ballY = centre + orbit * std::sin(angle);
        for (int y = 0; y < clip.Height; ++y) {
            for (int x = 0; x < clip.Width; ++x) {
                // Index 1 (orange) inside the ball, index 0 (navy) everywhere else.
                pixels[static_cast<std::size_t>(y * clip.Width + x)] =
                    std::hypot(x + 0.5 - ballX, y + 0.5 - ballY) <= radius ? 1 : 0;
            }
        }
        clip.Frames.push_back(std::move(pixels));
    }
    return WriteRle8Avi(clip);
}

std::vector<std::uint8_t> SampleBannerMovie() {
    SwfMovieSpec movie;
    movie.Width = kSampleBannerWidth;
    movie.Height = kSampleBannerHeight;
    movie.FrameRate = 12;
    movie.Background = kSampleBannerStage;
    // 36 frames at 12 per second last three seconds.
    movie.Frames = 36;
    movie.Side = 40;
    movie.SquareColour = 0xFFFFFF;
    movie.FromX = 10;
    // The 40-pixel square travels from x 10 to x 190, ending 10 pixels from the right edge of the
    // 240-wide stage. Its y of 30 centres it in the 100-pixel height.
    movie.ToX = kSampleBannerWidth - 50;
    movie.Y = 30;
    return WriteSwfMovie(movie);
}

} // namespace carvelle
