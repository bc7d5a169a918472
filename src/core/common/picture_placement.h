#pragma once

#include <cstdint>

namespace carvelle {

// How a picture sits in an area, as slide shows and full-screen pictures store it.
namespace image_style {
inline constexpr std::int32_t Normal = 0;     // natural size at the top left
inline constexpr std::int32_t Center = 1;     // natural size, centred
inline constexpr std::int32_t Stretch = 2;    // over the whole area
inline constexpr std::int32_t ShrinkFit = 3;  // natural size, or scaled down to fit; centred
inline constexpr std::int32_t EnlargeFit = 4; // scaled up or down to fit; centred
} // namespace image_style

// Full-screen pictures round scaled sizes to the nearest pixel; the slide-show object drops
// the fraction.
enum class ScaleRounding { Nearest, TowardZero };

struct PlacedPicture {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const PlacedPicture&) const = default;
};

// Where a width x height picture goes in an areaWidth x areaHeight area. Every size below 1
// counts as 1; a style outside 0-4 places like Normal. Centring halves round toward zero.
PlacedPicture PlacePicture(std::int32_t style, int width, int height, int areaWidth, int areaHeight,
                           ScaleRounding rounding);

} // namespace carvelle
