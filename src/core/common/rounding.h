#pragma once

#include <cstdint>

namespace carvelle {

// numerator / denominator rounded to the nearest whole number, exact halves to the even one
// (banker's rounding, as the colour arithmetic of gradients asks). The denominator must be
// positive.
constexpr std::int64_t DivideRoundingHalfToEven(std::int64_t numerator, std::int64_t denominator) {
    std::int64_t quotient = numerator / denominator;
    std::int64_t remainder = numerator % denominator;
    if (remainder < 0) {
        remainder += denominator;
        --quotient;
    }
    const std::int64_t twice = 2 * remainder;
    if (twice > denominator || (twice == denominator && quotient % 2 != 0)) {
        ++quotient;
    }
    return quotient;
}

} // namespace carvelle
