#include "effect_passes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace carvelle::ui {

namespace {

std::uint32_t PixelHash(int x, int y, std::uint32_t salt) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9E3779B1u ^
                      static_cast<std::uint32_t>(y) * 0x85EBCA77u ^ salt * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// Dividing by the window through a multiplication, looked up: blurring divides every pixel
// six times.
class WindowDivider {
public:
    explicit WindowDivider(int window) : quotients_(static_cast<std::size_t>(255 * window + 1)) {
        const std::uint64_t multiplier =
            (std::uint64_t{1} << 32) / static_cast<std::uint64_t>(window) + 1;
        const auto half = static_cast<std::uint64_t>(window / 2);
        for (std::size_t sum = 0; sum < quotients_.size(); ++sum) {
            quotients_[sum] = static_cast<std::uint8_t>(
                std::min<std::uint64_t>(((sum + half) * multiplier) >> 32, 255));
        }
    }
    std::uint8_t operator()(std::uint32_t sum) const { return quotients_[sum]; }

private:
    std::vector<std::uint8_t> quotients_;
};

// x / 255 for x in 0..255 * 255, rounded down as the integer division would.
inline int Div255(int x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// One box pass along a row of `count` pixels into `out`; values beyond the ends count as 0.
// `padded` holds the row between zeros (its ends are cleared once by the caller), so the
// running sum needs no tests at the ends.
void RowPass(const std::uint8_t* row, std::uint8_t* out, int count, int radius,
             const WindowDivider& divide, std::vector<std::uint8_t>& padded) {
    const auto r = static_cast<std::size_t>(radius);
    std::copy(row, row + count, padded.begin() + static_cast<std::ptrdiff_t>(r + 1));
    // padded[i + 1 .. i + 2r + 1] is the window of pixel i.
    std::uint32_t sum = 0;
    for (std::size_t j = 1; j <= 2 * r; ++j) {
        sum += padded[j];
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        sum += padded[i + 2 * r + 1];
        sum -= padded[i];
        out[i] = divide(sum);
    }
}

// One box pass down the columns of `rows` (the area's rows one after another) into the area
// of `mask`, a row at a time with a running sum per column, so memory is read in order. Rows
// beyond the ends read as a row of zeros.
void ColumnPass(const std::vector<std::uint8_t>& rows, QImage& mask, const QRect& area, int radius,
                const WindowDivider& divide, const std::vector<std::uint8_t>& zeros,
                std::vector<std::uint32_t>& sums) {
    const auto width = static_cast<std::size_t>(area.width());
    const int height = area.height();
    const auto rowAt = [&](int y) {
        return y < 0 || y >= height ? zeros.data()
                                    : rows.data() + width * static_cast<std::size_t>(y);
    };
    sums.assign(width, 0);
    for (int y = 0; y < std::min(radius, height); ++y) {
        const std::uint8_t* row = rowAt(y);
        for (std::size_t x = 0; x < width; ++x) {
            sums[x] += row[x];
        }
    }
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* entering = rowAt(y + radius);
        const std::uint8_t* leaving = rowAt(y - radius - 1);
        std::uint8_t* out = mask.scanLine(area.top() + y) + area.left();
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint32_t sum = sums[x] + entering[x] - leaving[x];
            sums[x] = sum;
            out[x] = divide(sum);
        }
    }
}

std::uint8_t MaskAt(const QImage& mask, int x, int y) {
    if (x < 0 || y < 0 || x >= mask.width() || y >= mask.height()) {
        return 0;
    }
    return mask.constScanLine(y)[x];
}

} // namespace

void BlurMask(QImage& mask, int radius) {
    if (radius <= 0 || mask.isNull()) {
        return;
    }
    // Three box passes of a third of the radius each approach a Gaussian.
    const int box = std::max(1, (radius + 1) / 2);
    // Each pass spreads coverage by `box` at most and a window of zeros stays zero, so only
    // the text's own box grown by the passes' reach so far can change.
    const QRect covered = NonZeroBox<std::uint8_t>(mask);
    if (covered.isEmpty()) {
        return;
    }
    const WindowDivider divide(2 * box + 1);
    std::vector<std::uint8_t> padded;
    std::vector<std::uint8_t> zeros;
    std::vector<std::uint8_t> rows;
    std::vector<std::uint32_t> sums;
    for (int pass = 1; pass <= 3; ++pass) {
        // Before this pass coverage reaches `pass - 1` boxes beyond the text; after it, one more.
        const int reach = pass * box;
        const QRect area = covered.adjusted(-reach, -reach, reach, reach).intersected(mask.rect());
        const auto width = static_cast<std::size_t>(area.width());
        padded.assign(width + 2 * static_cast<std::size_t>(box) + 2, 0);
        zeros.assign(width, 0);
        rows.resize(width * static_cast<std::size_t>(area.height()));
        for (int y = 0; y < area.height(); ++y) {
            RowPass(mask.constScanLine(area.top() + y) + area.left(),
                    rows.data() + width * static_cast<std::size_t>(y), area.width(), box, divide,
                    padded);
        }
        ColumnPass(rows, mask, area, box, divide, zeros, sums);
    }
}

QImage SprayMask(const QImage& mask, int radius) {
    if (radius <= 0 || mask.isNull()) {
        return mask;
    }
    QImage sprayed(mask.size(), QImage::Format_Alpha8);
    const auto span = static_cast<std::uint32_t>(2 * radius + 1);
    const int width = mask.width();
    const int height = mask.height();
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = sprayed.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t h = PixelHash(x, y, 1);
            const int dx = static_cast<int>(h % span) - radius;
            const int dy = static_cast<int>((h >> 16) % span) - radius;
            row[x] = MaskAt(mask, x + dx, y + dy);
        }
    }
    return sprayed;
}

namespace {

// Noise on the pixels of `picture` for which `wanted(x, y)` holds.
template <typename Wanted> void AddNoiseWhere(QImage& picture, int amount, Wanted wanted) {
    amount = std::clamp(amount, 0, 255);
    if (amount == 0) {
        return;
    }
    const auto span = static_cast<std::uint32_t>(2 * amount + 1);
    const int width = picture.width();
    const int height = picture.height();
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (!wanted(x, y)) {
                continue;
            }
            const int delta = static_cast<int>(PixelHash(x, y, 2) % span) - amount;
            const QRgb p = row[x];
            const int a = qAlpha(p);
            if (a == 255) { // the common case: the scaling below keeps delta as it is
                row[x] = qRgba(std::clamp(qRed(p) + delta, 0, 255),
                               std::clamp(qGreen(p) + delta, 0, 255),
                               std::clamp(qBlue(p) + delta, 0, 255), 255);
                continue;
            }
            auto channel = [&](int c) { return std::clamp(c + delta * a / 255, 0, a); };
            row[x] = qRgba(channel(qRed(p)), channel(qGreen(p)), channel(qBlue(p)), a);
        }
    }
}

} // namespace

void AddNoise(QImage& picture, int amount) {
    AddNoiseWhere(picture, amount, [](int, int) { return true; });
}

void AddNoiseWhereCovered(QImage& picture, int amount, const QImage& mask) {
    const int width = std::min(picture.width(), mask.width());
    const int height = std::min(picture.height(), mask.height());
    AddNoiseWhere(picture, amount, [&](int x, int y) {
        return x < width && y < height && mask.constScanLine(y)[x] != 0;
    });
}

namespace {

// Calls `blend(targetPixel, coverage)` for every target pixel the shifted mask covers.
template <typename Blend>
void ForEachCovered(QImage& target, const QImage& mask, QPoint shift, double opacity, Blend blend) {
    const int scale = static_cast<int>(std::clamp(opacity, 0.0, 1.0) * 256.0 + 0.5);
    if (scale == 0) {
        return;
    }
    const int from = std::max(0, shift.x());
    const int to = std::min(target.width(), mask.width() + shift.x());
    const int height = target.height();
    const int maskHeight = mask.height();
    for (int y = 0; y < height; ++y) {
        const int my = y - shift.y();
        if (my < 0 || my >= maskHeight) {
            continue;
        }
        const std::uint8_t* coverage = mask.constScanLine(my);
        auto* row = reinterpret_cast<QRgb*>(target.scanLine(y));
        const auto blendAt = [&](int x) {
            const int c = coverage[x - shift.x()] * scale >> 8;
            if (c != 0) {
                blend(row[x], x, y, c);
            }
        };
        // Most of a piece lies around its glyphs, clear: eight clear pixels are passed at once.
        int x = from;
        for (; x + 8 <= to; x += 8) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, coverage + (x - shift.x()), sizeof eight);
            if (eight != 0) {
                for (int i = x; i < x + 8; ++i) {
                    blendAt(i);
                }
            }
        }
        for (; x < to; ++x) {
            blendAt(x);
        }
    }
}

// Source-over of a premultiplied pixel scaled by coverage c (0..255).
QRgb Over(QRgb under, QRgb source, int c) {
    const int sa = Div255(qAlpha(source) * c);
    if (sa == 0) {
        return under;
    }
    if (sa == 255) {
        return source; // opaque and fully covered: nothing shows through
    }
    auto mix = [&](int s, int d) { return Div255(s * c) + Div255(d * (255 - sa)); };
    return qRgba(mix(qRed(source), qRed(under)), mix(qGreen(source), qGreen(under)),
                 mix(qBlue(source), qBlue(under)), sa + Div255(qAlpha(under) * (255 - sa)));
}

} // namespace

void CompositeThroughMask(QImage& target, const QImage& fill, const QImage& mask, QPoint shift,
                          double opacity) {
    const uchar* bits = fill.constBits();
    const qsizetype stride = fill.bytesPerLine();
    ForEachCovered(target, mask, shift, opacity, [&](QRgb& pixel, int x, int y, int c) {
        pixel = Over(pixel, reinterpret_cast<const QRgb*>(bits + y * stride)[x], c);
    });
}

void CompositeColourThroughMask(QImage& target, QColor colour, const QImage& mask, QPoint shift,
                                double opacity) {
    const QRgb source = qPremultiply(colour.rgba());
    // The colour is the same everywhere: what each coverage gives is looked up, whole where
    // the piece is still clear (a shadow goes first) and as its parts elsewhere.
    struct Covered {
        QRgb OnClear;
        int Red, Green, Blue, Alpha; // the colour's share
        int Through;                 // what is left for the pixel under it, of 255
    };
    std::array<Covered, 256> looked{};
    for (int c = 0; c < 256; ++c) {
        const int sa = Div255(qAlpha(source) * c);
        looked[static_cast<std::size_t>(c)] = {Over(0, source, c),
                                               Div255(qRed(source) * c),
                                               Div255(qGreen(source) * c),
                                               Div255(qBlue(source) * c),
                                               sa,
                                               255 - sa};
    }
    ForEachCovered(target, mask, shift, opacity, [&](QRgb& pixel, int, int, int c) {
        const Covered& share = looked[static_cast<std::size_t>(c)];
        if (pixel == 0) {
            pixel = share.OnClear;
        } else if (share.Alpha == 255) {
            pixel = source; // as Over: opaque and fully covered
        } else if (share.Alpha != 0) {
            const int through = share.Through;
            pixel = qRgba(share.Red + Div255(qRed(pixel) * through),
                          share.Green + Div255(qGreen(pixel) * through),
                          share.Blue + Div255(qBlue(pixel) * through),
                          share.Alpha + Div255(qAlpha(pixel) * through));
        }
    });
}

} // namespace carvelle::ui
