#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace carvelle {

// The numbered picture transitions of slide shows. A stored number must always mean the same
// transition, so the table only ever grows at its end.
inline constexpr std::int32_t kTransitionCount = 150;

// The families, each drawn by one parameterised renderer.
enum class TransitionFamily : std::uint8_t {
    Wipe,         // a straight edge crosses the picture (Dir: where it moves)
    Slide,        // whole pictures move (Variant: transition_slide)
    Blinds,       // bars opening together (Variant: transition_blinds, Count: bars)
    Checkerboard, // alternating cells wiped in two passes (Dir: Right or Down, Count: cells)
    Shape,        // a figure growing out of the centre, or into it (Inward) (Variant: shape)
    Sweep,        // a radius turning about a point (Variant: transition_sweep)
    Split,        // two edges moving apart (or together when Inward) (Variant: split axis)
    Blocks,       // cells of a grid in a fixed pattern (Variant: transition_blocks)
    Scale,        // pictures scaled from a point or an edge (Variant: transition_scale)
    Dissolve,     // cells in a fixed pseudo-random order (Count: cell size, Variant: lines)
    Fade,         // per-pixel blending (Variant: transition_fade)
};

// Eight directions of motion on the screen (y grows downwards), and none.
enum class Direction : std::uint8_t {
    None,
    Right,
    Left,
    Down,
    Up,
    DownRight,
    DownLeft,
    UpRight,
    UpLeft
};

// Steps along x and y (-1, 0 or 1) of a direction.
int DirectionX(Direction d);
int DirectionY(Direction d);

namespace transition_slide {
inline constexpr std::uint8_t SlideIn = 0; // the new picture moves in over the old one
inline constexpr std::uint8_t Reveal = 1;  // the old picture moves away, uncovering the new
inline constexpr std::uint8_t Push = 2;    // the new picture pushes the old one out
} // namespace transition_slide

namespace transition_blinds {
inline constexpr std::uint8_t Edge = 0;   // every bar opens from one edge (Dir)
inline constexpr std::uint8_t Centre = 1; // every bar opens from its middle (Dir: bar axis)
inline constexpr std::uint8_t Comb = 2;   // bars alternately from opposite edges
} // namespace transition_blinds

namespace transition_shape {
inline constexpr std::uint8_t Box = 0;
inline constexpr std::uint8_t Circle = 1;
inline constexpr std::uint8_t Oval = 2;
inline constexpr std::uint8_t Diamond = 3;
inline constexpr std::uint8_t Star = 4;
inline constexpr std::uint8_t Cross = 5;
inline constexpr std::uint8_t CornerBox = 6; // a box growing from the corner opposite to Dir
} // namespace transition_shape

namespace transition_sweep {
inline constexpr std::uint8_t Clock = 0;    // about the centre, starting where Dir points
inline constexpr std::uint8_t Corner = 1;   // a quarter turn about the corner opposite to Dir
inline constexpr std::uint8_t Fan = 2;      // a half turn about the edge opposite to Dir
inline constexpr std::uint8_t Wedge = 3;    // both ways about the centre, from where Dir comes
inline constexpr std::uint8_t Pinwheel = 4; // Count blades about the centre
} // namespace transition_sweep

namespace transition_split {
inline constexpr std::uint8_t Horizontal = 0; // the edges are rows
inline constexpr std::uint8_t Vertical = 1;   // the edges are columns
inline constexpr std::uint8_t Falling = 2;    // along the top-left to bottom-right diagonal
inline constexpr std::uint8_t Rising = 3;     // along the bottom-left to top-right diagonal
} // namespace transition_split

namespace transition_blocks {
inline constexpr std::uint8_t SpiralIn = 0;  // from the outer ring to the centre
inline constexpr std::uint8_t SpiralOut = 1; // from the centre to the outer ring
inline constexpr std::uint8_t Snake = 2;     // line by line, turning at the ends (Dir)
} // namespace transition_blocks

namespace transition_scale {
inline constexpr std::uint8_t Zoom = 0;    // the new picture grows from a point (Dir)
inline constexpr std::uint8_t Stretch = 1; // the new picture grows from an edge (Dir)
inline constexpr std::uint8_t Squeeze = 2; // it grows while the old picture shrinks away
} // namespace transition_scale

namespace transition_dissolve {
inline constexpr std::uint8_t Cells = 0;   // square cells of Count pixels
inline constexpr std::uint8_t Rows = 1;    // whole rows, Count pixels high
inline constexpr std::uint8_t Columns = 2; // whole columns, Count pixels wide
} // namespace transition_dissolve

namespace transition_fade {
inline constexpr std::uint8_t Cross = 0;
inline constexpr std::uint8_t ThroughBlack = 1;
inline constexpr std::uint8_t ThroughWhite = 2;
} // namespace transition_fade

struct TransitionInfo {
    const char* Name = "";
    TransitionFamily Family = TransitionFamily::Wipe;
    Direction Dir = Direction::None;
    std::uint8_t Variant = 0;
    std::uint8_t Count = 0;
    bool Inward = false; // shapes and splits close instead of opening; sweeps turn backwards
};

// The transition with this number, or nullptr outside 1-150.
const TransitionInfo* FindTransition(std::int32_t number);

// The designer's "Style" choices: "0 - Random", then "n - name" for 1-150.
std::vector<std::string> TransitionStyleChoices();

// A transition number 1-150 from `random`, uniform in [0, 1).
std::int32_t RandomTransition(const std::function<double()>& random);

// The transition a stored style asks for: itself when it is 1-150, else a random one, drawn
// anew for every picture.
std::int32_t ChooseTransition(std::int32_t style, const std::function<double()>& random);

} // namespace carvelle
