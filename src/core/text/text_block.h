#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace carvelle {

// Where a block of lines sits in its control, by the stored ordinals.
struct TextBlockFormat {
    std::uint8_t Alignment = 0; // 0 left, 1 right, 2 centre
    std::uint8_t Layout = 0;    // 0 top, 1 centre, 2 bottom
    std::int32_t Margin = 0;    // on every side
    std::int32_t RowPitch = 0;  // extra space after each line, in percent of its height
};

struct LineSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

struct LinePlace {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    bool operator==(const LinePlace&) const = default;
};

// The distance from one line's top to the next one's. Never below one pixel, so a negative
// pitch can squeeze lines but not reverse them.
std::int32_t LineAdvance(std::int32_t height, std::int32_t rowPitch);

// Height of the block: every line's advance but the last one's, plus the last height.
std::int32_t BlockHeight(std::span<const LineSize> lines, std::int32_t rowPitch);
std::int32_t BlockWidth(std::span<const LineSize> lines);

// The width left for text inside a control `width` wide (never negative).
std::int32_t TextAreaWidth(std::int32_t width, const TextBlockFormat& format);

// Top-left corner of every line in a width x height control.
std::vector<LinePlace> PlaceLines(std::span<const LineSize> lines, std::int32_t width,
                                  std::int32_t height, const TextBlockFormat& format);

} // namespace carvelle
