#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>

#include <cstdint>

namespace carvelle::ui {

// The image passes of effect text. Masks are Format_Alpha8 images of coverage; pictures are
// Format_ARGB32_Premultiplied. Random looks (spray, noise) come from a hash of the pixel
// position, so the same text always draws the same pixels.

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
