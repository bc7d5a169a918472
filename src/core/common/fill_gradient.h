#pragma once

#include "common/pixel_rect.h"
#include "common/rgb.h"

#include <cstdint>
#include <vector>

namespace carvelle {

// The two-colour fill of shapes, the customized hint and other gradient backgrounds. Types:
// 1 top-bottom, 2 bottom-top, 3 left-right, 4 right-left, 5 middle-top-bottom (start in the
// middle row), 6 top-bottom-middle, 7 middle-left-right (start in the middle column),
// 8 left-right-middle; any other type draws nothing. The page background numbers and rounds
// its gradients differently (background_gradient.h), so the two are kept apart.

// The colour at position p of n steps from s to e: s + (e - s) * p / n per channel, rounded
// to the nearest whole number with ties to even, then cut to its low 8 bits. With n = 0 (a
// middle type over a single line) the colour is s.
Rgb FillGradientStep(Rgb s, Rgb e, std::int64_t p, std::int64_t n);

bool FillGradientDraws(std::int32_t type);
// Whether the type paints rows (1, 2, 5, 6) rather than columns (3, 4, 7, 8).
bool FillGradientInRows(std::int32_t type);

// The colour of row (or column) `line` of the gradient over `rect`.
Rgb FillGradientLineColour(std::int32_t type, Rgb start, Rgb end, const PixelRect& rect,
                           std::int64_t line);

// The colours of `count` consecutive lines from `first`, so that a painter computes only
// the lines it can show.
std::vector<Rgb> FillGradientLineColours(std::int32_t type, Rgb start, Rgb end,
                                         const PixelRect& rect, std::int64_t first,
                                         std::int32_t count);

} // namespace carvelle
