/*
 * Places the controls of a container by their stored alignment, and measures how much room they
 * need. AlignControls starts from each control's current place and makes one pass per alignment in
 * a fixed order. Each pass cuts a strip off a shared Room, so later passes see only what earlier
 * ones left. ExtentOfControls works the other way round: it sums the aligned strips and takes the
 * far edges of the unaligned controls. ObjectAlign turns a kind's stored alignment byte into a
 * ControlAlign. All arithmetic is done in 64 bits and narrowed through Clamped, so edges near the
 * int32 limits cannot wrap.
 */
#include "control_align.h"

#include <algorithm>
#include <limits>

namespace carvelle {

namespace {

// Saturates instead of wrapping when narrowing: 3000000000 becomes 2147483647 and -3000000000
// becomes -2147483648.
std::int32_t Clamped(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The room not yet taken, kept as edges so that it never turns inside out.
struct Room {
    // The edges are 64-bit because the right edge is built from Left plus Width, and with int32
    // values near their limits that sum would overflow.
    std::int64_t Left;
    std::int64_t Top;
    std::int64_t Right;
    std::int64_t Bottom;

    // Width and Height cannot go negative: the sides only move inward by amounts that Taken limits
    // to what is left.
    std::int64_t Width() const { return Right - Left; }
    std::int64_t Height() const { return Bottom - Top; }
};

// How much a strip really removes from the room. Sizes reach here already raised to at least 0, so
// only the upper bound acts. For example, a height of 80 with 50 left takes 50, and the room's
// height drops to 0.
std::int64_t Taken(std::int64_t size, std::int64_t room) {
    return std::clamp<std::int64_t>(size, 0, room);
}

} // namespace

ControlAlign ObjectAlign(const KindProperties& properties) {
    return std::visit(
        [](const auto& block) {
            // Compiles the first branch only for blocks that have an Align member. A stored value
            // past Client (5), for example 7, falls back to None, as do kinds without the member.
            if constexpr (requires { block.Align; }) {
                return block.Align <= static_cast<std::uint8_t>(ControlAlign::Client)
                           ? static_cast<ControlAlign>(block.Align)
                           : ControlAlign::None;
            } else {
                return ControlAlign::None;
            }
        },
        properties);
}

std::vector<Bounds> AlignControls(const Bounds& client,
                                  const std::vector<AlignedControl>& controls) {
    // Every control starts at its current place, so unaligned and hidden controls come back
    // unchanged, at the same index as in the input.
    std::vector<Bounds> places;
    places.reserve(controls.size());
    for (const AlignedControl& control : controls) {
        places.push_back(control.Place);
    }
    // A negative client width or height counts as 0, which gives an empty room with Right equal to
    // Left and Bottom equal to Top.
    Room room{client.Left, client.Top,
              static_cast<std::int64_t>(client.Left) + std::max(0, client.Width),
              static_cast<std::int64_t>(client.Top) + std::max(0, client.Height)};
    // The pass order matters: every Top control is placed before any Bottom one, and so on, so top
    // and bottom strips span the full width and left and right strips only the height that
    // remains.
    for (const ControlAlign align : {ControlAlign::Top, ControlAlign::Bottom, ControlAlign::Left,
                                     ControlAlign::Right, ControlAlign::Client}) {
        for (std::size_t i = 0; i < controls.size(); ++i) {
            // A hidden control is skipped, so it neither moves nor takes room.
            if (controls[i].Align != align || !controls[i].Visible) {
                continue;
            }
            Bounds& place = places[i];
            const std::int64_t width = std::max(0, place.Width);
            const std::int64_t height = std::max(0, place.Height);
            switch (align) {
            // Example in a client of (0,0,300,200): a Top control of height 30 gets (0,0,300,30)
            // and the room's top moves to 30. A later Left control of width 50 then gets
            // (0,30,50,170).
            case ControlAlign::Top:
                place = {Clamped(room.Left), Clamped(room.Top), Clamped(room.Width()),
                         Clamped(height)};
                room.Top += Taken(height, room.Height());
                break;
            case ControlAlign::Bottom:
                // The strip keeps its full height, ending at the room's bottom even when that
                // height is more than is left; only the shrinking of the room is limited by Taken.
                place = {Clamped(room.Left), Clamped(room.Bottom - height), Clamped(room.Width()),
                         Clamped(height)};
                room.Bottom -= Taken(height, room.Height());
                break;
            case ControlAlign::Left:
                place = {Clamped(room.Left), Clamped(room.Top), Clamped(width),
                         Clamped(room.Height())};
                room.Left += Taken(width, room.Width());
                break;
            case ControlAlign::Right:
                place = {Clamped(room.Right - width), Clamped(room.Top), Clamped(width),
                         Clamped(room.Height())};
                room.Right -= Taken(width, room.Width());
                break;
            // Every Client control gets the same remaining rectangle, and Client does not shrink
            // the room, so several Client controls overlap exactly.
            case ControlAlign::Client:
            // The pass list never yields None; it is listed only so that the switch covers every
            // enumerator.
            case ControlAlign::None:
                place = {Clamped(room.Left), Clamped(room.Top), Clamped(room.Width()),
                         Clamped(room.Height())};
                break;
            }
        }
    }
    return places;
}

// Unaligned controls count by their far right and bottom edges. Top and Bottom heights add up,
// Left and Right widths add up, and Client adds nothing. Example: an unaligned control at
// (10,10,100,50) gives 110 x 60, and two Top strips of 20 and 30 give a stacked height of 50. The
// result is max(110, 0) x max(60, 50) = 110 x 60.
ControlsExtent ExtentOfControls(const std::vector<AlignedControl>& controls) {
    ControlsExtent extent;
    std::int64_t stackedWidth = 0;  // left and right strips side by side
    std::int64_t stackedHeight = 0; // top and bottom strips one above the other
    for (const AlignedControl& control : controls) {
        if (!control.Visible) {
            continue;
        }
        const Bounds& place = control.Place;
        switch (control.Align) {
        case ControlAlign::None:
            extent.Width = std::max(extent.Width, static_cast<std::int64_t>(place.Left) +
                                                      std::max(0, place.Width));
            extent.Height = std::max(extent.Height, static_cast<std::int64_t>(place.Top) +
                                                        std::max(0, place.Height));
            break;
        case ControlAlign::Top:
        case ControlAlign::Bottom:
            stackedHeight += std::max(0, place.Height);
            break;
        case ControlAlign::Left:
        case ControlAlign::Right:
            stackedWidth += std::max(0, place.Width);
            break;
        case ControlAlign::Client:
            break;
        }
    }
    // The stacked sums are compared with the unaligned edges, not added to them. The result is the
    // larger of the two in each direction.
    extent.Width = std::max(extent.Width, stackedWidth);
    extent.Height = std::max(extent.Height, stackedHeight);
    return extent;
}

} // namespace carvelle
