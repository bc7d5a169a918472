#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <algorithm>
#include <cstdint>

namespace carvelle::ui {

// The image passes of effect text. Masks are Format_Alpha8 images of coverage; pictures are
// Format_ARGB32_Premultiplied. Random looks (spray, noise) come from a hash of the pixel
// position, so the same text always draws the same pixels.

// The smallest rectangle holding every non-zero pixel of `image`, read as rows of `Pixel`;
// empty when there is none.
template <typename Pixel> QRect NonZeroBox(const QImage& image) {
    const int width = image.width();
    int left = width;
    int right = -1;
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const Pixel*>(image.constScanLine(y));
        int first = 0;
        while (first < width && row[first] == 0) {
            ++first;
        }
        if (first == width) {
            continue;
        }
        int last = width - 1;
        while (row[last] == 0) {
            --last;
        }
        left = std::min(left, first);
        right = std::max(right, last);
        top = top < 0 ? y : top;
        bottom = y;
    }
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Blurs coverage with three box passes each way (close to a Gaussian of about `radius`).
void BlurMask(QImage& mask, int radius);

// Scatters coverage: every pixel takes the value of a pixel up to `radius` away.
QImage SprayMask(const QImage& mask, int radius);

// Brightens or darkens every pixel of an opaque picture by up to `amount` (0..255).
void AddNoise(QImage& picture, int amount);

// The same noise only where `mask` (laid on the picture's corner) has coverage: the rest of a
// picture seen through that mask never shows.
void AddNoiseWhereCovered(QImage& picture, int amount, const QImage& mask);

// `fill` seen through `mask` (moved by `shift`) at `opacity` (0..1), drawn over `target`.
void CompositeThroughMask(QImage& target, const QImage& fill, const QImage& mask, QPoint shift,
                          double opacity);

// A plain colour seen through a mask, drawn over `target`.
void CompositeColourThroughMask(QImage& target, QColor colour, const QImage& mask, QPoint shift,
                                double opacity);

} // namespace carvelle::ui
