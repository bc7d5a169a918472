#pragma once

#include <cstdint>

namespace carvelle {

// A plain RGB colour, system colours already resolved.
struct Rgb {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
    bool operator==(const Rgb&) const = default;
};

} // namespace carvelle
