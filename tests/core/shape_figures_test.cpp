/*
 * Tests the pure geometry used to paint shape objects, with no drawing device involved. The border
 * width first gives an inset drawing rectangle. A figure number and a parameter then turn that
 * rectangle into a polygon, a round rectangle or an ellipse, or else into line strokes for the
 * frame and line figures. A separate code selects the fill brush. Every expected point is written
 * out as a literal, so a change in rounding or corner order shows up as a failure.
 */
#include "objects/shape_figures.h"

#include <gtest/gtest.h>

#include <climits>

namespace carvelle {
namespace {

using Points = std::vector<PixelPoint>;

// The inset is half the border width, rounded down. A border of 5 gives 5 / 2 = 2 on each side, so
// 100 x 60 becomes 2, 2, 98, 58. A border of 1 gives an inset of 0, and a negative border never
// grows the rectangle.
TEST(ShapeFiguresTest, DrawingRectKeepsHalfTheBorderInside) {
    EXPECT_EQ(ShapeDrawingRect(100, 60, 5), (PixelRect{2, 2, 98, 58}));
    EXPECT_EQ(ShapeDrawingRect(100, 60, 1), (PixelRect{0, 0, 100, 60}));
    EXPECT_EQ(ShapeDrawingRect(100, 60, -7), (PixelRect{0, 0, 100, 60}));
}

TEST(ShapeFiguresTest, FiguresTakeTheirCornersFromRectSizeAndParameter) {
    // Client 100 x 60, border 4 (drawing rect 2, 2, 98, 58), parameter 30.
    const PixelRect drawing{2, 2, 98, 58};
    struct Case {
        std::int32_t figure;
        Points points;
    };
    // The expected points match cutting the full parameter from one side for one-sided figures,
    // such as 100 - 30 = 70 for figure 13 and 30 for figure 14. Symmetric figures cut half the
    // parameter from each end, such as 30 / 2 = 15 and 100 - 15 = 85 for figures 12 and 24, or 15
    // and 60 - 15 = 45 for figure 18. Midpoints are taken from the drawing rectangle, for example
    // (2 + 98) / 2 = 50.
    const Case cases[] = {
        {3, {{50, 2}, {2, 30}, {50, 58}, {98, 30}}},
        {4, {{2, 58}, {98, 58}, {50, 2}}},
        {6, {{2, 30}, {98, 58}, {98, 2}}},
        {11, {{2, 2}, {98, 58}, {98, 2}}},
        {12, {{2, 58}, {98, 58}, {85, 2}, {15, 2}}},
        {13, {{2, 58}, {98, 58}, {70, 2}, {2, 2}}},
        {14, {{2, 58}, {98, 58}, {98, 2}, {30, 2}}},
        {15, {{2, 2}, {15, 58}, {85, 58}, {98, 2}}},
        {17, {{2, 2}, {30, 58}, {98, 58}, {98, 2}}},
        {18, {{2, 15}, {2, 45}, {98, 58}, {98, 2}}},
        {20, {{2, 2}, {2, 30}, {98, 58}, {98, 2}}},
        {21, {{2, 2}, {2, 58}, {98, 45}, {98, 15}}},
        {22, {{2, 2}, {2, 58}, {98, 58}, {98, 30}}},
        {24, {{2, 30}, {15, 58}, {85, 58}, {98, 30}, {85, 2}, {15, 2}}},
        {25, {{2, 15}, {2, 45}, {50, 58}, {98, 45}, {98, 15}, {50, 2}}},
    };
    // Both the polygon kind and the exact corner order are checked, so reordering corners breaks
    // the test even when the shape looks the same.
    for (const Case& c : cases) {
        const auto figure = FilledShapeFigure(c.figure, drawing, 100, 60, 30);
        ASSERT_TRUE(figure) << c.figure;
        EXPECT_EQ(figure->Type, ShapeFigure::Kind::Polygon);
        EXPECT_EQ(figure->Points, c.points) << "figure " << c.figure;
    }
    // A round rectangle keeps the whole drawing rectangle and uses the parameter as its corner
    // size. Numbers 26 and -1 fall outside the filled range and give no figure at all.
    const auto round = FilledShapeFigure(1, drawing, 100, 60, 30);
    EXPECT_EQ(round->Type, ShapeFigure::Kind::RoundRect);
    EXPECT_EQ(round->Rect, drawing);
    EXPECT_EQ(round->Corner, 30);
    EXPECT_EQ(FilledShapeFigure(2, drawing, 100, 60, 30)->Type, ShapeFigure::Kind::Ellipse);
    EXPECT_FALSE(FilledShapeFigure(26, drawing, 100, 60, 30));
    EXPECT_FALSE(FilledShapeFigure(-1, drawing, 100, 60, 30));
}

TEST(ShapeFiguresTest, EveryFilledFigureStaysInItsClientArea) {
    // The second size has an odd width and is taller than it is wide. A border of 3 gives an inset
    // of 1.
    for (const auto& [width, height] : {std::pair{100, 60}, std::pair{31, 97}}) {
        const PixelRect drawing = ShapeDrawingRect(width, height, 3);
        // Every number from 0 up to kFirstLineFigure must produce a filled figure, so that range
        // can hold no gaps.
        for (std::int32_t number = 0; number < kFirstLineFigure; ++number) {
            const auto figure = FilledShapeFigure(number, drawing, width, height, 20);
            ASSERT_TRUE(figure) << number;
            for (const PixelPoint& point : figure->Points) {
                EXPECT_TRUE(point.X >= 0 && point.X <= width && point.Y >= 0 && point.Y <= height)
                    << "figure " << number << " at " << point.X << ", " << point.Y;
            }
        }
    }
}

TEST(ShapeFiguresTest, ExtremeSizesAndParametersStayInAPaintableRange) {
    // INT_MAX for the width and INT_MIN for the border and the parameter must not overflow. Points
    // stay within plus or minus 2^24, and a negative corner becomes 0.
    const PixelRect drawing = ShapeDrawingRect(INT_MAX, 10, INT_MIN);
    const auto figure = FilledShapeFigure(13, drawing, INT_MAX, 10, INT_MIN);
    ASSERT_TRUE(figure);
    for (const PixelPoint& point : figure->Points) {
        EXPECT_LE(point.X, 1 << 24);
        EXPECT_GE(point.X, -(1 << 24));
    }
    EXPECT_EQ(FilledShapeFigure(1, drawing, 10, 10, -5)->Corner, 0);
}

TEST(ShapeFiguresTest, BoxesGiveTheirCornersToTheBottomRightColour) {
    // The box runs from (0, 0) to (9, 4). The top stroke stops at x = 8, and the left stroke stops
    // at y = 3. The pixels at x = 9 and y = 4 are left to the bottom and right strokes.
    const auto box = BoxStrokes({0, 0}, {9, 4}, Colours::Black, Colours::White);
    ASSERT_EQ(box.size(), 4u);
    EXPECT_EQ(box[0].From, (PixelPoint{0, 0})); // top
    EXPECT_EQ(box[0].To, (PixelPoint{8, 0}));
    EXPECT_EQ(box[1].To, (PixelPoint{0, 3}));   // left
    EXPECT_EQ(box[2].From, (PixelPoint{0, 4})); // bottom
    EXPECT_EQ(box[3].From, (PixelPoint{9, 0})); // right
    EXPECT_EQ(box[0].Color, Colours::Black);
    EXPECT_EQ(box[3].Color, Colours::White);
}

TEST(ShapeFiguresTest, LineFiguresUseTheirColoursInOrder) {
    using namespace SystemColours;
    // Etched frame: the light inner outline first, then the shadow outline over it.
    const auto lowered = LineShapeStrokes(26, 50, 40, 30, 3, Colours::Red);
    // Eight strokes form two outlines of four. The first outline spans (1, 1) to (width - 1,
    // height - 1), which is (49, 39) here. The second outline ends one pixel further in, at (48,
    // 38).
    ASSERT_EQ(lowered.size(), 8u);
    EXPECT_EQ(lowered[0].Color, ButtonHighlight);
    EXPECT_EQ(lowered[0].From, (PixelPoint{1, 1}));
    EXPECT_EQ(lowered[3].To, (PixelPoint{49, 39}));
    EXPECT_EQ(lowered[4].Color, ButtonShadow);
    EXPECT_EQ(lowered[7].To, (PixelPoint{48, 38}));
    // Figure 27 begins with the shadow colour, the reverse of figure 26.
    EXPECT_EQ(LineShapeStrokes(27, 50, 40, 30, 3, Colours::Red)[0].Color, ButtonShadow);

    // Figures 28 and 29 use fixed RGB shades rather than system colours. Raised takes the same
    // four colours in a different order from sunken.
    const auto sunken = LineShapeStrokes(28, 50, 40, 30, 3, Colours::Red);
    ASSERT_EQ(sunken.size(), 8u);
    EXPECT_EQ(sunken[0].Color, RgbColour(172, 168, 153));
    EXPECT_EQ(sunken[2].Color, Colours::White);
    EXPECT_EQ(sunken[4].Color, RgbColour(113, 111, 100));
    EXPECT_EQ(sunken[6].Color, RgbColour(241, 239, 226));
    const auto raised = LineShapeStrokes(29, 50, 40, 30, 3, Colours::Red);
    EXPECT_EQ(raised[0].Color, Colours::White);
    EXPECT_EQ(raised[2].Color, RgbColour(172, 168, 153));
    EXPECT_EQ(raised[4].Color, RgbColour(241, 239, 226));
    EXPECT_EQ(raised[6].Color, RgbColour(113, 111, 100));

    EXPECT_EQ(LineShapeStrokes(30, 50, 40, 30, 3, Colours::Red)[0].Color, ButtonShadow);
    EXPECT_EQ(LineShapeStrokes(31, 50, 40, 30, 3, Colours::Red)[0].Color, ButtonHighlight);

    // Round frames use two round-box strokes, and the parameter of 12 becomes the corner size.
    const auto round = LineShapeStrokes(32, 50, 40, 12, 3, Colours::Red);
    ASSERT_EQ(round.size(), 2u);
    EXPECT_EQ(round[0].Type, ShapeStroke::Kind::RoundBox);
    EXPECT_EQ(round[0].To, (PixelPoint{48, 38}));
    EXPECT_EQ(round[0].Color, ButtonShadow);
    EXPECT_EQ(round[1].From, (PixelPoint{1, 1}));
    EXPECT_EQ(round[1].Corner, 12);
    EXPECT_EQ(LineShapeStrokes(33, 50, 40, 12, 3, Colours::Red)[0].Color, ButtonHighlight);
}

TEST(ShapeFiguresTest, StraightLinesCrossTheClientWithTheBorderPen) {
    struct Case {
        std::int32_t figure;
        PixelPoint from;
        PixelPoint to;
    };
    // The lines run edge to edge in client coordinates. The middle lines sit at width / 2 = 51 / 2
    // = 25 and height / 2 = 41 / 2 = 20, which are integer halves. Every stroke uses the border
    // width of 3 and the given colour.
    const Case cases[] = {{34, {0, 20}, {51, 20}},
                          {35, {25, 0}, {25, 41}},
                          {36, {0, 0}, {51, 41}},
                          {37, {51, 0}, {0, 41}}};
    for (const Case& c : cases) {
        const auto strokes = LineShapeStrokes(c.figure, 51, 41, 30, 3, Colours::Red);
        ASSERT_EQ(strokes.size(), 1u);
        EXPECT_EQ(strokes[0].From, c.from) << c.figure;
        EXPECT_EQ(strokes[0].To, c.to) << c.figure;
        EXPECT_EQ(strokes[0].Width, 3);
        EXPECT_EQ(strokes[0].Color, Colours::Red);
    }
    // Figure 38 lies past the line range and figure 25 is a filled figure, so neither gives a
    // stroke.
    EXPECT_TRUE(LineShapeStrokes(38, 51, 41, 30, 3, Colours::Red).empty());
    EXPECT_TRUE(LineShapeStrokes(25, 51, 41, 30, 3, Colours::Red).empty());
}

TEST(ShapeFiguresTest, FillStyleCodes) {
    using Kind = ShapeFill::Kind;
    using Hatch = ShapeFill::Hatch;
    // Code 0 is solid, and codes 1 to 8 are gradients that carry their own code as the gradient
    // type. Codes 1001 to 1007 are clear and the six hatches, in the order listed below.
    // Everything else gives no fill.
    EXPECT_EQ(ShapeFillOf(0).Type, Kind::Solid);
    EXPECT_EQ(ShapeFillOf(1).GradientType, 1);
    EXPECT_EQ(ShapeFillOf(8).Type, Kind::Gradient);
    EXPECT_EQ(ShapeFillOf(8).GradientType, 8);
    EXPECT_EQ(ShapeFillOf(1001).Type, Kind::Clear);
    const Hatch hatches[] = {Hatch::Horizontal,       Hatch::Vertical, Hatch::ForwardDiagonal,
                             Hatch::BackwardDiagonal, Hatch::Cross,    Hatch::DiagonalCross};
    for (std::int32_t i = 0; i < 6; ++i) {
        const ShapeFill fill = ShapeFillOf(1002 + i);
        EXPECT_EQ(fill.Type, Kind::Hatch);
        EXPECT_EQ(fill.Pattern, hatches[i]) << 1002 + i;
    }
    EXPECT_EQ(ShapeFillOf(1008).Type, Kind::Clear); // unknown brush: outline only
    for (std::int32_t nothing : {-1, 9, 1000}) {
        EXPECT_EQ(ShapeFillOf(nothing).Type, Kind::None) << nothing;
    }
}

} // namespace
} // namespace carvelle
