/*
 * Checks where an image button draws its picture and caption for each layout code. Codes 0-4 place
 * the caption left, top, right, bottom or centre relative to the picture. Code 5 stretches the
 * picture to the inner margins, and other codes draw only the face.
 */
#include "objects/image_button_layout.h"

#include <gtest/gtest.h>

namespace carvelle {
namespace {

// A 105 x 25 button with margin 2 and space 2.
ImageButtonMetrics Button(std::int32_t tw, std::int32_t th, std::int32_t iw = 0,
                          std::int32_t ih = 0) {
    // A 105 x 25 button with both spacing values 2. The picture counts as present only when it has
    // a width.
    return {105, 25, 2, 2, tw, th, iw > 0, iw, ih};
}

TEST(ImageButtonLayoutTest, PicturesAndCaptionsByLayout) {
    struct Case {
        const char* name;
        std::uint8_t layout;
        ImageButtonMetrics metrics;
        PixelPoint picture;
        PixelPoint caption;
    };
    // Centred axes halve and truncate: (25 - 13) / 2 = 6 and (105 - 40) / 2 = 32.
    const Case cases[] = {
        {"left, caption only", 0, Button(40, 13), {0, 0}, {4, 6}},
        {"left, picture only", 0, Button(0, 0, 16, 16), {2, 4}, {22, 12}},
        {"left, caption pushed back", 0, Button(100, 13, 16, 16), {2, 4}, {3, 6}},
        {"top, caption only", 1, Button(40, 13), {0, 0}, {32, 4}},
        {"top, caption pulled up", 1, Button(40, 13, 16, 10), {44, 2}, {32, 10}},
        {"right, caption only", 2, Button(40, 13), {0, 0}, {61, 6}},
        {"right, with picture", 2, Button(40, 13, 16, 16), {87, 4}, {45, 6}},
        {"right, at least the margin", 2, Button(200, 13), {0, 0}, {2, 6}},
        {"bottom, just above the margin", 3, Button(40, 13), {0, 0}, {32, 8}},
        {"bottom, at least the margin", 3, Button(40, 13, 16, 10), {44, 13}, {32, 2}},
        {"center", 4, Button(40, 13, 16, 16), {44, 4}, {32, 8}},
        {"center truncates", 4, {10, 10, 0, 0, 15, 3, true, 13, 13}, {-1, -1}, {-2, 3}},
    };
    for (const Case& c : cases) {
        const ImageButtonPlacement placement = PlaceImageButton(c.layout, c.metrics);
        EXPECT_TRUE(placement.Drawn) << c.name;
        EXPECT_FALSE(placement.PictureStretched) << c.name;
        if (c.metrics.HasPicture) {
            EXPECT_EQ(placement.Picture, c.picture) << c.name;
        }
        EXPECT_EQ(placement.Caption, c.caption) << c.name;
    }
}

TEST(ImageButtonLayoutTest, StretchFillsTheMarginsAndUnknownLayoutsDrawOnlyTheFace) {
    const ImageButtonPlacement stretched = PlaceImageButton(5, Button(40, 13, 16, 16));
    EXPECT_TRUE(stretched.PictureStretched);
    // The picture fills the button minus a 2-pixel margin on each side, and the caption is clipped
    // to the same rectangle.
    EXPECT_EQ(stretched.StretchedTo, (PixelRect{2, 2, 103, 23}));
    EXPECT_EQ(stretched.CaptionClip, (PixelRect{2, 2, 103, 23}));
    EXPECT_EQ(stretched.Caption, (PixelPoint{32, 8}));
    // Layout code 6 is unknown, so only the face is drawn.
    EXPECT_FALSE(PlaceImageButton(6, Button(40, 13)).Drawn);
}

TEST(ImageButtonLayoutTest, HugeMarginsStayInRange) {
    const ImageButtonPlacement placement =
        PlaceImageButton(0, {105, 25, INT32_MAX, INT32_MIN, 40, 13, true, 16, 16});
    EXPECT_TRUE(placement.Drawn);
    EXPECT_LE(placement.Caption.X, 1 << 24);
    EXPECT_GE(placement.CaptionClip.Right, -(1 << 24));
}

} // namespace
} // namespace carvelle
