/*
 * Checks how a hint balloon is sized, placed on a screen, laid out and shadowed. Size comes from
 * the text extent plus a shadow offset, and the balloon is taller when it opens below the mouse.
 * Placement starts from a preferred direction and flips to the other side at a screen edge. When
 * flipping would cycle, it stops and pushes the window onto the screen. The layout gives the body,
 * tail, shadow and text rectangles. A pixel test then decides which pixels the dithered shadow
 * covers.
 */
#include "common/hint_balloon.h"

#include <gtest/gtest.h>

namespace carvelle {
namespace {

using D = HintDirection;

// A 100 x 20 text rectangle with shadow offset 5: the balloon is 115 wide, 40 high above
// the mouse and 49 below it.
constexpr std::int32_t kTextW = 100;
// Text height; the balloon adds 20 above the mouse and 29 below it.
constexpr std::int32_t kTextH = 20;
// Shadow offset, added to the balloon width (100 + 10 + 5 = 115).
constexpr std::int32_t kS = 5;
// An 800 x 600 screen at the origin.
constexpr PixelRect kScreen{0, 0, 800, 600};

TEST(HintBalloonTest, SizeFollowsTextAndShadowAndGrowsBelowTheMouse) {
    // Width is text + 10 + shadow: 100 + 10 + 5 = 115, or 110 without a shadow.
    EXPECT_EQ(HintBalloonWidth(kTextW, kS), 115);
    EXPECT_EQ(HintBalloonWidth(kTextW, 0), 110);
    EXPECT_EQ(HintBalloonHeight(kTextH, D::UpRight), 40);
    EXPECT_EQ(HintBalloonHeight(kTextH, D::UpLeft), 40);
    EXPECT_EQ(HintBalloonHeight(kTextH, D::DownRight), 49);
    EXPECT_EQ(HintBalloonHeight(kTextH, D::DownLeft), 49);
    // Damaged settings cannot ask for windows of any size.
    EXPECT_EQ(HintBalloonWidth(kTextW, -5), 110);
    EXPECT_EQ(HintBalloonWidth(kTextW, 1000000), 210);
    // The text extent is capped at kMaxHintTextExtent before the 20 is added.
    EXPECT_EQ(HintBalloonHeight(INT32_MAX, D::UpRight), kMaxHintTextExtent + 20);
    EXPECT_EQ(HintDirectionFrom(3), D::DownLeft);
    // Out-of-range values, here 7 and -1, fall back to UpRight.
    EXPECT_EQ(HintDirectionFrom(7), D::UpRight);
    EXPECT_EQ(HintDirectionFrom(-1), D::UpRight);
}

TEST(HintBalloonTest, PlacementFollowsTheFallbacksOfEachDirection) {
    struct Case {
        const char* what;
        D preferred;
        PixelPoint mouse;
        D used;
        PixelRect window;
    };
    // Above the mouse the window runs from y - 45 to y - 5. Below it, it starts at y + 15.
    // Right-opening windows start at x, and left-opening ones end at x + 5.
    const Case cases[] = {
        {"room above right", D::UpRight, {300, 300}, D::UpRight, {300, 255, 415, 295}},
        {"room above left", D::UpLeft, {300, 300}, D::UpLeft, {190, 255, 305, 295}},
        {"room below right", D::DownRight, {300, 300}, D::DownRight, {300, 315, 415, 364}},
        {"room below left", D::DownLeft, {300, 300}, D::DownLeft, {190, 315, 305, 364}},
        // Near the right edge the balloon opens to the left.
        {"right edge", D::UpRight, {700, 300}, D::UpLeft, {590, 255, 705, 295}},
        {"exactly at right edge", D::UpRight, {685, 300}, D::UpRight, {685, 255, 800, 295}},
        // Near the top it opens below, 9 pixels taller.
        {"top edge", D::UpRight, {300, 20}, D::DownRight, {300, 35, 415, 84}},
        {"top edge, left", D::UpLeft, {300, 20}, D::DownLeft, {190, 35, 305, 84}},
        {"top right corner", D::UpRight, {700, 20}, D::DownLeft, {590, 35, 705, 84}},
        {"left edge", D::UpLeft, {50, 300}, D::UpRight, {50, 255, 165, 295}},
        {"left edge below", D::DownLeft, {50, 300}, D::DownRight, {50, 315, 165, 364}},
        {"bottom edge", D::DownRight, {300, 560}, D::UpRight, {300, 515, 415, 555}},
        {"bottom edge, left", D::DownLeft, {300, 560}, D::UpLeft, {190, 515, 305, 555}},
        {"bottom left corner", D::DownLeft, {50, 560}, D::UpRight, {50, 515, 165, 555}},
    };
    for (const Case& c : cases) {
        const HintPlacement p = PlaceHintBalloon(c.mouse, kTextW, kTextH, kS, c.preferred, kScreen);
        EXPECT_EQ(p.Direction, c.used) << c.what;
        EXPECT_EQ(p.Window, c.window) << c.what;
        EXPECT_TRUE(p.Fits) << c.what;
    }
}

TEST(HintBalloonTest, ScreensAwayFromTheOriginUseTheirOwnEdges) {
    // A second screen: the edges compared are 1920 and 100, not 0.
    const PixelRect second{1920, 100, 2720, 700};
    // The left edge is hit (1935 - 115 = 1820 < 1920) and the top edge too (120 - 45 = 75 < 100),
    // so both sides flip.
    const HintPlacement p = PlaceHintBalloon({1930, 120}, kTextW, kTextH, kS, D::UpLeft, second);
    EXPECT_EQ(p.Direction, D::DownRight);
    EXPECT_EQ(p.Window, (PixelRect{1930, 135, 2045, 184}));
}

TEST(HintBalloonTest, BalloonsLargerThanTheScreenStopAndArePushedOntoIt) {
    // Too wide: UpRight -> UpLeft -> UpRight would cycle.
    const HintPlacement wide = PlaceHintBalloon({400, 300}, 900, kTextH, kS, D::UpRight, kScreen);
    EXPECT_FALSE(wide.Fits);
    EXPECT_EQ(wide.Direction, D::UpLeft);
    // The window is 915 wide, so neither side fits; it keeps UpLeft and its left edge is pushed to
    // 0.
    EXPECT_EQ(wide.Window, (PixelRect{0, 255, 915, 295}));
    // Too tall: DownLeft -> UpLeft -> DownLeft would cycle.
    const HintPlacement tall = PlaceHintBalloon({400, 300}, kTextW, 700, kS, D::DownLeft, kScreen);
    EXPECT_FALSE(tall.Fits);
    EXPECT_EQ(tall.Direction, D::UpLeft);
    // 720 high above and 729 below, both more than 600; it stays UpLeft with its top pushed to 0.
    EXPECT_EQ(tall.Window, (PixelRect{290, 0, 405, 720}));
    // Near the bottom right with a balloon taller than the space above and below.
    const HintPlacement corner = PlaceHintBalloon({790, 590}, kTextW, 590, kS, D::UpRight, kScreen);
    EXPECT_FALSE(corner.Fits);
    EXPECT_EQ(corner.Direction, D::DownLeft);
    // The window ends at DownLeft with its top pushed to 0, keeping its 619-pixel height.
    EXPECT_EQ(corner.Window, (PixelRect{680, 0, 795, 619}));
}

TEST(HintBalloonTest, LayoutPlacesBodyTailAndShadowForEachDirection) {
    // A 115 x 40 window above the mouse, 115 x 49 below it, shadow offset 5.
    struct Case {
        D direction;
        std::int32_t height;
        PixelRect body;
        std::array<PixelPoint, 3> tail;
        PixelRect shadowBody;
        PixelRect text;
    };
    // The body is the window width minus the shadow and 26 high. Below the mouse it starts at 15.
    // The tail's tip is the window corner nearest the mouse.
    const Case cases[] = {
        {D::UpRight,
         40,
         {0, 0, 110, 26},
         {{{10, 25}, {20, 25}, {0, 40}}},
         {10, 8, 115, 31},
         {8, 3, 123, 43}},
        {D::UpLeft,
         40,
         {0, 0, 110, 26},
         {{{90, 25}, {100, 25}, {110, 40}}},
         {10, 8, 115, 31},
         {8, 3, 123, 43}},
        {D::DownRight,
         49,
         {0, 15, 110, 41},
         {{{10, 15}, {20, 15}, {0, 0}}},
         {10, 23, 115, 47},
         {8, 18, 123, 67}},
        {D::DownLeft,
         49,
         {0, 15, 110, 41},
         {{{90, 15}, {100, 15}, {110, 0}}},
         {10, 23, 115, 47},
         {8, 18, 123, 67}},
    };
    for (const Case& c : cases) {
        const HintBalloonShape s = HintBalloonLayout(115, c.height, kS, c.direction);
        const int d = static_cast<int>(c.direction);
        EXPECT_EQ(s.Body, c.body) << d;
        EXPECT_EQ(s.Tail, c.tail) << d;
        EXPECT_EQ(s.ShadowBody, c.shadowBody) << d;
        EXPECT_EQ(s.Text, c.text) << d;
        EXPECT_EQ(s.HasTailShadow, HintOpensUp(c.direction)) << d;
    }
    const HintBalloonShape upLeft = HintBalloonLayout(115, 40, kS, D::UpLeft);
    // Only directions opening upward get a tail shadow, which ends at the tail's tip.
    EXPECT_EQ(upLeft.TailShadow, (std::array<PixelPoint, 3>{{{83, 25}, {105, 25}, {110, 40}}}));
}

TEST(HintBalloonTest, ShadowIsACheckerboardInsideItsStripsOnly) {
    const std::int32_t w = 115;
    const std::int32_t h = 40;
    const HintBalloonShape s = HintBalloonLayout(w, h, kS, D::DownRight);
    int covered = 0;
    for (std::int32_t y = -2; y < h + 2; ++y) {
        for (std::int32_t x = -2; x < w + 2; ++x) {
            if (!HintShadowCovers(s, x, y)) {
                continue;
            }
            ++covered;
            // Covered pixels form a checkerboard: only even x + y, and only inside the window.
            EXPECT_EQ((x + y) % 2, 0) << x << "," << y;
            EXPECT_TRUE(x >= 0 && x < w && y >= 0 && y < h) << x << "," << y;
            // Either the right strip (from 8 inside the body's right edge) or the bottom one.
            EXPECT_TRUE(x >= w - kS - 8 || y >= h - 9) << x << "," << y;
        }
    }
    EXPECT_GT(covered, 50);
    // Mid-height, the right strip reaches the window's last column, dithered.
    EXPECT_TRUE(HintShadowCovers(s, w - 1, 28));
    // (102, 28) is the strip's first column, w - 5 - 8, with an even sum. (101, 27) is also even
    // but lies outside the strip.
    EXPECT_TRUE(HintShadowCovers(s, w - kS - 8, 28));
    EXPECT_FALSE(HintShadowCovers(s, w - kS - 9, 27));
    // The strip starts a row above the shadow's rectangle, and its rounded corner leaves the
    // very corner clear.
    EXPECT_FALSE(HintShadowCovers(s, w - 1, 22));
    EXPECT_FALSE(HintShadowCovers(s, w - 1, 36));
}

TEST(HintBalloonTest, NoShadowOffsetStillLeavesAnEightPixelStrip) {
    const std::int32_t w = 110;
    const HintBalloonShape s = HintBalloonLayout(w, 40, 0, D::UpRight);
    // With a zero offset the strip still starts 8 columns in, at 102, and the body reaches the
    // full width.
    EXPECT_EQ(s.RightStrip.Left, w - 8);
    EXPECT_EQ(s.Body.Right, w);
    int columns = 0;
    for (std::int32_t x = 0; x < w; ++x) {
        if (HintShadowCovers(s, x, 14) || HintShadowCovers(s, x, 15)) {
            ++columns;
            EXPECT_GE(x, w - 8);
        }
    }
    // Rows 14 and 15 together cover every column of the strip once, 102 to 109.
    EXPECT_EQ(columns, 8);
}

TEST(HintBalloonTest, TailShadowOnlyAboveTheMouse) {
    const HintBalloonShape up = HintBalloonLayout(115, 40, kS, D::UpRight);
    // Inside the tail's shadow triangle (12,25)-(25,25)-(12,40), away from the strips.
    EXPECT_TRUE(HintShadowCovers(up, 14, 28));
    EXPECT_FALSE(HintShadowCovers(up, 14, 29)); // odd sum
    EXPECT_FALSE(HintShadowCovers(up, 24, 38)); // outside the slope
    const HintBalloonShape down = HintBalloonLayout(115, 49, kS, D::DownRight);
    // Below the mouse there is no tail shadow, even on an even pixel.
    EXPECT_FALSE(HintShadowCovers(down, 12, 2));
}

TEST(HintBalloonTest, RoundedRectanglesAndTrianglesTestPixelCentres) {
    const PixelRect r{0, 0, 20, 10};
    // Pixels are tested at their centres. With a corner of 8 the corner pixel falls outside, while
    // the right edge at 20 is excluded in any case.
    EXPECT_FALSE(InsideRoundedRect(r, 8, 0, 0));
    EXPECT_TRUE(InsideRoundedRect(r, 8, 1, 1));
    EXPECT_TRUE(InsideRoundedRect(r, 8, 0, 5));
    EXPECT_FALSE(InsideRoundedRect(r, 8, 19, 9));
    EXPECT_FALSE(InsideRoundedRect(r, 8, 20, 5));
    // With no rounding the last pixel (19, 9) is inside.
    EXPECT_TRUE(InsideRoundedRect(r, 0, 19, 9));
    const std::array<PixelPoint, 3> t{{{0, 0}, {10, 0}, {0, 10}}};
    EXPECT_TRUE(InsideTriangle(t, 0, 0));
    // The centre of (4, 4) is (4.5, 4.5), sum 9 < 10, so it is inside. The centre of (5, 5) sums
    // to 11, so it is outside.
    EXPECT_TRUE(InsideTriangle(t, 4, 4));
    EXPECT_FALSE(InsideTriangle(t, 5, 5));
    EXPECT_FALSE(InsideTriangle(t, -1, 0));
}

} // namespace
} // namespace carvelle
