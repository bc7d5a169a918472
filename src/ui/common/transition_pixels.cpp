/*
 * Routines that build transition frames by treating each image as rows of 32-bit words, reached
 * through the Row helpers; the frame is written row by row and never read. ComposeRows picks, run
 * by run, between two images using spans that a caller's mask fills for each row. CopyImage,
 * BlitShifted and ScaleInto copy, move or resample one source. Blend and BlendColour mix through
 * MixRow, which packs two pixels into one 64-bit word for Mix2. Uncovered and BandStart turn a
 * progress value or a band index into pixel positions, and every image passed in must match the
 * frame's size.
 */
#include "ui/common/transition_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace carvelle::ui::transition {

namespace {

const std::uint32_t* Row(const QImage& image, int y) {
    return reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
}

std::uint32_t* Row(QImage& image, int y) {
    return reinterpret_cast<std::uint32_t*>(image.scanLine(y));
}

void CopyRun(std::uint32_t* to, const std::uint32_t* from, int begin, int end) {
    if (end > begin) {
        // Four bytes per pixel. An empty or reversed run (end <= begin) copies nothing.
        std::memcpy(to + begin, from + begin, static_cast<std::size_t>(end - begin) * 4);
    }
}

// Two pixels at a time in a 64-bit word: red and blue, then alpha and green, each channel in
// a 16-bit lane that the products never overflow.
inline std::uint64_t Mix2(std::uint64_t a, std::uint64_t b, std::uint64_t weight) {
    constexpr std::uint64_t kLanes = 0x00ff00ff00ff00ffull;
    const std::uint64_t keep = 256 - weight;
    // Each 16-bit lane holds at most 255 * keep + 255 * weight = 65280, because keep + weight is
    // 256. The shift by 8 divides by 256 and the mask drops bits that spilled into the lane below.
    // For example, channels 200 and 100 at weight 64 give (200 * 192 + 100 * 64) >> 8 = 44800 >> 8
    // = 175.
    const std::uint64_t rb = (((a & kLanes) * keep + (b & kLanes) * weight) >> 8) & kLanes;
    // Alpha and green are shifted down before multiplying, so each sum ends in the high byte of
    // its lane. Masking with ~kLanes both divides by 256 and puts the byte back in place, with no
    // shift needed.
    const std::uint64_t ag = (((a >> 8) & kLanes) * keep + ((b >> 8) & kLanes) * weight) & ~kLanes;
    return rb | ag;
}

// One row of Mix2; `b` may be a single colour (stride 0).
void MixRow(const std::uint32_t* a, const std::uint32_t* b, bool bIsColour, std::uint32_t* out,
            int width, std::uint64_t weight) {
    const int pairs = width / 2;
    std::uint64_t colour2 = 0;
    if (bIsColour) {
        // The colour is copied into both halves, so one word stands for a pair of identical pixels
        // in every iteration.
        colour2 = (static_cast<std::uint64_t>(*b) << 32) | *b;
    }
    for (int i = 0; i < pairs; ++i) {
        std::uint64_t pa;
        std::uint64_t pb = colour2;
        // memcpy reads two adjacent pixels as one 64-bit value without an unaligned or type-punned
        // load.
        std::memcpy(&pa, a + 2 * i, 8);
        if (!bIsColour) {
            std::memcpy(&pb, b + 2 * i, 8);
        }
        const std::uint64_t mixed = Mix2(pa, pb, weight);
        std::memcpy(out + 2 * i, &mixed, 8);
    }
    // With an odd width the last pixel is mixed alone. Its upper 32 bits are zero, so the result's
    // upper half is zero and the cast keeps just the pixel.
    if (width % 2 == 1) {
        const std::uint64_t mixed = Mix2(a[width - 1], bIsColour ? *b : b[width - 1], weight);
        out[width - 1] = static_cast<std::uint32_t>(mixed);
    }
}

} // namespace

void ComposeRows(const QImage& back, const QImage& front, QImage& frame, const RowMask& mask) {
    std::vector<Span> spans;
    const int width = frame.width();
    for (int y = 0; y < frame.height(); ++y) {
        // Spans are taken left to right. Clamping each begin to x means an overlapping span is cut
        // rather than copied twice: spans [10,20) then [15,30) become [10,20) and [20,30).
        mask(y, spans);
        const std::uint32_t* b = Row(back, y);
        const std::uint32_t* f = Row(front, y);
        std::uint32_t* out = Row(frame, y);
        int x = 0;
        for (const Span& s : spans) {
            const int begin = std::clamp(s.Begin, x, width);
            const int end = std::clamp(s.End, begin, width);
            CopyRun(out, b, x, begin);
            CopyRun(out, f, begin, end);
            x = end;
        }
        // Whatever follows the last span comes from `back`, as does the whole row when the mask
        // gives no spans.
        CopyRun(out, b, x, width);
    }
}

void CopyImage(const QImage& source, QImage& frame) {
    for (int y = 0; y < frame.height(); ++y) {
        CopyRun(Row(frame, y), Row(source, y), 0, frame.width());
    }
}

void BlitShifted(const QImage& source, QImage& frame, int dx, int dy) {
    const int width = frame.width();
    const int height = frame.height();
    // Frame columns x0 up to x1 are those whose source column x - dx lies inside the image. For
    // example, width 100 and dx -30 give x0 0 and x1 70, read from source columns 30 to 99.
    const int x0 = std::max(0, dx);
    const int x1 = std::min(width, width + dx);
    // A shift of the full width or more leaves no column to copy, and the frame keeps its old
    // contents.
    if (x0 >= x1) {
        return;
    }
    // Rows are limited the same way, to those whose source row y - dy exists.
    for (int y = std::max(0, dy); y < std::min(height, height + dy); ++y) {
        std::memcpy(Row(frame, y) + x0, Row(source, y - dy) + (x0 - dx),
                    static_cast<std::size_t>(x1 - x0) * 4);
    }
}

void ScaleInto(const QImage& source, QImage& frame, const QRect& target) {
    const QRect clipped = target.intersected(frame.rect());
    if (clipped.isEmpty() || source.isNull()) {
        return;
    }
    // Each target pixel takes the source pixel under its centre.
    const auto pick = [](int offset, int targetLength, int sourceLength) {
        // The centre of target pixel `offset` maps to source position (offset + 0.5) *
        // sourceLength / targetLength, done in integers and 64 bits. For target 4 over source 2,
        // offsets 0 to 3 give 2/8, 6/8, 10/8 and 14/8, that is 0, 0, 1 and 1.
        const std::int64_t at =
            ((2 * static_cast<std::int64_t>(offset) + 1) * sourceLength) / (2 * targetLength);
        return static_cast<int>(std::min<std::int64_t>(at, sourceLength - 1));
    };
    // The column map is worked out once for the clipped width and reused by every row.
    std::vector<int> columns(static_cast<std::size_t>(clipped.width()));
    for (int i = 0; i < clipped.width(); ++i) {
        columns[static_cast<std::size_t>(i)] =
            pick(clipped.left() + i - target.left(), target.width(), source.width());
    }
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        const std::uint32_t* in =
            Row(source, pick(y - target.top(), target.height(), source.height()));
        std::uint32_t* out = Row(frame, y) + clipped.left();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            out[i] = in[columns[i]];
        }
    }
}

void Blend(const QImage& a, const QImage& b, QImage& frame, int weight) {
    // Clamping keeps keep = 256 - weight within 0 to 256, which the 16-bit lanes in Mix2 rely on.
    const auto w = static_cast<std::uint64_t>(std::clamp(weight, 0, 256));
    for (int y = 0; y < frame.height(); ++y) {
        MixRow(Row(a, y), Row(b, y), false, Row(frame, y), frame.width(), w);
    }
}

void BlendColour(const QImage& a, std::uint32_t colour, QImage& frame, int weight) {
    const auto w = static_cast<std::uint64_t>(std::clamp(weight, 0, 256));
    for (int y = 0; y < frame.height(); ++y) {
        // The colour is passed by address with bIsColour set, so MixRow reads only *b and never
        // indexes past it.
        MixRow(Row(a, y), &colour, true, Row(frame, y), frame.width(), w);
    }
}

int Uncovered(int length, double progress) {
    // A pixel counts once progress passes its centre. For length 4 and progress 0.5, ceil(1.5) =
    // 2. For progress 0, ceil(-0.5) gives 0. Values of progress outside 0 to 1 are cut back by the
    // clamp.
    const double count = std::ceil(progress * length - 0.5);
    return static_cast<int>(std::clamp(count, 0.0, static_cast<double>(length)));
}

int BandStart(int k, int n, int length) {
    // ceil(k * length / n), so that band k holds exactly the pixels with k = pixel * n / length.
    return static_cast<int>((static_cast<std::int64_t>(k) * length + n - 1) / n);
}

} // namespace carvelle::ui::transition
