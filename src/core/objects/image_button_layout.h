#pragma once

#include "common/pixel_rect.h"

#include <cstdint>

namespace carvelle {

// What an image button's layout needs to know: its size, `Margin` and `Space`, the caption's
// measured size (0 x 0 when empty) and the picture's size, if it has one.
struct ImageButtonMetrics {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t Margin = 0;
    std::int32_t Space = 0;
    std::int32_t TextWidth = 0;
    std::int32_t TextHeight = 0;
    bool HasPicture = false;
    std::int32_t PictureWidth = 0;
    std::int32_t PictureHeight = 0;
};

// Where picture and caption go, before the slide offset of a pressed button.
struct ImageButtonPlacement {
    bool Drawn = false; // false for an unknown layout: only the face is drawn
    bool PictureStretched = false;
    PixelPoint Picture;    // natural-size picture (layouts 0-4)
    PixelRect StretchedTo; // stretched picture (layout 5)
    PixelPoint Caption;    // top left of the caption text
    PixelRect CaptionClip; // the client area inset by the margin
};

// Layouts: 0 Left, 1 Top, 2 Right, 3 Bottom, 4 Center, 5 Stretch.
ImageButtonPlacement PlaceImageButton(std::uint8_t layout, const ImageButtonMetrics& metrics);

} // namespace carvelle
