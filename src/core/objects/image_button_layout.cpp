/*
 * Works out where an image button draws its picture and caption for each of the six layouts, from
 * the button size, margin, space, caption size and picture size. All positions are computed in 64
 * bits from the stored 32-bit values and then clamped to plus or minus 2^24. An unknown layout
 * returns a placement with Drawn false, so only the button face is drawn.
 */
#include "image_button_layout.h"

#include <algorithm>
#include <cstdint>

namespace carvelle {

namespace {

// Stored margins and sizes are not range-checked; keep positions in a painter's range.
constexpr std::int64_t kLimit = std::int64_t{1} << 24;

// For example, 1073741824 becomes 16777216 and -1073741824 becomes -16777216.
std::int32_t Clamped(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp(value, -kLimit, kLimit));
}

} // namespace

ImageButtonPlacement PlaceImageButton(std::uint8_t layout, const ImageButtonMetrics& metrics) {
    const std::int64_t w = metrics.Width;
    const std::int64_t h = metrics.Height;
    const std::int64_t m = metrics.Margin;
    const std::int64_t s = metrics.Space;
    const std::int64_t tw = metrics.TextWidth;
    const std::int64_t th = metrics.TextHeight;
    const std::int64_t iw = metrics.PictureWidth;
    const std::int64_t ih = metrics.PictureHeight;
    const bool picture = metrics.HasPicture;

    std::int64_t px = 0;
    std::int64_t py = 0;
    std::int64_t x = 0;
    std::int64_t y = 0;
    ImageButtonPlacement placement;
    switch (layout) {
    // Example: w=100, h=40, m=4, s=2, a 30x10 caption and a 16x16 picture. Then y=15, the picture
    // goes to (4,12) and the caption to x=4+16+4+2=26. Since 26+30=56 is no more than 96, x stays
    // 26.
    case 0: // Left
        y = (h - th) / 2;
        if (picture) {
            px = m;
            py = (h - ih) / 2;
            x = px + iw + m + s;
        } else {
            x = m + s;
        }
        // A caption that would run past the right margin is pulled back to end at w - m. It can
        // then overlap the picture.
        if (x + tw > w - m) {
            x = w - m - tw;
        }
        break;
    case 1: // Top
        x = (w - tw) / 2;
        if (picture) {
            px = (w - iw) / 2;
            py = m;
            y = py + ih + m + s;
        } else {
            y = m + s;
        }
        // The same pull-back as in the Left layout, applied vertically: the caption ends at h - m
        // when it would pass the bottom margin.
        if (y + th > h - m) {
            y = h - m - th;
        }
        break;
    case 2: // Right
        y = (h - th) / 2;
        if (picture) {
            px = w - m - iw;
            py = (h - ih) / 2;
            x = px - tw - s;
        } else {
            x = w - (m + s + tw);
        }
        // The caption never starts left of the margin. A wide caption may then run past the
        // picture or the right edge.
        x = std::max(x, m);
        break;
    case 3: // Bottom
        x = (w - tw) / 2;
        if (picture) {
            px = (w - iw) / 2;
            py = h - m - ih;
            y = py - s - th;
        } else {
            y = h - m - s - th;
        }
        // Keeps the caption's top at or below the top margin, the vertical counterpart of the
        // Right layout's limit.
        y = std::max(y, m);
        break;
    case 4: // Center
    case 5: // Stretch
        x = (w - tw) / 2;
        // Picture and caption are both centred, so they overlap. The caption is pushed down by
        // Space from the centre.
        y = (h - th) / 2 + s;
        px = (w - iw) / 2;
        py = (h - ih) / 2;
        placement.PictureStretched = layout == 5;
        break;
    // An unknown layout returns the default placement: Drawn stays false and every position stays
    // zero.
    default:
        return placement;
    }
    placement.Drawn = true;
    placement.Picture = {Clamped(px), Clamped(py)};
    placement.Caption = {Clamped(x), Clamped(y)};
    // Built from m, m, w - m and h - m, the area inset by the margin on every side. The stretched
    // picture of layout 5 fills this same area.
    placement.CaptionClip = {Clamped(m), Clamped(m), Clamped(w - m), Clamped(h - m)};
    placement.StretchedTo = placement.CaptionClip;
    return placement;
}

} // namespace carvelle
