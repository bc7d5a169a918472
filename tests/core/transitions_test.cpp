/*
 * Tests the transition table and the polygon filler used to draw transitions. Numbers 1 to 150 map
 * to fixed names, and the style list puts Random at index 0. RandomTransition maps a source value
 * in [0,1) onto a number, and ChooseTransition draws one only when the stored style is not a valid
 * number. PolygonSpans turns one or more polygons into per-row runs of covered pixels.
 */
#include "graphics/polygon_spans.h"
#include "graphics/transitions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace carvelle {
namespace {

// Pinned pairs spread over the whole range, one or two from each family of effects.
TEST(TransitionTable, StoredNumbersKeepTheirNames) {
    // Projects store these numbers: changing a name's number changes what old shows play.
    const std::pair<std::int32_t, const char*> fixed[] = {
        {1, "Wipe from left"},
        {9, "Reveal to the right"},
        {17, "Slide in from left"},
        {25, "Push from left"},
        {33, "Horizontal blinds down (4)"},
        {55, "Checkerboard across (8)"},
        {63, "Box out"},
        {65, "Circle out"},
        {83, "Clock from 12, clockwise"},
        {106, "Split horizontal out"},
        {114, "Spiral in, clockwise"},
        {122, "Zoom in"},
        {138, "Dissolve"},
        {148, "Fade"},
        {150, "Fade through white"},
    };
    for (const auto& [number, name] : fixed) {
        const TransitionInfo* info = FindTransition(number);
        ASSERT_NE(info, nullptr) << number;
        EXPECT_STREQ(info->Name, name) << number;
    }
}

// Every number from 1 to kTransitionCount must have a name longer than three characters, and all
// 150 names must differ; numbers outside the range give null.
TEST(TransitionTable, ExactlyOneHundredAndFiftyDistinctNames) {
    std::set<std::string> names;
    for (std::int32_t n = 1; n <= kTransitionCount; ++n) {
        ASSERT_NE(FindTransition(n), nullptr) << n;
        EXPECT_GT(std::string(FindTransition(n)->Name).size(), 3u) << n;
        names.insert(FindTransition(n)->Name);
    }
    EXPECT_EQ(names.size(), 150u);
    for (const std::int32_t outside : {0, -1, 151, std::numeric_limits<std::int32_t>::min()}) {
        EXPECT_EQ(FindTransition(outside), nullptr) << outside;
    }
}

// Index equals transition number, with 0 as Random, which makes 151 entries.
TEST(TransitionTable, StyleChoicesStartWithRandom) {
    const std::vector<std::string> choices = TransitionStyleChoices();
    ASSERT_EQ(choices.size(), 151u);
    EXPECT_EQ(choices[0], "0 - Random");
    EXPECT_EQ(choices[1], "1 - Wipe from left");
    EXPECT_EQ(choices[65], "65 - Circle out");
    EXPECT_EQ(choices[150], "150 - Fade through white");
}

// The draw works out to floor(r·150)+1: 0.5 gives 76 and 149.5/150 gives 150. Values of 1.0,
// negatives and NaN fall back to 1. The loop's midpoints of 150 equal slices each hit a different
// number.
TEST(TransitionTable, RandomDrawsEveryNumberFromItsSource) {
    const std::pair<double, std::int32_t> cases[] = {
        {0.0, 1},
        {0.5, 76},
        {149.5 / 150, 150},
        {std::nextafter(1.0, 0.0), 150},
        // A source out of its range still gives a transition.
        {1.0, 1},
        {-0.25, 1},
        {std::numeric_limits<double>::quiet_NaN(), 1},
    };
    for (const auto& [r, expected] : cases) {
        EXPECT_EQ(RandomTransition([r = r] { return r; }), expected) << r;
    }
    std::set<std::int32_t> seen;
    for (int i = 0; i < 150; ++i) {
        seen.insert(RandomTransition([i] { return (i + 0.5) / 150; }));
    }
    EXPECT_EQ(seen.size(), 150u);
}

// The source yields 0.1, 0.4, 0.7, 1.0 in turn. Styles 0 draw 16 and 61. The valid styles 37 and
// 150 come back unchanged without drawing, so 151 draws 0.7 and gets 106, and -3 draws 1.0, which
// is out of range, and gets 1.
TEST(TransitionTable, StyleZeroPicksAnewForEveryPicture) {
    double next = 0.1;
    const auto source = [&next] {
        const double r = next;
        next += 0.3;
        return r;
    };
    EXPECT_EQ(ChooseTransition(0, source), 16);
    EXPECT_EQ(ChooseTransition(0, source), 61);
    EXPECT_EQ(ChooseTransition(37, source), 37);
    EXPECT_EQ(ChooseTransition(150, source), 150);
    // A damaged style is treated like Random rather than drawing nothing.
    EXPECT_EQ(ChooseTransition(151, source), 106);
    EXPECT_EQ(ChooseTransition(-3, source), 1);
}

std::vector<std::vector<Span>> Rows(const std::vector<std::vector<PointF>>& polygons, int width,
                                    int height) {
    // A single filler serves every row of the figure, one row at a time.
    PolygonSpans filler(polygons, width);
    std::vector<std::vector<Span>> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        filler.Row(y, rows[static_cast<std::size_t>(y)]);
    }
    return rows;
}

// A pixel is covered when its centre lies inside. Spans are half-open, so {1,4} means columns 1 to
// 3. A centre lying exactly on a left or top edge counts as inside, while one on a right or bottom
// edge does not.
TEST(PolygonSpans, PixelsWhoseCentresLieInside) {
    // A rectangle on pixel edges covers exactly its pixels; one on pixel centres takes the
    // top and left ones only.
    const auto rows = Rows({{{1, 1}, {4, 1}, {4, 3}, {1, 3}}}, 6, 4);
    EXPECT_TRUE(rows[0].empty());
    EXPECT_EQ(rows[1], (std::vector<Span>{{1, 4}}));
    EXPECT_EQ(rows[2], (std::vector<Span>{{1, 4}}));
    EXPECT_TRUE(rows[3].empty());
    const auto centres = Rows({{{1.5, 0.5}, {3.5, 0.5}, {3.5, 2.5}, {1.5, 2.5}}}, 6, 4);
    EXPECT_EQ(centres[0], (std::vector<Span>{{1, 3}}));
    EXPECT_EQ(centres[1], (std::vector<Span>{{1, 3}}));
    EXPECT_TRUE(centres[2].empty());
}

// Overlapping figures are joined as a union, so the band 4..6 stays filled even though the two
// squares wind in opposite directions.
TEST(PolygonSpans, OverlapsJoinWhicheverWayFiguresTurn) {
    // The second square turns the other way; the overlap must not become a hole.
    const auto rows =
        Rows({{{0, 0}, {6, 0}, {6, 2}, {0, 2}}, {{4, 0}, {4, 2}, {10, 2}, {10, 0}}}, 12, 2);
    EXPECT_EQ(rows[0], (std::vector<Span>{{0, 10}}));
    // Apart, they stay two runs; beyond the width they are cut off.
    const auto apart =
        Rows({{{-3, 0}, {2, 0}, {2, 1}, {-3, 1}}, {{5, 0}, {20, 0}, {20, 1}, {5, 1}}}, 8, 1);
    // Runs are clipped to the row, 0 to 8 here, so parts beyond either side disappear.
    EXPECT_EQ(apart[0], (std::vector<Span>{{0, 2}, {5, 8}}));
}

TEST(PolygonSpans, DegenerateFiguresCoverNothing) {
    // A point, a flat quadrilateral and an empty polygon all have no area and cover nothing.
    const auto rows = Rows({{{3, 3}, {3, 3}, {3, 3}}, {{0, 1}, {5, 1}, {5, 1}, {0, 1}}, {}}, 6, 4);
    for (const auto& row : rows) {
        EXPECT_TRUE(row.empty());
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN coordinates give no coverage rather than stray runs.
    EXPECT_TRUE(Rows({{{nan, 0}, {4, nan}, {0, 4}}}, 6, 4)[1].empty());
}

} // namespace
} // namespace carvelle
