#pragma once

#include <cstdint>

namespace carvelle {

struct PixelPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    bool operator==(const PixelPoint&) const = default;
};

// A rectangle by its edges; Right and Bottom lie just outside it.
struct PixelRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    bool operator==(const PixelRect&) const = default;
};

} // namespace carvelle
