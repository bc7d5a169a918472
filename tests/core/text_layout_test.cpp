#include "text/label_markup.h"
#include "text/text_block.h"
#include "text/text_motion.h"
#include "text/text_wrap.h"

#include <gtest/gtest.h>

namespace carvelle {
namespace {

std::vector<FontLabel> Labels(std::initializer_list<const char*> names) {
    std::vector<FontLabel> labels;
    for (const char* name : names) {
        labels.push_back({{}, {}, name});
    }
    return labels;
}

TEST(LabelMarkupTest, TagsSwitchLooksAndUnknownTagsStayText) {
    const auto labels = Labels({"Title", "Red"});
    struct Case {
        const char* line;
        std::vector<MarkupRun> runs;
        int endsIn;
    };
    const Case cases[] = {
        {"plain", {{"plain", -1}}, -1},
        {"a<Title>big</Title>b", {{"a", -1}, {"big", 0}, {"b", -1}}, -1},
        {"<Red>x</>y", {{"x", 1}, {"y", -1}}, -1},
        {"<Red>stays", {{"stays", 1}}, 1},
        {"1 < 2 <title> <Nope> <", {{"1 < 2 <title> <Nope> <", -1}}, -1},
        {"<Title><Red>r", {{"r", 1}}, 1},
        {"x<Red", {{"x<Red", -1}}, -1},
    };
    for (const Case& c : cases) {
        int current = -1;
        EXPECT_EQ(SplitLabelMarkup(c.line, labels, current), c.runs) << c.line;
        EXPECT_EQ(current, c.endsIn) << c.line;
    }
}

TEST(LabelMarkupTest, LabelInForceAtTheLineStartColoursItsText) {
    const auto labels = Labels({"Title"});
    int current = 0;
    EXPECT_EQ(SplitLabelMarkup("more</>rest", labels, current),
              (std::vector<MarkupRun>{{"more", 0}, {"rest", -1}}));
    EXPECT_FALSE(LabelCarriesOver(0));
    EXPECT_TRUE(LabelCarriesOver(1));
}

// Words of width 10 with blanks of width 5, as "aa bb cc".
std::vector<WrapAtom> Words(int count) {
    std::vector<WrapAtom> atoms;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            atoms.push_back({5, true, false});
        }
        atoms.push_back({10, false, false});
    }
    return atoms;
}

TEST(TextWrapTest, FillsLinesGreedilyAndDropsBlanksAtBreaks) {
    const auto atoms = Words(4); // indices 0,2,4,6 are words
    EXPECT_EQ(WrapAtoms(atoms, 25), (std::vector<WrappedLine>{{0, 3, 25}, {4, 7, 25}}));
    EXPECT_EQ(WrapAtoms(atoms, 24),
              (std::vector<WrappedLine>{{0, 1, 10}, {2, 3, 10}, {4, 5, 10}, {6, 7, 10}}));
    EXPECT_EQ(WrapAtoms(atoms, 1000), (std::vector<WrappedLine>{{0, 7, 55}}));
    EXPECT_EQ(WrapAtoms({}, 10), (std::vector<WrappedLine>{{0, 0, 0}}));
}

TEST(TextWrapTest, WordsSpanningLooksStayWholeAndTooWideWordsOverflowOrSplit) {
    // "ab cd" where "a" and "b" are drawn in two looks: no break between them.
    const std::vector<WrapAtom> joined{
        {6, false, false}, {6, false, false}, {5, true, false}, {10, false, false}};
    EXPECT_EQ(WrapAtoms(joined, 15), (std::vector<WrappedLine>{{0, 2, 12}, {3, 4, 10}}));
    // A word wider than the line gets a line of its own.
    const std::vector<WrapAtom> wide{{5, false, false}, {5, true, false}, {50, false, false}};
    EXPECT_EQ(WrapAtoms(wide, 20), (std::vector<WrappedLine>{{0, 1, 5}, {2, 3, 50}}));
    // Split into characters, it breaks between them.
    const std::vector<WrapAtom> chars{{8, false, false}, {8, false, true}, {8, false, true}};
    EXPECT_EQ(WrapAtoms(chars, 20), (std::vector<WrappedLine>{{0, 2, 16}, {2, 3, 8}}));
    // A paragraph's own indent is kept on its first line.
    const std::vector<WrapAtom> indented{{5, true, false}, {10, false, false}};
    EXPECT_EQ(WrapAtoms(indented, 100), (std::vector<WrappedLine>{{0, 2, 15}}));
}

TEST(TextBlockTest, AlignmentLayoutMarginAndRowPitch) {
    const std::vector<LineSize> lines{{40, 20}, {60, 20}};
    struct Case {
        TextBlockFormat format;
        std::vector<LinePlace> places;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {{0, 0}, {0, 20}}},    {{1, 0, 0, 0}, {{60, 0}, {40, 20}}}, // right in 100
        {{2, 0, 0, 0}, {{30, 0}, {20, 20}}},                                       // centred
        {{0, 1, 0, 0}, {{0, 30}, {0, 50}}},   // centred in 100 high: block of 40
        {{0, 2, 0, 0}, {{0, 60}, {0, 80}}},   // bottom
        {{1, 2, 5, 0}, {{55, 55}, {35, 75}}}, // margin on every side
        {{0, 0, 0, 50}, {{0, 0}, {0, 30}}},   // half a line more between rows
        {{0, 2, 0, 50}, {{0, 50}, {0, 80}}},  // the pitch counts in the block height
        {{0, 0, 0, -500}, {{0, 0}, {0, 1}}},  // squeezed, never reversed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlaceLines(lines, 100, 100, c.format), c.places)
            << int(c.format.Alignment) << " " << int(c.format.Layout) << " " << c.format.Margin
            << " " << c.format.RowPitch;
    }
    EXPECT_EQ(BlockHeight(lines, 50), 50);
    EXPECT_EQ(BlockWidth(lines), 60);
    EXPECT_EQ(TextAreaWidth(10, {0, 0, 20, 0}), 0);
}

TEST(ScrollMotionTest, AdvancesByStepEndsPassesAndRepeats) {
    const ScrollTape tape{100, 130, 0, 0}; // 30 pixels to scroll
    ScrollState state;
    EXPECT_EQ(AdvanceScroll(state, tape, 7, 2), ScrollTick::Moved);
    EXPECT_EQ(state.Offset, 7);
    EXPECT_EQ(ScrollTextTop(tape, state.Offset), -7);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(AdvanceScroll(state, tape, 7, 2), ScrollTick::Moved);
    }
    EXPECT_EQ(state.Offset, 28);
    EXPECT_EQ(AdvanceScroll(state, tape, 7, 2), ScrollTick::PassEnded);
    EXPECT_EQ(state.Offset, 30); // the last step stops at the end
    RestartScroll(state);
    EXPECT_EQ(state.Offset, 0);
    for (int i = 0; i < 4; ++i) {
        AdvanceScroll(state, tape, 7, 2);
    }
    EXPECT_EQ(AdvanceScroll(state, tape, 7, 2), ScrollTick::Finished);
    EXPECT_EQ(AdvanceScroll(state, tape, 7, 2), ScrollTick::Finished);
    EXPECT_EQ(state.Offset, 30);
    // Steps below one pixel still move; a repeat count of 0 never finishes.
    ScrollState endless;
    for (int i = 0; i < 100; ++i) {
        if (AdvanceScroll(endless, tape, 0, 0) == ScrollTick::PassEnded) {
            RestartScroll(endless);
        }
    }
    EXPECT_FALSE(endless.Finished);
    EXPECT_EQ(endless.PassesDone, 3);
}

TEST(ScrollMotionTest, HeadAndTailSpaceAreShareOfTheView) {
    // Head 100: the text starts just below the view; tail 100: it leaves through the top.
    const ScrollTape tape{200, 50, 100, 100};
    EXPECT_EQ(ScrollTextTop(tape, 0), 200);
    EXPECT_EQ(ScrollPassLength(tape), 250);
    EXPECT_EQ(ScrollTextTop(tape, 250), -50);
    // A short text with no spaces never moves; its pass ends on the first tick.
    const ScrollTape still{200, 50, 0, 0};
    EXPECT_EQ(ScrollPassLength(still), 0);
    ScrollState state;
    EXPECT_EQ(AdvanceScroll(state, still, 5, 0), ScrollTick::PassEnded);
    EXPECT_EQ(state.Offset, 0);
}

TEST(ScrollMotionTest, EdgesFadeOverTheFadeHeight) {
    EXPECT_DOUBLE_EQ(EdgeFade(0, 100, 10), 0.1);
    EXPECT_DOUBLE_EQ(EdgeFade(99, 100, 10), 0.1);
    EXPECT_DOUBLE_EQ(EdgeFade(50, 100, 10), 1.0);
    EXPECT_DOUBLE_EQ(EdgeFade(4, 100, 10), 0.5);
    EXPECT_DOUBLE_EQ(EdgeFade(-3, 100, 10), 0.0);
    EXPECT_DOUBLE_EQ(EdgeFade(0, 100, 0), 1.0);
}

TEST(FadeScheduleTest, LinesFadeInHoldFadeOutInTurnAndRepeat) {
    const FadeSchedule schedule{3, 100, 200, 2}; // 400 ms a line, 1200 ms a pass
    struct Case {
        std::int64_t at;
        FadeFrame frame;
    };
    const Case cases[] = {
        {0, {0, 0.0, false}},    {50, {0, 0.5, false}},   {100, {0, 1.0, false}},
        {299, {0, 1.0, false}},  {350, {0, 0.5, false}},  {400, {1, 0.0, false}},
        {1100, {2, 1.0, false}}, {1200, {0, 0.0, false}}, // the second pass
        {2400, {2, 1.0, true}},  {99999, {2, 1.0, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FadeFrameAt(schedule, c.at), c.frame) << c.at;
    }
    // Without end, and with delays of zero it still moves on rather than dividing by zero.
    EXPECT_FALSE(FadeFrameAt({3, 100, 200, 0}, 1'000'000'000).Finished);
    EXPECT_EQ(FadeFrameAt({3, 0, 0, 0}, kMinTextTimerMs).Line, 1);
    EXPECT_TRUE(FadeFrameAt({0, 100, 100, 0}, 0).Finished);
    // Delays near the Integer limit make a pass too long to count, not an overflow.
    const FadeFrame late = FadeFrameAt({INT32_MAX, INT32_MAX, INT32_MAX, 0}, 1'000'000'000'000'000);
    EXPECT_FALSE(late.Finished);
    EXPECT_EQ(late.Line, 1'000'000'000'000'000 / (3 * std::int64_t{INT32_MAX}));
}

TEST(LookFadeTest, ProgressAndTimerFloor) {
    EXPECT_DOUBLE_EQ(LookFadeProgress(0, 200), 0.0);
    EXPECT_DOUBLE_EQ(LookFadeProgress(50, 200), 0.25);
    EXPECT_DOUBLE_EQ(LookFadeProgress(500, 200), 1.0);
    EXPECT_DOUBLE_EQ(LookFadeProgress(0, 0), 1.0);
    EXPECT_EQ(TextTimerInterval(0), kMinTextTimerMs);
    EXPECT_EQ(TextTimerInterval(60), 60);
}

} // namespace
} // namespace carvelle
