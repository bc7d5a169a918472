#pragma once

#include "items.h"
#include "kinds.h"

#include <cstddef>
#include <cstdint>

namespace carvelle {

struct TAutoObject;
struct TPage;

// What a page may hold and where its parts may lie. Every program builds a widget per object
// and paints them as siblings, so the count is held where opening, painting and editing a
// page stay quick; positions and sizes are held to what a screen can show, so no stored value
// sizes a picture or overflows the arithmetic of the controls.
inline constexpr std::size_t kMaxPageObjects = 5000;
inline constexpr std::int32_t kMaxPosition = 32767; // either way from the page's corner
inline constexpr std::int32_t kMaxExtent = 8192;    // width and height
inline constexpr std::int32_t kMaxToolImageExtent = 256;

// Holds a position and size to the ranges above.
Bounds ClampedBounds(const Bounds& bounds);
// The object's bounds held, whichever way its kind stores them.
void ClampObjectGeometry(KindProperties& properties);
// The page window's position and size and the tool bar's pictures held; objects are held as
// they are read.
void ClampPageGeometry(TPage& page);

// Whether `adding` more objects still fit on a page that holds `held`.
bool ObjectsFit(std::size_t held, std::size_t adding);

} // namespace carvelle
