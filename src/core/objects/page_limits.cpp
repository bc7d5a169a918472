/*
 * Holds stored page and object geometry within the limits of page_limits.h and checks how many
 * objects a page may hold. Read code calls ClampObjectGeometry for each object and
 * ClampPageGeometry once per page.
 */
#include "page_limits.h"

#include "object_bounds.h"
#include "page.h"

#include <algorithm>

namespace carvelle {

namespace {

// Positions are symmetric: 40000 becomes 32767 and -40000 becomes -32767.
std::int32_t Position(std::int32_t value) {
    return std::clamp(value, -kMaxPosition, kMaxPosition);
}

// Negative sizes become 0. 9000 becomes 8192 under the default maximum, and a tool bar image of
// 300 becomes 256.
std::int32_t Extent(std::int32_t value, std::int32_t maximum = kMaxExtent) {
    return std::clamp(value, 0, maximum);
}

} // namespace

Bounds ClampedBounds(const Bounds& bounds) {
    return {Position(bounds.Left), Position(bounds.Top), Extent(bounds.Width),
            Extent(bounds.Height)};
}

void ClampObjectGeometry(KindProperties& properties) {
    // ObjectBounds reads the bounds from wherever the kind keeps them, which may be a Bounds
    // member or separate fields.
    const Bounds stored = ObjectBounds(properties);
    const Bounds held = ClampedBounds(stored);
    // Values in range are left untouched, so such records write back byte for byte.
    if (held != stored) {
        SetObjectBounds(properties, held);
    }
}

void ClampPageGeometry(TPage& page) {
    const Bounds window = ClampedBounds({page.Left, page.Top, page.Width, page.Height});
    page.Left = window.Left;
    page.Top = window.Top;
    page.Width = window.Width;
    page.Height = window.Height;
    // Only the tool bar's image size is limited here; status bar and button values are left as
    // read.
    page.ToolBar.ImageWidth = Extent(page.ToolBar.ImageWidth, kMaxToolImageExtent);
    page.ToolBar.ImageHeight = Extent(page.ToolBar.ImageHeight, kMaxToolImageExtent);
}

// Written with a subtraction so that held plus adding cannot overflow. With held 4990, adding 10
// fits and adding 11 does not; a held count above 5000 never fits.
bool ObjectsFit(std::size_t held, std::size_t adding) {
    return held <= kMaxPageObjects && adding <= kMaxPageObjects - held;
}

} // namespace carvelle
