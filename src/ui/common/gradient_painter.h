#pragma once

#include "common/rgb.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <cstdint>
#include <vector>

class QBrush;
class QPainter;

namespace carvelle::ui {

Rgb ToRgb(const QColor& colour);

// One pixel per line colour: a column of rows or a row of columns. Stretched across the
// other direction it paints every line in its colour, far faster than a line per colour.
QImage LineStrip(const std::vector<Rgb>& lines, bool rows);

// Fills `rect` with the two-colour gradient of the given type (fill_gradient.h), inside the
// painter's clip. Only the lines that can show are computed.
void FillGradient(QPainter& painter, std::int32_t type, const QColor& start, const QRect& rect,
                  const QColor& end);

// The same gradient as a brush holding a picture of the part of `rect` the painter can change:
// a figure filled with it shows what FillGradient clipped to the figure shows, without a clip.
// No brush when the type draws nothing or nothing can show.
QBrush GradientBrush(const QPainter& painter, std::int32_t type, const QColor& start,
                     const QRect& rect, const QColor& end);

} // namespace carvelle::ui
