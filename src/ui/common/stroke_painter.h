#pragma once

#include "objects/shape_figures.h"

#include <vector>

class QPainter;

namespace carvelle::ui {

// Draws one-pixel (or `Width`-pixel) lines and rounded boxes, both end points included.
void DrawStrokes(QPainter& painter, const std::vector<ShapeStroke>& strokes);

} // namespace carvelle::ui
