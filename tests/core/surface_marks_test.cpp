/*
 * Tests how the designer surface marks objects: which kinds show a bracketed placeholder and
 * whether its red flag is set, which kinds get a frame drawn around them, and how BlendChannel
 * mixes a shadow channel. Objects come from DefaultKindProperties, so the cases rest on each
 * kind's defaults. A few fields are then filled in to show how content changes the mark.
 */
#include "designer/surface_marks.h"
#include "objects/kind_blocks.h"

#include <gtest/gtest.h>

namespace carvelle {
namespace {

TAutoObject Object(std::uint8_t kind) {
    TAutoObject object;
    object.Properties = DefaultKindProperties(kind);
    return object;
}

TEST(SurfaceMarks, PlaceholderTextsAndWhenTheyAreRed) {
    struct Case {
        std::uint8_t kind;
        std::optional<Placeholder> empty;
    };
    const Case cases[] = {
        {0, std::nullopt},
        {2, Placeholder{"[Image]", true}},
        {3, std::nullopt},
        {8, Placeholder{"[TextBox]", true}},
        {9, Placeholder{"[RichText]", true}},
        {10, Placeholder{"[AVI]", true}},
        {11, Placeholder{"[Explorer]", true}},
        {12, Placeholder{"[MediaPlayer]", true}},
        {13, Placeholder{"[SlideShow]", true}},
        {18, Placeholder{"[Flash]", true}},
        {24, Placeholder{"[ShellComboBox]", false}},
        {20, std::nullopt},
    };
    for (const Case& c : cases) {
        TAutoObject object = Object(c.kind);
        // A fresh object of these kinds has nothing to show, except the combo box.
        std::visit(
            [](auto& block) {
                using B = std::decay_t<decltype(block)>;
                if constexpr (std::is_same_v<B, kinds::Explorer>) {
                    block.Target.clear();
                }
            },
            object.Properties);
        // A kind with no placeholder, such as 0 or 20, gives nullopt.
        EXPECT_EQ(PlaceholderOf(object), c.empty) << int(c.kind);
    }
}

TEST(SurfaceMarks, FilledObjectsShowGreyOrNoPlaceholder) {
    TAutoObject image = Object(2);
    std::get<kinds::Image>(image.Properties).NormalImage = {GraphicClass::Bitmap, {1, 2}};
    // An Image with a picture and a TextBox with text show no placeholder.
    EXPECT_EQ(PlaceholderOf(image), std::nullopt) << "an image with a picture shows it";
    TAutoObject box = Object(8);
    std::get<kinds::TextBox>(box.Properties).Text = "hello";
    EXPECT_EQ(PlaceholderOf(box), std::nullopt);
    TAutoObject avi = Object(10);
    std::get<kinds::Avi>(avi.Properties).FileName = "\\clip.avi";
    // AVI and Flash keep their text once given a file; only the red flag turns off.
    EXPECT_EQ(PlaceholderOf(avi), (Placeholder{"[AVI]", false}));
    TAutoObject flash = Object(18);
    std::get<kinds::Flash>(flash.Properties).MovieFile = "\\intro.swf";
    EXPECT_EQ(PlaceholderOf(flash), (Placeholder{"[Flash]", false}));
}

TEST(SurfaceMarks, FramesGoAroundKindsWithoutABorder) {
    for (std::uint8_t kind : {2, 3, 4, 6, 7, 10, 15, 16, 17, 18, 19, 24}) {
        EXPECT_TRUE(FramedOnSurface(Object(kind))) << int(kind);
    }
    for (std::uint8_t kind : {0, 5, 11, 12, 13, 20, 21, 22, 23, 25, 26}) {
        EXPECT_FALSE(FramedOnSurface(Object(kind))) << int(kind);
    }
    TAutoObject button = Object(1);
    EXPECT_FALSE(FramedOnSurface(button)) << "a Normal image button draws its own edge";
    std::get<kinds::ImageButton>(button.Properties).ButtonStyle = 1;
    EXPECT_TRUE(FramedOnSurface(button));
    // These kinds have a border by default and so are not framed; once Border is 0 they are.
    for (std::uint8_t kind : {8, 9, 14}) {
        TAutoObject boxed = Object(kind);
        EXPECT_FALSE(FramedOnSurface(boxed)) << int(kind);
        std::visit(
            [](auto& block) {
                // The requires-expression sets Border only on blocks that have one, so the same
                // lambda compiles for every alternative.
                if constexpr (requires { block.Border = 0; }) {
                    block.Border = 0;
                }
            },
            boxed.Properties);
        EXPECT_TRUE(FramedOnSurface(boxed)) << int(kind) << " without its border";
    }
}

TEST(SurfaceMarks, ShadowBlendTruncatesAndClamps) {
    // A weight of 0 keeps the first channel, and 255 gives the second.
    EXPECT_EQ(BlendChannel(255, 0, 0), 255);
    EXPECT_EQ(BlendChannel(255, 0, 255), 0);
    // (255 - 80) * 200 / 255 + 80 * 10 / 255 = 137.25 + 3.14 = 140.39
    EXPECT_EQ(BlendChannel(200, 10, 80), 140);
    // 127 * 100 / 255 + 128 * 100 / 255 comes to exactly 100, so equal channels are unchanged.
    EXPECT_EQ(BlendChannel(100, 100, 128), 100);
}

} // namespace
} // namespace carvelle
