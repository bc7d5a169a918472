// The image passes of effect text, which run once per pixel and are written for speed, against
// plain per-pixel readings of what they compute: a window summed afresh for every pixel, and
// source-over worked out channel by channel.
#include "ui/common/effect_passes.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace carvelle::ui {
namespace {

// Coverage with a few solid blobs and scattered dots, clear elsewhere, as glyphs leave it.
QImage Blobs(int width, int height, quint32 seed) {
    QRandomGenerator random(seed);
    QImage mask(width, height, QImage::Format_Alpha8);
    mask.fill(0);
    for (int blob = 0; blob < 3; ++blob) {
        const int x0 = random.bounded(width);
        const int y0 = random.bounded(height);
        for (int y = y0; y < std::min(height, y0 + 4); ++y) {
            for (int x = x0; x < std::min(width, x0 + 6); ++x) {
                mask.scanLine(y)[x] = static_cast<uchar>(random.bounded(1, 256));
            }
        }
    }
    for (int dot = 0; dot < width * height / 20; ++dot) {
        mask.scanLine(random.bounded(height))[random.bounded(width)] =
            static_cast<uchar>(random.bounded(256));
    }
    return mask;
}

// One box pass of window 2 * box + 1, rounded to nearest, read afresh for every pixel.
QImage BoxPass(const QImage& mask, int box, bool alongRows) {
    QImage out(mask.size(), QImage::Format_Alpha8);
    const int window = 2 * box + 1;
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            int sum = 0;
            for (int d = -box; d <= box; ++d) {
                const int sx = alongRows ? x + d : x;
                const int sy = alongRows ? y : y + d;
                if (sx >= 0 && sy >= 0 && sx < mask.width() && sy < mask.height()) {
                    sum += mask.constScanLine(sy)[sx];
                }
            }
            out.scanLine(y)[x] = static_cast<uchar>((sum + window / 2) / window);
        }
    }
    return out;
}

TEST(EffectPassesTest, BlurIsThreeRoundedBoxPassesEachWay) {
    const struct {
        int width, height, radius;
    } cases[] = {{40, 25, 1}, {40, 25, 3}, {31, 57, 6}, {12, 9, 40}, {64, 1, 4}, {1, 30, 4}};
    for (const auto& c : cases) {
        const QImage mask = Blobs(c.width, c.height, static_cast<quint32>(c.radius * 97 + c.width));
        QImage expected = mask;
        const int box = std::max(1, (c.radius + 1) / 2);
        for (int pass = 0; pass < 3; ++pass) {
            expected = BoxPass(BoxPass(expected, box, true), box, false);
        }
        QImage blurred = mask;
        BlurMask(blurred, c.radius);
        EXPECT_TRUE(blurred == expected) << c.width << "x" << c.height << " radius " << c.radius;
    }
    QImage clear(20, 20, QImage::Format_Alpha8);
    clear.fill(0);
    QImage blurred = clear;
    BlurMask(blurred, 5);
    EXPECT_TRUE(blurred == clear);
}

int Div255(int x) {
    return x / 255;
}

// Source-over of `colour` (premultiplied) at coverage c over `under`, channel by channel.
QRgb ColourOver(QRgb under, QRgb colour, int c) {
    const int sa = Div255(qAlpha(colour) * c);
    if (sa == 0) {
        return under;
    }
    const auto mix = [&](int s, int d) { return Div255(s * c) + Div255(d * (255 - sa)); };
    return qRgba(mix(qRed(colour), qRed(under)), mix(qGreen(colour), qGreen(under)),
                 mix(qBlue(colour), qBlue(under)), mix(qAlpha(colour), qAlpha(under)));
}

TEST(EffectPassesTest, ColourThroughMaskIsSourceOverByCoverage) {
    QRandomGenerator random(7);
    const QImage mask = Blobs(30, 20, 11);
    // Under the colour: clear, opaque and half-transparent pixels, as a shadow leaves them.
    QImage under(34, 22, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < under.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(under.scanLine(y));
        for (int x = 0; x < under.width(); ++x) {
            const int kind = random.bounded(3);
            const int a = kind == 0 ? 0 : kind == 1 ? 255 : random.bounded(1, 255);
            row[x] = qPremultiply(
                qRgba(random.bounded(256), random.bounded(256), random.bounded(256), a));
        }
    }
    const QPoint shift(3, 1);
    for (const QColor colour : {QColor(20, 40, 200), QColor(250, 10, 10, 128)}) {
        for (const double opacity : {1.0, 0.6}) {
            QImage expected = under;
            const int scale = static_cast<int>(opacity * 256.0 + 0.5);
            for (int y = 0; y < mask.height(); ++y) {
                for (int x = 0; x < mask.width(); ++x) {
                    const int c = mask.constScanLine(y)[x] * scale >> 8;
                    QRgb& pixel =
                        reinterpret_cast<QRgb*>(expected.scanLine(y + shift.y()))[x + shift.x()];
                    if (c != 0) {
                        pixel = ColourOver(pixel, qPremultiply(colour.rgba()), c);
                    }
                }
            }
            QImage composited = under;
            CompositeColourThroughMask(composited, colour, mask, shift, opacity);
            EXPECT_TRUE(composited == expected)
                << colour.name(QColor::HexArgb).toStdString() << " at " << opacity;
        }
    }
}

TEST(EffectPassesTest, NoiseMovesChannelsByTheSameAmountAndKeepsAlpha) {
    QImage opaque(40, 30, QImage::Format_ARGB32_Premultiplied);
    opaque.fill(QColor(128, 250, 5));
    QImage translucent(40, 30, QImage::Format_ARGB32_Premultiplied);
    translucent.fill(QColor(128, 250, 5, 100));
    AddNoise(opaque, 60);
    AddNoise(translucent, 60);
    std::set<int> deltas;
    for (int y = 0; y < opaque.height(); ++y) {
        for (int x = 0; x < opaque.width(); ++x) {
            const QRgb p = opaque.pixel(x, y);
            const int delta = qRed(p) - 128;
            deltas.insert(delta);
            ASSERT_LE(std::abs(delta), 60);
            EXPECT_EQ(qGreen(p), std::clamp(250 + delta, 0, 255));
            EXPECT_EQ(qBlue(p), std::clamp(5 + delta, 0, 255));
            EXPECT_EQ(qAlpha(p), 255);
            // The same pixel of a translucent picture moves by the delta scaled to its alpha.
            const QRgb t = reinterpret_cast<const QRgb*>(translucent.constScanLine(y))[x];
            const QRgb base = qPremultiply(qRgba(128, 250, 5, 100));
            EXPECT_EQ(qAlpha(t), 100);
            EXPECT_EQ(static_cast<int>(qRed(t)),
                      std::clamp(static_cast<int>(qRed(base)) + delta * 100 / 255, 0, 100));
        }
    }
    EXPECT_GT(deltas.size(), 50u); // noise, not a shift

    // Under a mask: the same noise where it covers, the picture untouched elsewhere, and a
    // mask smaller than the picture leaves the rest alone.
    const QImage mask = Blobs(30, 20, 5);
    QImage masked(40, 30, QImage::Format_ARGB32_Premultiplied);
    masked.fill(QColor(128, 250, 5));
    AddNoiseWhereCovered(masked, 60, mask);
    for (int y = 0; y < masked.height(); ++y) {
        for (int x = 0; x < masked.width(); ++x) {
            const bool covered =
                x < mask.width() && y < mask.height() && mask.constScanLine(y)[x] != 0;
            EXPECT_EQ(masked.pixel(x, y), covered ? opaque.pixel(x, y) : qRgb(128, 250, 5))
                << x << "," << y;
        }
    }
}

} // namespace
} // namespace carvelle::ui
