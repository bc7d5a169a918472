/*
 * Computes fill-gradient colours line by line for a rectangle. FillGradientLineColour chooses rows
 * or columns and measures the line's position from the rectangle's edge or middle. It passes that
 * position to FillGradientStep, whose Channel rounds the whole interpolated value and keeps its
 * low 8 bits.
 */
#include "fill_gradient.h"

#include "rounding.h"

namespace carvelle {

namespace {

std::uint8_t Channel(std::uint8_t s, std::uint8_t e, std::int64_t p, std::int64_t n) {
    if (n == 0) {
        return s;
    }
    // Flipping both signs keeps p / n and gives the division a positive divisor.
    if (n < 0) {
        n = -n;
        p = -p;
    }
    // The whole value s + (e - s) * p / n is rounded, then cut to its low 8 bits.
    const std::int64_t numerator = std::int64_t{s} * n + (std::int64_t{e} - s) * p;
    // Example: s 0, e 255, p 1, n 2 gives 255 / 2 = 127.5, rounded to 128; p 3 would give 382,
    // kept as 126.
    return static_cast<std::uint8_t>(DivideRoundingHalfToEven(numerator, n) & 0xFF);
}

} // namespace

Rgb FillGradientStep(Rgb s, Rgb e, std::int64_t p, std::int64_t n) {
    return {Channel(s.Red, e.Red, p, n), Channel(s.Green, e.Green, p, n),
            Channel(s.Blue, e.Blue, p, n)};
}

bool FillGradientDraws(std::int32_t type) {
    return type >= 1 && type <= 8;
}

bool FillGradientInRows(std::int32_t type) {
    return type == 1 || type == 2 || type == 5 || type == 6;
}

Rgb FillGradientLineColour(std::int32_t type, Rgb start, Rgb end, const PixelRect& rect,
                           std::int64_t line) {
    const bool rows = FillGradientInRows(type);
    const std::int64_t low = rows ? rect.Top : rect.Left;
    const std::int64_t high = rows ? rect.Bottom : rect.Right;
    const std::int64_t size = high - low;
    // Division truncates toward zero, as the middle line is defined.
    const std::int64_t half = size / 2;
    // Example: Top 0, Bottom 5 gives size 5, half 2, middle 2; type 5 then paints end, halfway,
    // start, halfway, end on rows 0 to 4.
    const std::int64_t middle = (low + high) / 2;
    switch (type) {
    case 1:
    case 3:
        return FillGradientStep(start, end, line - low, size);
    case 2:
    case 4:
        return FillGradientStep(end, start, line - low, size);
    case 5:
        return line < middle ? FillGradientStep(end, start, line - low, half)
                             : FillGradientStep(start, end, line - middle, half);
    case 6:
        return line < middle ? FillGradientStep(start, end, line - low, half)
                             : FillGradientStep(end, start, line - middle, half);
    // With Left 0 and Right 5 the middle is 2, so columns 1 and 2 both take start, and column 0
    // matches column 3.
    case 7:
        // The columns left of the middle mirror those right of it.
        return line < middle ? FillGradientStep(start, end, middle - 1 - line, half)
                             : FillGradientStep(start, end, line - middle, half);
    case 8:
        return line < middle ? FillGradientStep(end, start, middle - 1 - line, half)
                             : FillGradientStep(end, start, line - middle, half);
    default:
        return start;
    }
}

std::vector<Rgb> FillGradientLineColours(std::int32_t type, Rgb start, Rgb end,
                                         const PixelRect& rect, std::int64_t first,
                                         std::int32_t count) {
    // No colours come back for types outside 1 to 8 or for a count of zero or less.
    if (!FillGradientDraws(type) || count <= 0) {
        return {};
    }
    std::vector<Rgb> colours(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        colours[static_cast<std::size_t>(i)] =
            FillGradientLineColour(type, start, end, rect, first + i);
    }
    return colours;
}

} // namespace carvelle
