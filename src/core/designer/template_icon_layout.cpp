/*
 * Fits a painting into an icon's drawing area, keeping its aspect ratio and never enlarging it.
 * PlaceInIcon takes that fitted size and centres it in the whole icon, not just in the area.
 */
#include "template_icon_layout.h"

namespace carvelle {

namespace {

// `side` scaled by to/from, truncated; exact for every size a page can have.
std::int32_t Scaled(std::int32_t side, std::int32_t to, std::int32_t from) {
    // The product is formed in 64 bits, so side * to cannot overflow before the division.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(side) * to / from);
}

} // namespace

IconSize FitIntoArea(IconSize painting, IconSize area) {
    // This check also keeps Scaled from dividing by zero below.
    if (painting.Width <= 0 || painting.Height <= 0) {
        return {0, 0};
    }
    const bool wide = painting.Width > area.Width;
    const bool tall = painting.Height > area.Height;
    IconSize fitted = painting;
    if (tall) {
        fitted = {Scaled(painting.Width, area.Height, painting.Height), area.Height};
    }
    // Example: 246 x 91 into 123 x 91 is too wide only, so it becomes 123 x (91 * 123 / 246) = 123
    // x 45.
    if (fitted.Width > area.Width || (wide && !tall)) {
        fitted = {area.Width, Scaled(painting.Height, area.Width, painting.Width)};
    }
    return fitted;
}

PixelRect PlaceInIcon(const TemplateIconLayout& layout, IconSize painting) {
    const IconSize fitted = FitIntoArea(painting, layout.Area);
    // Example: 100 x 91 in the 128 x 96 page icon gives left 14 and top 2, so the rect is (14, 2,
    // 114, 93).
    const std::int32_t left = (layout.Icon.Width - fitted.Width) / 2;
    const std::int32_t top = (layout.Icon.Height - fitted.Height) / 2;
    return {left, top, left + fitted.Width, top + fitted.Height};
}

} // namespace carvelle
