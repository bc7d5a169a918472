#pragma once

#include "common/pixel_rect.h"

#include <array>
#include <cstdint>

namespace carvelle {

// The balloon hint: a rounded speech balloon with a tail toward the mouse and a dithered
// shadow. Directions name where the balloon opens from the mouse.
enum class HintDirection : std::uint8_t { UpRight = 0, UpLeft = 1, DownRight = 2, DownLeft = 3 };

inline constexpr std::int32_t kHintCornerSize = 8;
// Text rectangles are cut to this size: no screen shows more.
inline constexpr std::int32_t kMaxHintTextExtent = 1 << 16;

// A stored direction outside 0-3 is taken as UpRight.
HintDirection HintDirectionFrom(std::int32_t stored);

// A stored shadow offset kept to 0-100, so that a damaged file cannot ask for a window of
// any size.
std::int32_t HintShadowOffset(std::int32_t stored);

// Up directions sit above the mouse with the tail pointing down.
bool HintOpensUp(HintDirection direction);

// The window size for a text rectangle of `textWidth` x `textHeight` (each cut to
// kMaxHintTextExtent) and a shadow offset.
// Balloons below the mouse are 9 pixels taller, for the tail above the body.
std::int32_t HintBalloonWidth(std::int32_t textWidth, std::int32_t shadowOffset);
std::int32_t HintBalloonHeight(std::int32_t textHeight, HintDirection direction);

struct HintPlacement {
    HintDirection Direction = HintDirection::UpRight;
    PixelRect Window; // screen coordinates
    // False when no direction fitted on the screen; the window is then pushed onto it.
    bool Fits = true;
};

// Chooses the direction and window for a hint at `mouse` on `screen`, starting with
// `preferred` and following each direction's fallback, each direction tried once. When the
// fallbacks run into a direction already tried, the last one tried is kept and its window is
// moved onto the screen (its left and top edges win over the right and bottom ones when the
// balloon is larger than the screen).
HintPlacement PlaceHintBalloon(PixelPoint mouse, std::int32_t textWidth, std::int32_t textHeight,
                               std::int32_t shadowOffset, HintDirection preferred,
                               const PixelRect& screen);

// The parts of a balloon window of `width` x `height`, in window coordinates. Rectangles
// exclude their Right and Bottom edges.
struct HintBalloonShape {
    PixelRect Body; // rounded with corner size kHintCornerSize
    // The tail: two base points on the body's edge and the tip at the window's corner.
    std::array<PixelPoint, 3> Tail;
    PixelRect ShadowBody; // the rounded rectangle the shadow lies in
    PixelRect RightStrip; // the shadow is drawn only inside these two strips
    PixelRect BottomStrip;
    bool HasTailShadow = false;
    std::array<PixelPoint, 3> TailShadow;
    PixelRect Text; // where the text is drawn
};

HintBalloonShape HintBalloonLayout(std::int32_t width, std::int32_t height,
                                   std::int32_t shadowOffset, HintDirection direction);

// Whether a pixel centre lies inside a rectangle with corners rounded by ellipses of
// `corner` x `corner` pixels.
bool InsideRoundedRect(const PixelRect& rect, std::int32_t corner, std::int32_t x, std::int32_t y);

// Whether a pixel centre lies inside or on the edge of a triangle.
bool InsideTriangle(const std::array<PixelPoint, 3>& triangle, std::int32_t x, std::int32_t y);

// Whether the dithered shadow sets pixel (x, y): pixels whose x and y have the same parity,
// inside the shadow's rounded rectangle and one of its strips, or inside the tail's shadow.
bool HintShadowCovers(const HintBalloonShape& shape, std::int32_t x, std::int32_t y);

} // namespace carvelle
