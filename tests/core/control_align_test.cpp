/*
 * Tests the layout of aligned controls inside a client area and the extent they cover. It also
 * tests reading a stored align value out of a kind's property block and the focus order of a
 * page's objects. Object builds the default object of a kind.
 */
#include "designer/focus_order.h"
#include "objects/control_align.h"
#include "objects/kind_blocks.h"
#include "test_support.h"

namespace carvelle {
namespace {

using test::Bytes;
using test::Concat;
using test::StringBytes;

using A = ControlAlign;

AlignedControl Control(A align, Bounds place, bool visible = true) {
    return {align, place, visible};
}

TEST(ControlAlign, PlacesStripsInTheirOrderAndGivesTheClientWhatRemains) {
    struct Case {
        const char* Name;
        Bounds Client;
        std::vector<AlignedControl> Controls;
        std::vector<Bounds> Expected;
    };
    // Strips are placed top, bottom, left, right, then client, whatever the list order. Each strip
    // keeps its own thickness and takes its length from the room left. In the backwards case, top
    // takes rows 0 to 30 and bottom rows 180 to 200. Left (50) and right (40) share the 150 rows
    // between them. That leaves 210 by 150 at (50,30) for the client.
    const std::vector<Case> cases{
        {"top then client",
         {0, 0, 300, 200},
         {Control(A::Top, {7, 9, 50, 30}), Control(A::Client, {1, 1, 1, 1})},
         {{0, 0, 300, 30}, {0, 30, 300, 170}}},
        {"every alignment, listed backwards: the top strip still goes first",
         {0, 0, 300, 200},
         {Control(A::Client, {0, 0, 5, 5}), Control(A::Right, {0, 0, 40, 5}),
          Control(A::Left, {0, 0, 50, 5}), Control(A::Bottom, {0, 0, 5, 20}),
          Control(A::Top, {0, 0, 5, 30})},
         {{50, 30, 210, 150},
          {260, 30, 40, 150},
          {0, 30, 50, 150},
          {0, 180, 300, 20},
          {0, 0, 300, 30}}},
        {"two tops stack in list order; an unaligned control keeps its place",
         {0, 0, 300, 200},
         {Control(A::Top, {0, 90, 10, 25}), Control(A::None, {-5, 400, 20, 20}),
          Control(A::Top, {0, 0, 10, 15})},
         {{0, 0, 300, 25}, {-5, 400, 20, 20}, {0, 25, 300, 15}}},
        {"a hidden strip takes no room and keeps its place",
         {0, 0, 300, 200},
         {Control(A::Top, {3, 4, 10, 50}, false), Control(A::Client, {0, 0, 1, 1})},
         {{3, 4, 10, 50}, {0, 0, 300, 200}}},
        {"strips taller than the room: the client gets nothing, never a negative size",
         {0, 0, 300, 200},
         {Control(A::Top, {0, 0, 10, 250}), Control(A::Bottom, {0, 0, 10, 30}),
          Control(A::Left, {0, 0, 400, 10}), Control(A::Client, {0, 0, 10, 10})},
         {{0, 0, 300, 250}, {0, 170, 300, 30}, {0, 200, 400, 0}, {300, 200, 0, 0}}},
        {"two client controls share the same room, inside an offset client area",
         {10, 20, 100, 50},
         {Control(A::Client, {0, 0, 1, 1}), Control(A::Client, {0, 0, 1, 1})},
         {{10, 20, 100, 50}, {10, 20, 100, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // One place comes back per control, in the order given.
        const std::vector<Bounds> places = AlignControls(c.Client, c.Controls);
        ASSERT_EQ(places.size(), c.Expected.size());
        for (std::size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(places[i], c.Expected[i]) << "control " << i;
        }
    }
}

TEST(ControlAlign, ExtentReachesTheFarthestControlWithoutOverflowing) {
    const std::vector<AlignedControl> controls{
        Control(A::None, {250, 190, 100, 50}), Control(A::None, {0, 0, 2000, 10}, false),
        Control(A::Top, {0, 0, 10, 120}),      Control(A::Bottom, {0, 0, 10, 150}),
        Control(A::Left, {0, 0, 60, 10}),      Control(A::Client, {0, 0, 5000, 5000})};
    // The hidden control and the client control add nothing. The top and bottom strips stack to
    // 120 + 150 = 270, below the unaligned control's bottom edge at 240. Its right edge, 250 + 100
    // = 350, is the width.
    EXPECT_EQ(ExtentOfControls(controls), (ControlsExtent{350, 270}));

    const std::int32_t big = std::numeric_limits<std::int32_t>::max();
    // Two int32 maxima add up in 64 bits without wrapping, and a negative height leaves the bottom
    // at y.
    EXPECT_EQ(ExtentOfControls({Control(A::None, {big, big, big, -4})}),
              (ControlsExtent{2 * static_cast<std::int64_t>(big), big}));
}

// The byte after the cursor of a stored Flash record, the first byte of an Explorer record.
TEST(ControlAlign, StoredAlignIsReadFromTheKindsBlock) {
    // The four 32-bit values 5, 6, 70 and 80 follow the align byte in both kinds' blocks.
    const std::vector<std::uint8_t> bounds =
        Bytes({5, 0, 0, 0, 6, 0, 0, 0, 70, 0, 0, 0, 80, 0, 0, 0});
    struct Case {
        std::uint8_t Kind;
        std::vector<std::uint8_t> Block;
        A Expected;
    };
    // For kind 11 a first byte of 5 reads as Client, while 9 reads as None. The kind 18 block
    // reads as Top.
    const std::vector<Case> cases{
        {11, Concat({Bytes({5, 0, 0}), StringBytes("hint"), Bytes({1}), StringBytes("x"), bounds}),
         A::Client},
        {18,
         Concat({Bytes({0, 0}), StringBytes(""), Bytes({1, 1, 0}), StringBytes("m.swf"),
                 StringBytes(""), bounds}),
         A::Top},
        {11, Concat({Bytes({9, 0, 0}), StringBytes(""), Bytes({1}), StringBytes(""), bounds}),
         A::None},
    };
    for (const Case& c : cases) {
        MemoryStream stream(c.Block);
        KindProperties properties;
        ASSERT_TRUE(ReadKindBlock(stream, c.Kind, properties));
        EXPECT_EQ(ObjectAlign(properties), c.Expected) << static_cast<int>(c.Kind);
    }
    EXPECT_EQ(ObjectAlign(DefaultKindProperties(0)), A::None) << "a Button stores no align";
}

TAutoObject Object(std::uint8_t kind, std::int32_t tabOrder = 0) {
    TAutoObject object;
    object.Properties = DefaultKindProperties(kind);
    std::visit(
        [&](auto& block) {
            // Only kinds whose block has a TabOrder field take the number; the others keep their
            // defaults.
            if constexpr (requires { block.TabOrder; }) {
                block.TabOrder = tabOrder;
            }
        },
        object.Properties);
    return object;
}

TEST(FocusOrder, InputsTakeTheirStoredPlacesAndTheBoxesGoLast) {
    struct Case {
        const char* Name;
        std::vector<TAutoObject> Objects;
        std::vector<std::size_t> Expected;
    };
    // Results are object indices in focus order. An input whose tab order is in range and not yet
    // taken claims that slot, and the other inputs fill the free slots in list order. Kinds such
    // as 8, 9 and 20 follow in their list order, and kinds 0 and 17 here get no entry. In the
    // second case, the first 0 gets slot 0, while 5 and the second 0 fill in after it.
    const std::vector<Case> cases{
        {"a text box listed first goes after the edits; a button takes no focus",
         {Object(8), Object(14, 1), Object(14, 0), Object(0)},
         {2, 1, 0}},
        {"a number stored twice goes to the first; one out of range keeps its place",
         {Object(14, 5), Object(14, 0), Object(14, 0), Object(16, -1)},
         {1, 0, 2, 3}},
        {"the late kinds keep their list order among themselves",
         {Object(20), Object(14, 0), Object(9), Object(16, 1), Object(17)},
         {1, 3, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(FocusOrder(c.Objects), c.Expected);
    }
}

} // namespace
} // namespace carvelle
