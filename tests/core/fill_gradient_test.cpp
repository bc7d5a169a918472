#include "common/fill_gradient.h"

#include <gtest/gtest.h>

#include <climits>

namespace carvelle {
namespace {

constexpr Rgb Grey(std::uint8_t level) {
    return {level, level, level};
}

TEST(FillGradientTest, BlackToWhiteOverAHundredRowsIsMidGreyHalfWay) {
    const PixelRect rect{0, 0, 10, 100};
    EXPECT_EQ(FillGradientLineColour(1, Grey(0), Grey(255), rect, 0), Grey(0));
    EXPECT_EQ(FillGradientLineColour(1, Grey(0), Grey(255), rect, 50), Grey(128)); // 127.5
    EXPECT_EQ(FillGradientLineColour(1, Grey(0), Grey(255), rect, 99), Grey(252)); // 252.45
}

TEST(FillGradientTest, StepsRoundTheWholeValueWithTiesToEven) {
    // Half-way values: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, and downwards 7.5 -> 8.
    EXPECT_EQ(FillGradientStep({0, 1, 2}, {1, 2, 3}, 1, 2), (Rgb{0, 2, 2}));
    EXPECT_EQ(FillGradientStep(Grey(10), Grey(5), 1, 2), Grey(8));
    EXPECT_EQ(FillGradientStep(Grey(9), Grey(4), 1, 2), Grey(6)); // 6.5 -> 6
    EXPECT_EQ(FillGradientStep(Grey(0), Grey(100), 1, 3), Grey(33));
    EXPECT_EQ(FillGradientStep(Grey(0), Grey(100), 2, 3), Grey(67));
    // A single middle line has no steps: it takes the first colour.
    EXPECT_EQ(FillGradientStep(Grey(40), Grey(90), 0, 0), Grey(40));
}

TEST(FillGradientTest, EachTypePutsItsColoursWhereItSays) {
    const Rgb s = Grey(0);
    const Rgb e = Grey(250);
    // Rows 20-29 (middle row 25, 5 steps), columns 10-15 (middle column 13, 3 steps).
    const PixelRect rect{10, 20, 16, 30};
    struct Case {
        std::int32_t type;
        std::int64_t line;
        std::uint8_t level;
    };
    const Case cases[] = {
        {1, 20, 0},   {1, 29, 225}, {2, 20, 250}, {2, 29, 25},  {3, 10, 0},  {3, 15, 208},
        {4, 10, 250}, {4, 15, 42},  {5, 20, 250}, {5, 24, 50},  {5, 25, 0},  {5, 29, 200},
        {6, 20, 0},   {6, 24, 200}, {6, 25, 250}, {6, 29, 50},  {7, 13, 0},  {7, 12, 0},
        {7, 15, 167}, {7, 10, 167}, {8, 13, 250}, {8, 12, 250}, {8, 10, 83}, {8, 15, 83},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FillGradientLineColour(c.type, s, e, rect, c.line), Grey(c.level))
            << "type " << c.type << " line " << c.line;
    }
    EXPECT_TRUE(FillGradientInRows(5));
    EXPECT_FALSE(FillGradientInRows(7));
}

TEST(FillGradientTest, MiddleTypesOnOddAndNegativeSpans) {
    const Rgb s = Grey(0);
    const Rgb e = Grey(100);
    // Eleven rows: the middle row 5 is the start colour and the last row reaches the end.
    const auto odd = FillGradientLineColours(5, s, e, {0, 0, 4, 11}, 0, 11);
    ASSERT_EQ(odd.size(), 11u);
    EXPECT_EQ(odd[0], e);
    EXPECT_EQ(odd[4], Grey(20));
    EXPECT_EQ(odd[5], s);
    EXPECT_EQ(odd[10], e);
    // Rows -5 to -1: the middle row is -2 (the halving truncates toward zero).
    const auto negative = FillGradientLineColours(5, s, e, {0, -5, 4, 0}, -5, 5);
    EXPECT_EQ(negative, (std::vector<Rgb>{e, Grey(50), s, s, Grey(50)}));
    // A single row is the middle row, with no steps to divide by.
    EXPECT_EQ(FillGradientLineColours(5, s, e, {0, 7, 4, 8}, 7, 1), std::vector<Rgb>{s});
    EXPECT_EQ(FillGradientLineColours(6, s, e, {0, 7, 4, 8}, 7, 1), std::vector<Rgb>{e});
}

TEST(FillGradientTest, OtherTypesDrawNothingAndHugeAreasCostOnlyTheLinesAsked) {
    for (std::int32_t type : {0, 9, -1, 1001}) {
        EXPECT_FALSE(FillGradientDraws(type));
        EXPECT_TRUE(FillGradientLineColours(type, Grey(0), Grey(9), {0, 0, 9, 9}, 0, 9).empty());
    }
    const PixelRect huge{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    const auto lines = FillGradientLineColours(1, Grey(0), Grey(255), huge, 0, 3);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], Grey(128)); // the middle of the span
    EXPECT_EQ(FillGradientLineColour(1, Grey(0), Grey(255), huge, INT_MIN), Grey(0));
}

} // namespace
} // namespace carvelle
