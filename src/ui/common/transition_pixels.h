#pragma once

#include "graphics/polygon_spans.h"

#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>
#include <vector>

// Row-wise pixel work for transitions. Every image here is 32 bits per pixel and the same
// size as the frame; the frame is written, never read.
namespace carvelle::ui::transition {

// Fills `spans` with the runs of row y where `front` shows.
using RowMask = std::function<void(int y, std::vector<Span>& spans)>;

// The frame shows `front` inside the mask and `back` elsewhere; one copy per pixel.
void ComposeRows(const QImage& back, const QImage& front, QImage& frame, const RowMask& mask);

void CopyImage(const QImage& source, QImage& frame);

// Copies `source` moved by (dx, dy) onto the frame; what falls outside is dropped.
void BlitShifted(const QImage& source, QImage& frame, int dx, int dy);

// Draws all of `source` scaled (nearest pixel) into `target`, clipped to the frame.
void ScaleInto(const QImage& source, QImage& frame, const QRect& target);

// Per pixel and channel (a * (256 - weight) + b * weight) / 256, weight 0-256.
void Blend(const QImage& a, const QImage& b, QImage& frame, int weight);
void BlendColour(const QImage& a, std::uint32_t colour, QImage& frame, int weight);

// How many of `length` pixels are uncovered at `progress`: a pixel counts once its centre is
// passed, so 0 gives none, 1 all and a half exactly half of an even length.
int Uncovered(int length, double progress);

// Band k of n equal bands over `length` pixels starts here; band k holds the pixels with
// k = pixel * n / length.
int BandStart(int k, int n, int length);

} // namespace carvelle::ui::transition
