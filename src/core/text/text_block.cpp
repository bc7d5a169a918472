/*
 * Lays out a block of measured lines inside a control. LineAdvance gives the step from line to
 * line, BlockHeight sums those steps for vertical placement, TextAreaWidth gives the room between
 * the side margins for horizontal alignment, and PlaceLines combines them into each line's
 * top-left corner. Sums are taken in 64 bits and clamped back to 32, so extreme inputs saturate
 * instead of wrapping.
 */
#include "text_block.h"

#include <algorithm>

namespace carvelle {

namespace {

std::int32_t Clamp32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

std::int32_t LineAdvance(std::int32_t height, std::int32_t rowPitch) {
    // Height 20 with pitch 50 gives 20*150/100 = 30. Pitch -100 gives 0, which is raised to 1. The
    // division truncates toward zero.
    const std::int64_t advance =
        static_cast<std::int64_t>(height) * (100 + static_cast<std::int64_t>(rowPitch)) / 100;
    return Clamp32(std::max<std::int64_t>(advance, 1));
}

std::int32_t BlockHeight(std::span<const LineSize> lines, std::int32_t rowPitch) {
    if (lines.empty()) {
        return 0;
    }
    // The last line counts by its height alone, because no line follows it.
    std::int64_t total = lines.back().Height;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        total += LineAdvance(lines[i].Height, rowPitch);
    }
    return Clamp32(total);
}

std::int32_t BlockWidth(std::span<const LineSize> lines) {
    std::int32_t widest = 0;
    for (const LineSize& line : lines) {
        widest = std::max(widest, line.Width);
    }
    return widest;
}

std::int32_t TextAreaWidth(std::int32_t width, const TextBlockFormat& format) {
    // A negative margin counts as 0.
    const std::int64_t margin = std::max<std::int32_t>(format.Margin, 0);
    return Clamp32(std::max<std::int64_t>(static_cast<std::int64_t>(width) - 2 * margin, 0));
}

std::vector<LinePlace> PlaceLines(std::span<const LineSize> lines, std::int32_t width,
                                  std::int32_t height, const TextBlockFormat& format) {
    const std::int64_t margin = std::max<std::int32_t>(format.Margin, 0);
    const std::int64_t innerHeight = static_cast<std::int64_t>(height) - 2 * margin;
    const std::int64_t blockHeight = BlockHeight(lines, format.RowPitch);
    std::int64_t top = margin;
    // With height 100, margin 10 and a block of 40, centre gives a top of 10+(80-40)/2 = 30 and
    // bottom gives 10+40 = 50. Any other Layout value keeps the top. A block taller than the inner
    // area gets a top above the margin.
    if (format.Layout == 1) {
        top += (innerHeight - blockHeight) / 2;
    } else if (format.Layout == 2) {
        top += innerHeight - blockHeight;
    }
    const std::int64_t area = TextAreaWidth(width, format);
    std::vector<LinePlace> places;
    places.reserve(lines.size());
    for (const LineSize& line : lines) {
        std::int64_t left = margin;
        if (format.Alignment == 1) {
            left += area - line.Width;
        } else if (format.Alignment == 2) {
            left += (area - line.Width) / 2;
        }
        places.push_back({Clamp32(left), Clamp32(top)});
        top += LineAdvance(line.Height, format.RowPitch);
    }
    return places;
}

} // namespace carvelle
