#include "effect_passes.h"

#include <algorithm>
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

// Dividing by the window through a multiplication: blurring divides every pixel six times.
struct WindowDivider {
    explicit WindowDivider(int window)
        : multiplier((std::uint64_t{1} << 32) / static_cast<std::uint64_t>(window) + 1),
          half(static_cast<std::uint64_t>(window / 2)) {}
    std::uint8_t operator()(int sum) const {
        return static_cast<std::uint8_t>(std::min<std::uint64_t>(
            ((static_cast<std::uint64_t>(sum) + half) * multiplier) >> 32, 255));
    }
    std::uint64_t multiplier;
    std::uint64_t half;
};

// x / 255 for x in 0..255 * 255, rounded down as the integer division would.
inline int Div255(int x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// One box pass along a row; values beyond the ends count as 0.
void RowPass(std::uint8_t* row, int count, int radius, std::vector<int>& scratch) {
    scratch.assign(row, row + count);
    const WindowDivider divide(2 * radius + 1);
    int sum = 0;
    for (int i = 0; i < std::min(radius, count); ++i) {
        sum += scratch[static_cast<std::size_t>(i)];
    }
    for (int i = 0; i < count; ++i) {
        if (i + radius < count) {
            sum += scratch[static_cast<std::size_t>(i + radius)];
        }
        if (i - radius - 1 >= 0) {
            sum -= scratch[static_cast<std::size_t>(i - radius - 1)];
        }
        row[i] = divide(sum);
    }
}

// One box pass down the columns, a row at a time with a running sum per column, so memory is
// read in order.
void ColumnPass(QImage& mask, int radius, std::vector<int>& sums) {
    const QImage source = mask.copy();
    const int width = mask.width();
    const int height = mask.height();
    const WindowDivider divide(2 * radius + 1);
    sums.assign(static_cast<std::size_t>(width), 0);
    auto add = [&](int y, int sign) {
        const std::uint8_t* row = source.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            sums[static_cast<std::size_t>(x)] += sign * row[x];
        }
    };
    for (int y = 0; y < std::min(radius, height); ++y) {
        add(y, 1);
    }
    for (int y = 0; y < height; ++y) {
        if (y + radius < height) {
            add(y + radius, 1);
        }
        if (y - radius - 1 >= 0) {
            add(y - radius - 1, -1);
        }
        std::uint8_t* row = mask.scanLine(y);
        for (int x = 0; x < width; ++x) {
            row[x] = divide(sums[static_cast<std::size_t>(x)]);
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
    std::vector<int> scratch;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < mask.height(); ++y) {
            RowPass(mask.scanLine(y), mask.width(), box, scratch);
        }
        ColumnPass(mask, box, scratch);
    }
}

QImage SprayMask(const QImage& mask, int radius) {
    if (radius <= 0 || mask.isNull()) {
        return mask;
    }
    QImage sprayed(mask.size(), QImage::Format_Alpha8);
    const auto span = static_cast<std::uint32_t>(2 * radius + 1);
    for (int y = 0; y < mask.height(); ++y) {
        std::uint8_t* row = sprayed.scanLine(y);
        for (int x = 0; x < mask.width(); ++x) {
            const std::uint32_t h = PixelHash(x, y, 1);
            const int dx = static_cast<int>(h % span) - radius;
            const int dy = static_cast<int>((h >> 16) % span) - radius;
            row[x] = MaskAt(mask, x + dx, y + dy);
        }
    }
    return sprayed;
}

void AddNoise(QImage& picture, int amount) {
    amount = std::clamp(amount, 0, 255);
    if (amount == 0) {
        return;
    }
    const auto span = static_cast<std::uint32_t>(2 * amount + 1);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const int delta = static_cast<int>(PixelHash(x, y, 2) % span) - amount;
            const QRgb p = row[x];
            const int a = qAlpha(p);
            auto channel = [&](int c) { return std::clamp(c + delta * a / 255, 0, a); };
            row[x] = qRgba(channel(qRed(p)), channel(qGreen(p)), channel(qBlue(p)), a);
        }
    }
}

namespace {

// Calls `blend(targetPixel, coverage)` for every target pixel the shifted mask covers.
template <typename Blend>
void ForEachCovered(QImage& target, const QImage& mask, QPoint shift, double opacity, Blend blend) {
    const int scale = static_cast<int>(std::clamp(opacity, 0.0, 1.0) * 256.0 + 0.5);
    if (scale == 0) {
        return;
    }
    for (int y = 0; y < target.height(); ++y) {
        const int my = y - shift.y();
        if (my < 0 || my >= mask.height()) {
            continue;
        }
        const std::uint8_t* coverage = mask.constScanLine(my);
        auto* row = reinterpret_cast<QRgb*>(target.scanLine(y));
        const int from = std::max(0, shift.x());
        const int to = std::min(target.width(), mask.width() + shift.x());
        for (int x = from; x < to; ++x) {
            const int c = coverage[x - shift.x()] * scale >> 8;
            if (c != 0) {
                blend(row[x], x, y, c);
            }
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
    ForEachCovered(target, mask, shift, opacity, [&](QRgb& pixel, int x, int y, int c) {
        pixel = Over(pixel, reinterpret_cast<const QRgb*>(fill.constScanLine(y))[x], c);
    });
}

void CompositeColourThroughMask(QImage& target, QColor colour, const QImage& mask, QPoint shift,
                                double opacity) {
    const QRgb source = qPremultiply(colour.rgba());
    ForEachCovered(target, mask, shift, opacity,
                   [&](QRgb& pixel, int, int, int c) { pixel = Over(pixel, source, c); });
}

} // namespace carvelle::ui
