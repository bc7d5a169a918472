#pragma once

#include "common/pixel_rect.h"

#include <cstdint>

namespace carvelle {

struct IconSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    bool operator==(const IconSize&) const = default;
};

// A painting's size fitted into `area`, keeping its aspect ratio and never enlarging it: a
// painting both wider and taller is scaled to the area's height, then to the width if it is
// still too wide; one too large on one side only is scaled on that side. Scaled sides are
// truncated to whole pixels.
IconSize FitIntoArea(IconSize painting, IconSize area);

// The two icon looks: page templates have a white 128 x 96 icon with a light-grey outline and
// a smaller area; object templates fill their white 64 x 48 icon.
struct TemplateIconLayout {
    IconSize Icon;
    IconSize Area;
    bool Outline = false;
};
inline constexpr TemplateIconLayout kPageTemplateIcon{{128, 96}, {123, 91}, true};
inline constexpr TemplateIconLayout kObjectTemplateIcon{{64, 48}, {64, 48}, false};
// Red, green and blue of the outline along columns 0 and 126 and rows 0 and 94.
inline constexpr std::uint8_t kIconOutlineGrey = 224;
inline constexpr PixelRect kPageIconOutline{0, 0, 127, 95};

// Where the fitted painting is drawn: centred in the whole icon.
PixelRect PlaceInIcon(const TemplateIconLayout& layout, IconSize painting);

} // namespace carvelle
