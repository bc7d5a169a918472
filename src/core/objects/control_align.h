#pragma once

#include "items.h"
#include "kinds.h"

#include <cstdint>
#include <vector>

namespace carvelle {

// The stored alignment of an object's control, as the page lays it out.
enum class ControlAlign : std::uint8_t {
    None = 0,
    Top = 1,
    Bottom = 2,
    Left = 3,
    Right = 4,
    Client = 5
};

// None for the kinds that store no alignment and for stored values past Client.
ControlAlign ObjectAlign(const KindProperties& properties);

struct AlignedControl {
    ControlAlign Align = ControlAlign::None;
    Bounds Place;        // where the control is now
    bool Visible = true; // hidden controls take no room and keep their place
};

// The places of the controls inside `client`: the top ones first, then bottom, left and right,
// each taking its strip off the room left; the client ones share what remains. Within one
// alignment the controls go in list order. Unaligned and hidden controls keep their place.
std::vector<Bounds> AlignControls(const Bounds& client,
                                  const std::vector<AlignedControl>& controls);

// The smallest area, from the origin, that shows every visible unaligned control and leaves the
// aligned ones their own widths and heights.
struct ControlsExtent {
    std::int64_t Width = 0;
    std::int64_t Height = 0;
    bool operator==(const ControlsExtent&) const = default;
};
ControlsExtent ExtentOfControls(const std::vector<AlignedControl>& controls);

} // namespace carvelle
