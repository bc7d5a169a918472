#pragma once

#include "objects/page.h"

#include <cstddef>

namespace carvelle::ui {

// Whether `adding` more objects still fit on the page. When they do not, a box says so and
// the page is left as it is.
bool RoomForObjects(const TPage& page, std::size_t adding);

} // namespace carvelle::ui
