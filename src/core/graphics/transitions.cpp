/*
 * Holds the fixed table of numbered picture transitions and the lookups built on it.
 * FindTransition turns a 1-based transition number into its table entry, and the other functions
 * go through it. TransitionStyleChoices uses it to build the designer's list, and ChooseTransition
 * uses it to decide whether a stored style is kept or replaced by RandomTransition's pick.
 * RandomTransition maps a value from a caller-supplied source onto 1..kTransitionCount. DirectionX
 * and DirectionY split a Direction into x and y steps, with y growing downwards.
 */
#include "graphics/transitions.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace carvelle {

namespace {

using F = TransitionFamily;
using D = Direction;
namespace sl = transition_slide;
namespace bl = transition_blinds;
namespace sh = transition_shape;
namespace sw = transition_sweep;
namespace sp = transition_split;
namespace bk = transition_blocks;
namespace sc = transition_scale;
namespace ds = transition_dissolve;
namespace fd = transition_fade;

// Entry n - 1 is transition n. Append only: projects store these numbers.
constexpr std::array<TransitionInfo, kTransitionCount> kTable{{
    {"Wipe from left", F::Wipe, D::Right},
    {"Wipe from right", F::Wipe, D::Left},
    {"Wipe from top", F::Wipe, D::Down},
    {"Wipe from bottom", F::Wipe, D::Up},
    {"Wipe from top left", F::Wipe, D::DownRight},
    {"Wipe from top right", F::Wipe, D::DownLeft},
    {"Wipe from bottom left", F::Wipe, D::UpRight},
    {"Wipe from bottom right", F::Wipe, D::UpLeft},
    {"Reveal to the right", F::Slide, D::Right, sl::Reveal},
    {"Reveal to the left", F::Slide, D::Left, sl::Reveal},
    {"Reveal downwards", F::Slide, D::Down, sl::Reveal},
    {"Reveal upwards", F::Slide, D::Up, sl::Reveal},
    {"Reveal to the bottom right", F::Slide, D::DownRight, sl::Reveal},
    {"Reveal to the bottom left", F::Slide, D::DownLeft, sl::Reveal},
    {"Reveal to the top right", F::Slide, D::UpRight, sl::Reveal},
    {"Reveal to the top left", F::Slide, D::UpLeft, sl::Reveal},
    {"Slide in from left", F::Slide, D::Right, sl::SlideIn},
    {"Slide in from right", F::Slide, D::Left, sl::SlideIn},
    {"Slide in from top", F::Slide, D::Down, sl::SlideIn},
    {"Slide in from bottom", F::Slide, D::Up, sl::SlideIn},
    {"Slide in from top left", F::Slide, D::DownRight, sl::SlideIn},
    {"Slide in from top right", F::Slide, D::DownLeft, sl::SlideIn},
    {"Slide in from bottom left", F::Slide, D::UpRight, sl::SlideIn},
    {"Slide in from bottom right", F::Slide, D::UpLeft, sl::SlideIn},
    {"Push from left", F::Slide, D::Right, sl::Push},
    {"Push from right", F::Slide, D::Left, sl::Push},
    {"Push from top", F::Slide, D::Down, sl::Push},
    {"Push from bottom", F::Slide, D::Up, sl::Push},
    {"Push from top left", F::Slide, D::DownRight, sl::Push},
    {"Push from top right", F::Slide, D::DownLeft, sl::Push},
    {"Push from bottom left", F::Slide, D::UpRight, sl::Push},
    {"Push from bottom right", F::Slide, D::UpLeft, sl::Push},
    {"Horizontal blinds down (4)", F::Blinds, D::Down, bl::Edge, 4},
    {"Horizontal blinds down (8)", F::Blinds, D::Down, bl::Edge, 8},
    {"Horizontal blinds down (16)", F::Blinds, D::Down, bl::Edge, 16},
    {"Horizontal blinds up (4)", F::Blinds, D::Up, bl::Edge, 4},
    {"Horizontal blinds up (8)", F::Blinds, D::Up, bl::Edge, 8},
    {"Horizontal blinds up (16)", F::Blinds, D::Up, bl::Edge, 16},
    {"Vertical blinds right (4)", F::Blinds, D::Right, bl::Edge, 4},
    {"Vertical blinds right (8)", F::Blinds, D::Right, bl::Edge, 8},
    {"Vertical blinds right (16)", F::Blinds, D::Right, bl::Edge, 16},
    {"Vertical blinds left (4)", F::Blinds, D::Left, bl::Edge, 4},
    {"Vertical blinds left (8)", F::Blinds, D::Left, bl::Edge, 8},
    {"Vertical blinds left (16)", F::Blinds, D::Left, bl::Edge, 16},
    {"Horizontal blinds from centre (4)", F::Blinds, D::Down, bl::Centre, 4},
    {"Horizontal blinds from centre (8)", F::Blinds, D::Down, bl::Centre, 8},
    {"Vertical blinds from centre (4)", F::Blinds, D::Right, bl::Centre, 4},
    {"Vertical blinds from centre (8)", F::Blinds, D::Right, bl::Centre, 8},
    {"Horizontal comb (8)", F::Blinds, D::Right, bl::Comb, 8},
    {"Horizontal comb (16)", F::Blinds, D::Right, bl::Comb, 16},
    {"Horizontal comb (32)", F::Blinds, D::Right, bl::Comb, 32},
    {"Vertical comb (8)", F::Blinds, D::Down, bl::Comb, 8},
    {"Vertical comb (16)", F::Blinds, D::Down, bl::Comb, 16},
    {"Vertical comb (32)", F::Blinds, D::Down, bl::Comb, 32},
    {"Checkerboard across (8)", F::Checkerboard, D::Right, 0, 8},
    {"Checkerboard across (16)", F::Checkerboard, D::Right, 0, 16},
    {"Checkerboard down (8)", F::Checkerboard, D::Down, 0, 8},
    {"Checkerboard down (16)", F::Checkerboard, D::Down, 0, 16},
    {"Box from top left", F::Shape, D::DownRight, sh::CornerBox, 1},
    {"Box from top right", F::Shape, D::DownLeft, sh::CornerBox, 1},
    {"Box from bottom left", F::Shape, D::UpRight, sh::CornerBox, 1},
    {"Box from bottom right", F::Shape, D::UpLeft, sh::CornerBox, 1},
    {"Box out", F::Shape, D::None, sh::Box, 1},
    {"Box in", F::Shape, D::None, sh::Box, 1, true},
    {"Circle out", F::Shape, D::None, sh::Circle, 1},
    {"Circle in", F::Shape, D::None, sh::Circle, 1, true},
    {"Oval out", F::Shape, D::None, sh::Oval, 1},
    {"Oval in", F::Shape, D::None, sh::Oval, 1, true},
    {"Diamond out", F::Shape, D::None, sh::Diamond, 1},
    {"Diamond in", F::Shape, D::None, sh::Diamond, 1, true},
    {"Star out", F::Shape, D::None, sh::Star, 1},
    {"Star in", F::Shape, D::None, sh::Star, 1, true},
    {"Cross out", F::Shape, D::None, sh::Cross, 1},
    {"Cross in", F::Shape, D::None, sh::Cross, 1, true},
    {"Boxes out", F::Shape, D::None, sh::Box, 8},
    {"Boxes in", F::Shape, D::None, sh::Box, 8, true},
    {"Circles out", F::Shape, D::None, sh::Circle, 8},
    {"Circles in", F::Shape, D::None, sh::Circle, 8, true},
    {"Diamonds out", F::Shape, D::None, sh::Diamond, 8},
    {"Diamonds in", F::Shape, D::None, sh::Diamond, 8, true},
    {"Stars out", F::Shape, D::None, sh::Star, 8},
    {"Stars in", F::Shape, D::None, sh::Star, 8, true},
    {"Clock from 12, clockwise", F::Sweep, D::Up, sw::Clock, 1},
    {"Clock from 3, clockwise", F::Sweep, D::Right, sw::Clock, 1},
    {"Clock from 6, clockwise", F::Sweep, D::Down, sw::Clock, 1},
    {"Clock from 9, clockwise", F::Sweep, D::Left, sw::Clock, 1},
    {"Clock from 12, counter-clockwise", F::Sweep, D::Up, sw::Clock, 1, true},
    {"Clock from 3, counter-clockwise", F::Sweep, D::Right, sw::Clock, 1, true},
    {"Clock from 6, counter-clockwise", F::Sweep, D::Down, sw::Clock, 1, true},
    {"Clock from 9, counter-clockwise", F::Sweep, D::Left, sw::Clock, 1, true},
    {"Sweep from top left corner", F::Sweep, D::DownRight, sw::Corner, 1},
    {"Sweep from top right corner", F::Sweep, D::DownLeft, sw::Corner, 1},
    {"Sweep from bottom right corner", F::Sweep, D::UpLeft, sw::Corner, 1},
    {"Sweep from bottom left corner", F::Sweep, D::UpRight, sw::Corner, 1},
    {"Fan from bottom", F::Sweep, D::Up, sw::Fan, 1},
    {"Fan from top", F::Sweep, D::Down, sw::Fan, 1},
    {"Fan from left", F::Sweep, D::Right, sw::Fan, 1},
    {"Fan from right", F::Sweep, D::Left, sw::Fan, 1},
    {"Wedge from top", F::Sweep, D::Down, sw::Wedge, 1},
    {"Wedge from right", F::Sweep, D::Left, sw::Wedge, 1},
    {"Wedge from bottom", F::Sweep, D::Up, sw::Wedge, 1},
    {"Wedge from left", F::Sweep, D::Right, sw::Wedge, 1},
    {"Pinwheel, 2 blades", F::Sweep, D::Up, sw::Pinwheel, 2},
    {"Pinwheel, 4 blades", F::Sweep, D::Up, sw::Pinwheel, 4},
    {"Pinwheel, 8 blades", F::Sweep, D::Up, sw::Pinwheel, 8},
    {"Split horizontal out", F::Split, D::None, sp::Horizontal},
    {"Split horizontal in", F::Split, D::None, sp::Horizontal, 0, true},
    {"Split vertical out", F::Split, D::None, sp::Vertical},
    {"Split vertical in", F::Split, D::None, sp::Vertical, 0, true},
    {"Diagonal split out, top left to bottom right", F::Split, D::None, sp::Falling},
    {"Diagonal split in, top left to bottom right", F::Split, D::None, sp::Falling, 0, true},
    {"Diagonal split out, bottom left to top right", F::Split, D::None, sp::Rising},
    {"Diagonal split in, bottom left to top right", F::Split, D::None, sp::Rising, 0, true},
    {"Spiral in, clockwise", F::Blocks, D::None, bk::SpiralIn, 16},
    {"Spiral in, counter-clockwise", F::Blocks, D::None, bk::SpiralIn, 16, true},
    {"Spiral out, clockwise", F::Blocks, D::None, bk::SpiralOut, 16},
    {"Spiral out, counter-clockwise", F::Blocks, D::None, bk::SpiralOut, 16, true},
    {"Snake down", F::Blocks, D::Down, bk::Snake, 16},
    {"Snake up", F::Blocks, D::Up, bk::Snake, 16},
    {"Snake right", F::Blocks, D::Right, bk::Snake, 16},
    {"Snake left", F::Blocks, D::Left, bk::Snake, 16},
    {"Zoom in", F::Scale, D::None, sc::Zoom},
    {"Zoom out", F::Scale, D::None, sc::Zoom, 0, true},
    {"Zoom in from top left", F::Scale, D::DownRight, sc::Zoom},
    {"Zoom in from top right", F::Scale, D::DownLeft, sc::Zoom},
    {"Zoom in from bottom left", F::Scale, D::UpRight, sc::Zoom},
    {"Zoom in from bottom right", F::Scale, D::UpLeft, sc::Zoom},
    {"Stretch from left", F::Scale, D::Right, sc::Stretch},
    {"Stretch from right", F::Scale, D::Left, sc::Stretch},
    {"Stretch from top", F::Scale, D::Down, sc::Stretch},
    {"Stretch from bottom", F::Scale, D::Up, sc::Stretch},
    {"Stretch from centre horizontally", F::Scale, D::Right, sc::Stretch, 0, true},
    {"Stretch from centre vertically", F::Scale, D::Down, sc::Stretch, 0, true},
    {"Squeeze from left", F::Scale, D::Right, sc::Squeeze},
    {"Squeeze from right", F::Scale, D::Left, sc::Squeeze},
    {"Squeeze from top", F::Scale, D::Down, sc::Squeeze},
    {"Squeeze from bottom", F::Scale, D::Up, sc::Squeeze},
    {"Dissolve", F::Dissolve, D::None, ds::Cells, 1},
    {"Dissolve in 2-pixel blocks", F::Dissolve, D::None, ds::Cells, 2},
    {"Dissolve in 4-pixel blocks", F::Dissolve, D::None, ds::Cells, 4},
    {"Dissolve in 8-pixel blocks", F::Dissolve, D::None, ds::Cells, 8},
    {"Dissolve in 16-pixel blocks", F::Dissolve, D::None, ds::Cells, 16},
    {"Dissolve in 32-pixel blocks", F::Dissolve, D::None, ds::Cells, 32},
    {"Random lines, horizontal", F::Dissolve, D::None, ds::Rows, 1},
    {"Random lines, vertical", F::Dissolve, D::None, ds::Columns, 1},
    {"Random bars, horizontal", F::Dissolve, D::None, ds::Rows, 8},
    {"Random bars, vertical", F::Dissolve, D::None, ds::Columns, 8},
    {"Fade", F::Fade, D::None, fd::Cross},
    {"Fade through black", F::Fade, D::None, fd::ThroughBlack},
    {"Fade through white", F::Fade, D::None, fd::ThroughWhite},
}};

} // namespace

// Every direction with a rightward part gives +1 and every one with a leftward part gives -1. For
// example, DownLeft gives -1 here and +1 from DirectionY.
int DirectionX(Direction d) {
    switch (d) {
    case Direction::Right:
    case Direction::DownRight:
    case Direction::UpRight:
        return 1;
    case Direction::Left:
    case Direction::DownLeft:
    case Direction::UpLeft:
        return -1;
    // None, Down and Up have no horizontal part.
    default:
        return 0;
    }
}

// Gives the vertical step in screen terms, so "down" is +1. UpRight, for example, gives -1 here
// and +1 from DirectionX.
int DirectionY(Direction d) {
    switch (d) {
    case Direction::Down:
    case Direction::DownRight:
    case Direction::DownLeft:
        return 1;
    case Direction::Up:
    case Direction::UpRight:
    case Direction::UpLeft:
        return -1;
    // None, Right and Left have no vertical part.
    default:
        return 0;
    }
}

// Numbers are 1-based, so number n is entry n - 1. Number 1 gives "Wipe from left" at entry 0, 33
// gives "Horizontal blinds down (4)" and 150 gives "Fade through white" at entry 149. Zero, which
// the style list uses for Random, any negative value and anything above kTransitionCount all give
// nullptr.
const TransitionInfo* FindTransition(std::int32_t number) {
    if (number < 1 || number > kTransitionCount) {
        return nullptr;
    }
    // The range check above ensures number - 1 lies in 0..kTransitionCount - 1, so the cast to
    // size_t cannot wrap and the index stays inside the table.
    return &kTable[static_cast<std::size_t>(number - 1)];
}

// Each list position equals the style number it offers. Element 0 is "0 - Random" and element n is
// "n - " plus the name of transition n, so element 76 is "76 - Boxes in".
std::vector<std::string> TransitionStyleChoices() {
    std::vector<std::string> choices;
    // Space for one string per transition plus the Random entry, 151 in all.
    choices.reserve(kTransitionCount + 1);
    choices.emplace_back("0 - Random");
    for (std::int32_t n = 1; n <= kTransitionCount; ++n) {
        // The loop stays within 1..kTransitionCount, where FindTransition never returns nullptr,
        // so dereferencing its result is covered by the loop bounds.
        choices.push_back(std::to_string(n) + " - " + FindTransition(n)->Name);
    }
    return choices;
}

// Splits [0, 1) into kTransitionCount equal parts and returns the 1-based index of the part r
// falls in. For example, r = 0.5 gives floor(75) + 1 = 76, and r = 0.9999 gives floor(149.985) + 1
// = 150.
std::int32_t RandomTransition(const std::function<double()>& random) {
    // An empty std::function is never called. It counts as 0.0, which always picks transition 1.
    double r = random ? random() : 0.0;
    // A source that strays outside [0, 1) (or gives NaN) still yields a valid number.
    if (!(r >= 0.0 && r < 1.0)) {
        r = 0.0;
    }
    const auto picked = static_cast<std::int32_t>(std::floor(r * kTransitionCount)) + 1;
    // The clamp keeps the result in 1..kTransitionCount even if the product for an r just below 1
    // rounds up to kTransitionCount itself.
    return std::clamp(picked, 1, kTransitionCount);
}

// A style that names a table entry comes back unchanged; for example, 64 gives 64. Style 0 and any
// out-of-range value, such as -3 or 200, call RandomTransition, so each call with such a style
// consumes one value from `random`.
std::int32_t ChooseTransition(std::int32_t style, const std::function<double()>& random) {
    return FindTransition(style) ? style : RandomTransition(random);
}

} // namespace carvelle
