#pragma once

#include "common/values.h"
#include "objects/object_record.h"

#include <cstdint>
#include <optional>
#include <string>

namespace carvelle {

// What the design surface draws over an object so the author sees where it is.

// The text shown inside objects that may show nothing by themselves ("[AVI]"), red while
// what they show is missing. Images and text boxes carry it only while empty.
struct Placeholder {
    std::string Text;
    bool Missing = false;
    bool operator==(const Placeholder&) const = default;
};
std::optional<Placeholder> PlaceholderOf(const TAutoObject& object);

// Objects without a visible border of their own get a dotted frame on the surface.
bool FramedOnSurface(const TAutoObject& object);

// One channel of the page shadow seen over the work area: `alpha` (0-255) of `shadow` over
// `back`.
std::int32_t BlendChannel(std::int32_t back, std::int32_t shadow, std::int32_t alpha);

} // namespace carvelle
