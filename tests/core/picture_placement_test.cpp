#include "common/picture_placement.h"

#include <gtest/gtest.h>

namespace carvelle {
namespace {

using image_style::Center;
using image_style::EnlargeFit;
using image_style::Normal;
using image_style::ShrinkFit;
using image_style::Stretch;

TEST(PicturePlacement, EachStyleInTheFullScreenWindow) {
    struct Case {
        std::int32_t style;
        int w, h, areaW, areaH;
        PlacedPicture expected;
    };
    const Case cases[] = {
        // Both ratios agree: exactly the screen.
        {ShrinkFit, 4000, 3000, 1024, 768, {0, 0, 1024, 768}},
        // Only the width too large: 1000 * 1024 / 3000 = 341.3, centred vertically.
        {ShrinkFit, 3000, 1000, 1024, 768, {0, 213, 1024, 341}},
        // Only the height too large: 300 * 768 / 2000 = 115.2.
        {ShrinkFit, 300, 2000, 1024, 768, {454, 0, 115, 768}},
        // Both too large, height-bound first, then width-bound.
        {ShrinkFit, 2000, 1600, 1024, 768, {32, 0, 960, 768}},
        {ShrinkFit, 5000, 1000, 1024, 768, {0, 281, 1024, 205}},
        // Fits: natural size in the centre, never enlarged; halves round toward zero.
        {ShrinkFit, 101, 51, 1024, 768, {461, 358, 101, 51}},
        {EnlargeFit, 100, 50, 400, 300, {0, 50, 400, 200}},
        {EnlargeFit, 100, 100, 400, 300, {50, 0, 300, 300}},
        // Rounded to the nearest: 2 * 400 / 3 = 266.7.
        {EnlargeFit, 3, 2, 400, 300, {0, 16, 400, 267}},
        {Normal, 500, 400, 100, 100, {0, 0, 500, 400}},
        {Center, 500, 400, 100, 100, {-200, -150, 500, 400}},
        {Stretch, 10, 10, 640, 480, {0, 0, 640, 480}},
        // An unknown style is Normal; sizes below 1 count as 1.
        {99, 20, 30, 640, 480, {0, 0, 20, 30}},
        {ShrinkFit, 0, -5, 0, 0, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlacePicture(c.style, c.w, c.h, c.areaW, c.areaH, ScaleRounding::Nearest),
                  c.expected)
            << "style " << c.style << " " << c.w << "x" << c.h << " in " << c.areaW << "x"
            << c.areaH;
    }
}

TEST(PicturePlacement, TheSlideShowDropsFractionsAndHugeSizesDoNotOverflow) {
    EXPECT_EQ(PlacePicture(EnlargeFit, 3, 2, 400, 300, ScaleRounding::TowardZero),
              (PlacedPicture{0, 17, 400, 266}));
    // The five styles of a slide show in a 400 x 300 area.
    struct Case {
        std::int32_t style;
        int w, h;
        PlacedPicture expected;
    };
    const Case cases[] = {
        {ShrinkFit, 1000, 500, {0, 50, 400, 200}},
        {ShrinkFit, 100, 50, {150, 125, 100, 50}},
        {EnlargeFit, 100, 50, {0, 50, 400, 200}},
        {EnlargeFit, 100, 300, {150, 0, 100, 300}},
        {Normal, 1000, 500, {0, 0, 1000, 500}},
        {Center, 1000, 500, {-300, -100, 1000, 500}},
        {Center, 101, 51, {149, 124, 101, 51}},
        {Stretch, 7, 9, {0, 0, 400, 300}},
        {-1, 7, 9, {0, 0, 7, 9}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlacePicture(c.style, c.w, c.h, 400, 300, ScaleRounding::TowardZero), c.expected)
            << "style " << c.style << " " << c.w << "x" << c.h;
    }
    const PlacedPicture huge =
        PlacePicture(EnlargeFit, 1, INT32_MAX, INT32_MAX, INT32_MAX, ScaleRounding::Nearest);
    EXPECT_EQ(huge.Width, 1);
    EXPECT_EQ(huge.Height, INT32_MAX);
}

} // namespace
} // namespace carvelle
