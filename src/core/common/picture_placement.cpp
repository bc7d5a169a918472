/*
 * Places a picture in an area for one of the stored styles, after raising every size to at least
 * 1. The fit styles go through Fitted. Fitted first tries the full area height with the width
 * scaled to match, and falls back to the full width with a scaled height. Centred then splits the
 * slack evenly on both sides.
 */
#include "picture_placement.h"

#include <algorithm>
#include <climits>

namespace carvelle {

namespace {

// value * numerator / denominator for positive operands, without overflow.
int Scaled(int value, int numerator, int denominator, ScaleRounding rounding) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long quotient = rounding == ScaleRounding::Nearest
                                   ? (product + denominator / 2) / denominator
                                   : product / denominator;
    // The floor of 1 keeps thin pictures visible: a 1x1000 picture fitted to height 10 gives 10 /
    // 1000 = 0, which is raised to 1.
    return static_cast<int>(std::clamp<long long>(quotient, 1, INT_MAX));
}

PlacedPicture Centred(int width, int height, int areaWidth, int areaHeight) {
    // The offsets go negative when the picture is larger than the area, so the excess spills
    // evenly past both edges.
    return {(areaWidth - width) / 2, (areaHeight - height) / 2, width, height};
}

// The largest size of the picture's proportions that fits the area.
PlacedPicture Fitted(int w, int h, int areaWidth, int areaHeight, ScaleRounding rounding) {
    const int width = Scaled(w, areaHeight, h, rounding);
    if (width <= areaWidth) {
        return Centred(width, areaHeight, areaWidth, areaHeight);
    }
    return Centred(areaWidth, Scaled(h, areaWidth, w, rounding), areaWidth, areaHeight);
}

} // namespace

PlacedPicture PlacePicture(std::int32_t style, int width, int height, int areaWidth, int areaHeight,
                           ScaleRounding rounding) {
    const int w = std::max(width, 1);
    const int h = std::max(height, 1);
    const int W = std::max(areaWidth, 1);
    const int H = std::max(areaHeight, 1);
    switch (style) {
    case image_style::Center:
        return Centred(w, h, W, H);
    case image_style::Stretch:
        return {0, 0, W, H};
    case image_style::ShrinkFit:
        if (w <= W && h <= H) {
            return Centred(w, h, W, H);
        }
        return Fitted(w, h, W, H, rounding);
    case image_style::EnlargeFit:
        return Fitted(w, h, W, H, rounding);
    default:
        return {0, 0, w, h};
    }
}

} // namespace carvelle
