/*
 * Places and shapes a speech-balloon hint near the mouse. PlaceHintBalloon sizes the balloon from
 * the text extent and the shadow, then walks the four directions through Try. Try positions the
 * balloon and names the next direction when it overflows the screen. The first fit wins; otherwise
 * the last candidate is pushed onto the screen. HintBalloonLayout gives the body, tail and shadow
 * regions relative to the balloon's top-left. The inside tests and HintShadowCovers then decide
 * pixel by pixel what the shadow paints.
 */
#include "common/hint_balloon.h"

#include <algorithm>

namespace carvelle {

namespace {

// Space between the mouse and the body above it, and between the mouse and the tail's tip
// below it.
constexpr std::int32_t kGapAbove = 5;
constexpr std::int32_t kGapBelow = 15;
// Height of the tail above a body that opens downwards.
constexpr std::int32_t kTailAbove = 15;

// Cross product of b - a and p - a in doubled coordinates, with p passed in already doubled. Its
// sign tells on which side of the line from a to b the point lies, and zero means on it.
std::int64_t Edge(PixelPoint a, PixelPoint b, std::int64_t px, std::int64_t py) {
    return (2 * static_cast<std::int64_t>(b.X) - 2 * a.X) *
               (py - 2 * static_cast<std::int64_t>(a.Y)) -
           (2 * static_cast<std::int64_t>(b.Y) - 2 * a.Y) *
               (px - 2 * static_cast<std::int64_t>(a.X));
}

struct Candidate {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    // The direction to try when this one does not fit; the same direction when it fits.
    HintDirection Next = HintDirection::UpRight;
};

Candidate Try(HintDirection direction, PixelPoint mouse, std::int32_t width, std::int32_t heightUp,
              std::int32_t heightDown, std::int32_t shadowOffset, const PixelRect& screen) {
    const std::int64_t right = static_cast<std::int64_t>(mouse.X) + width;
    // The body's right edge is width minus shadow, so this left edge puts that body edge, and the
    // tip of a left-opening tail, at the mouse's x.
    const std::int64_t leftOpening = static_cast<std::int64_t>(mouse.X) + shadowOffset - width;
    // An up balloon's tail tip is its bottom row, kGapAbove pixels above the mouse; a down
    // balloon's tip is its top row, kGapBelow pixels below.
    const std::int64_t above = static_cast<std::int64_t>(mouse.Y) - kGapAbove - heightUp;
    const std::int64_t below = static_cast<std::int64_t>(mouse.Y) + kGapBelow;
    Candidate c;
    c.Next = direction;
    switch (direction) {
    case HintDirection::UpRight:
        c = {mouse.X, static_cast<std::int32_t>(above), direction};
        // The horizontal test comes first, so a balloon that misfits both ways changes side first,
        // and only the next try changes up or down.
        if (right > screen.Right) {
            c.Next = HintDirection::UpLeft;
        } else if (above < screen.Top) {
            c.Next = HintDirection::DownRight;
        }
        break;
    case HintDirection::UpLeft:
        c = {static_cast<std::int32_t>(leftOpening), static_cast<std::int32_t>(above), direction};
        if (leftOpening < screen.Left) {
            c.Next = HintDirection::UpRight;
        } else if (above < screen.Top) {
            c.Next = HintDirection::DownLeft;
        }
        break;
    case HintDirection::DownRight:
        c = {mouse.X, static_cast<std::int32_t>(below), direction};
        if (right > screen.Right) {
            c.Next = HintDirection::DownLeft;
        } else if (below + heightDown > screen.Bottom) {
            c.Next = HintDirection::UpRight;
        }
        break;
    case HintDirection::DownLeft:
        c = {static_cast<std::int32_t>(leftOpening), static_cast<std::int32_t>(below), direction};
        if (leftOpening < screen.Left) {
            c.Next = HintDirection::DownRight;
        } else if (below + heightDown > screen.Bottom) {
            c.Next = HintDirection::UpLeft;
        }
        break;
    }
    return c;
}

// Moves [start, start + size) into [low, high); the low edge wins when it does not fit.
std::int32_t PushInto(std::int32_t start, std::int32_t size, std::int32_t low, std::int32_t high) {
    // Example: low 0, high 100, size 30, start 90 gives 70; with size 120 the limit is -20, raised
    // to 0.
    const std::int64_t limit = static_cast<std::int64_t>(high) - size;
    const std::int64_t moved = std::min<std::int64_t>(start, limit);
    return static_cast<std::int32_t>(std::max<std::int64_t>(moved, low));
}

std::int32_t TextExtent(std::int32_t extent) {
    return std::clamp(extent, 0, kMaxHintTextExtent);
}

} // namespace

std::int32_t HintShadowOffset(std::int32_t stored) {
    return std::clamp(stored, 0, 100);
}

HintDirection HintDirectionFrom(std::int32_t stored) {
    return stored >= 0 && stored <= 3 ? static_cast<HintDirection>(stored) : HintDirection::UpRight;
}

bool HintOpensUp(HintDirection direction) {
    return direction == HintDirection::UpRight || direction == HintDirection::UpLeft;
}

std::int32_t HintBalloonWidth(std::int32_t textWidth, std::int32_t shadowOffset) {
    return TextExtent(textWidth) + HintShadowOffset(shadowOffset) + 10;
}

// Example: text 100 by 40 with shadow 5 gives width 115 and heights 60 up and 69 down. Both
// heights leave a body of text height plus 6 rows.
std::int32_t HintBalloonHeight(std::int32_t textHeight, HintDirection direction) {
    return TextExtent(textHeight) + (HintOpensUp(direction) ? 20 : 29);
}

HintPlacement PlaceHintBalloon(PixelPoint mouse, std::int32_t textWidth, std::int32_t textHeight,
                               std::int32_t shadowOffset, HintDirection preferred,
                               const PixelRect& screen) {
    shadowOffset = HintShadowOffset(shadowOffset);
    const std::int32_t width = HintBalloonWidth(textWidth, shadowOffset);
    const std::int32_t heightUp = HintBalloonHeight(textHeight, HintDirection::UpRight);
    const std::int32_t heightDown = HintBalloonHeight(textHeight, HintDirection::DownRight);
    // Each direction is tried at most once, so the loop ends within four rounds.
    std::array<bool, 4> tried{};
    HintDirection direction = preferred;
    for (;;) {
        tried[static_cast<std::size_t>(direction)] = true;
        const Candidate c =
            Try(direction, mouse, width, heightUp, heightDown, shadowOffset, screen);
        const std::int32_t height = HintOpensUp(direction) ? heightUp : heightDown;
        if (c.Next == direction) {
            return {direction, {c.Left, c.Top, c.Left + width, c.Top + height}, true};
        }
        // A suggested direction that was already tried would start a cycle, so the current
        // candidate is kept and pushed inside the screen, with fits false. Example: UpRight near
        // the top-right corner goes to UpLeft (too far right), then DownLeft (too high), and
        // returns DownLeft if it fits below.
        if (tried[static_cast<std::size_t>(c.Next)]) {
            const std::int32_t left = PushInto(c.Left, width, screen.Left, screen.Right);
            const std::int32_t top = PushInto(c.Top, height, screen.Top, screen.Bottom);
            return {direction, {left, top, left + width, top + height}, false};
        }
        direction = c.Next;
    }
}

HintBalloonShape HintBalloonLayout(std::int32_t width, std::int32_t height,
                                   std::int32_t shadowOffset, HintDirection direction) {
    const std::int32_t w = width;
    const std::int32_t h = height;
    // Example: width 115, height 60, shadow 5, UpRight gives bodyRight 110 and Body rows 0 to 45.
    // The tail's base lies on row 45 from x 10 to 20, with its tip at (0, 60).
    const std::int32_t bodyRight = w - HintShadowOffset(shadowOffset);
    HintBalloonShape s;
    // Strips below are given with both edges included, hence the + 1 on Right and Bottom.
    if (HintOpensUp(direction)) {
        s.Body = {0, 0, bodyRight, h - 14};
        const std::int32_t baseY = h - 15;
        if (direction == HintDirection::UpRight) {
            s.Tail = {PixelPoint{10, baseY}, PixelPoint{20, baseY}, PixelPoint{0, h}};
            s.TailShadow = {PixelPoint{12, baseY}, PixelPoint{25, baseY}, PixelPoint{12, h}};
        } else {
            s.Tail = {PixelPoint{bodyRight - 20, baseY}, PixelPoint{bodyRight - 10, baseY},
                      PixelPoint{bodyRight, h}};
            s.TailShadow = {PixelPoint{bodyRight - 27, baseY}, PixelPoint{bodyRight - 5, baseY},
                            PixelPoint{bodyRight, h}};
        }
        s.HasTailShadow = true;
        s.ShadowBody = {10, 8, w, h - 9};
        s.RightStrip = {bodyRight - 8, 7, w + 1, h - 13};
        s.BottomStrip = {10, h - 15, w, h - 8};
        s.Text = {8, 3, w + 8, h + 3};
    } else {
        s.Body = {0, kTailAbove, bodyRight, h - 8};
        if (direction == HintDirection::DownRight) {
            s.Tail = {PixelPoint{10, kTailAbove}, PixelPoint{20, kTailAbove}, PixelPoint{0, 0}};
        } else {
            s.Tail = {PixelPoint{bodyRight - 20, kTailAbove},
                      PixelPoint{bodyRight - 10, kTailAbove}, PixelPoint{bodyRight, 0}};
        }
        s.ShadowBody = {10, 23, w, h - 2};
        s.RightStrip = {bodyRight - 8, 22, w + 1, h - 7};
        s.BottomStrip = {10, h - 9, w, h - 1};
        s.Text = {8, 3 + kTailAbove, w + 8, h + 3 + kTailAbove};
    }
    return s;
}

bool InsideRoundedRect(const PixelRect& rect, std::int32_t corner, std::int32_t x, std::int32_t y) {
    if (x < rect.Left || x >= rect.Right || y < rect.Top || y >= rect.Bottom) {
        return false;
    }
    // Work in doubled coordinates so that pixel centres are whole numbers.
    const std::int64_t r2 = std::max<std::int64_t>(0, corner); // doubled radius
    // Example: rect 0 to 20 with corner 8. Pixel (0, 0) has centre 1, 7 doubled units past the
    // inner corner each way: 98 > 64, so it is outside. Pixel (2, 2) gives 18 ≤ 64 and is inside.
    const std::int64_t px = 2 * static_cast<std::int64_t>(x) + 1;
    const std::int64_t py = 2 * static_cast<std::int64_t>(y) + 1;
    const std::int64_t left = 2 * static_cast<std::int64_t>(rect.Left) + r2;
    const std::int64_t right = 2 * static_cast<std::int64_t>(rect.Right) - r2;
    const std::int64_t top = 2 * static_cast<std::int64_t>(rect.Top) + r2;
    const std::int64_t bottom = 2 * static_cast<std::int64_t>(rect.Bottom) - r2;
    const std::int64_t dx = px < left ? left - px : (px > right ? px - right : 0);
    const std::int64_t dy = py < top ? top - py : (py > bottom ? py - bottom : 0);
    return dx * dx + dy * dy <= r2 * r2;
}

bool InsideTriangle(const std::array<PixelPoint, 3>& t, std::int32_t x, std::int32_t y) {
    const std::int64_t px = 2 * static_cast<std::int64_t>(x) + 1;
    const std::int64_t py = 2 * static_cast<std::int64_t>(y) + 1;
    const std::int64_t e0 = Edge(t[0], t[1], px, py);
    const std::int64_t e1 = Edge(t[1], t[2], px, py);
    const std::int64_t e2 = Edge(t[2], t[0], px, py);
    // Accepting all signs equal either way makes the triangle's winding irrelevant; a pixel centre
    // on an edge counts as inside.
    return (e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0);
}

namespace {

bool Inside(const PixelRect& rect, std::int32_t x, std::int32_t y) {
    return x >= rect.Left && x < rect.Right && y >= rect.Top && y < rect.Bottom;
}

} // namespace

bool HintShadowCovers(const HintBalloonShape& shape, std::int32_t x, std::int32_t y) {
    // Only pixels with x + y even are shaded, a checkerboard; the low-bit test holds for negative
    // coordinates as well.
    if (((x ^ y) & 1) != 0) {
        return false;
    }
    // The rounded shadow body is clipped to the two strips, so the shadow shows only along the
    // right and bottom.
    if (InsideRoundedRect(shape.ShadowBody, kHintCornerSize, x, y) &&
        (Inside(shape.RightStrip, x, y) || Inside(shape.BottomStrip, x, y))) {
        return true;
    }
    return shape.HasTailShadow && InsideTriangle(shape.TailShadow, x, y);
}

} // namespace carvelle
