/*
 * Tests the selection's keyboard and menu rules: grid snapping, aligning to the first selected
 * object, arrow-key moving and resizing, and the clipboard block that carries selected objects out
 * and back. ThreeObjects gives two selected objects and one unselected, so every test can also
 * check that the unselected object stays put. The clipboard tests use RecordingTest to count the
 * reports that pasting damaged blocks produces.
 */
#include "designer/object_clipboard.h"
#include "designer/object_rules.h"
#include "designer/surface_rules.h"
#include "objects/object_bounds.h"
#include "test_support.h"

namespace carvelle {
namespace {

Bounds BoundsOf(const TAutoObject& object) {
    return ObjectBounds(object.Properties);
}

// Three buttons: the first two selected, the third not.
std::vector<TAutoObject> ThreeObjects() {
    TPage page;
    CreateObject(page, 0, 0, 0);
    CreateObject(page, 2, 0, 0);
    CreateObject(page, 6, 0, 0);
    SetObjectBounds(page.Objects[0].Properties, {100, 50, 80, 40});
    SetObjectBounds(page.Objects[1].Properties, {10, 200, 30, 21});
    SetObjectBounds(page.Objects[2].Properties, {300, 300, 10, 10});
    // objects[0] is the first selected object and therefore the reference for alignment;
    // objects[2] is never selected.
    page.Objects[0].Selected = page.Objects[1].Selected = true;
    return page.Objects;
}

// SnapToGrid rounds to the nearest multiple with halves going up: 3 on 8 gives 0, 4 gives 8, 12
// gives 16, and 62 on 25 (2.48 steps) gives 50. Grids of 0 or 1 leave the value alone.
TEST(SurfaceRules, GridSnapsHalvesUp) {
    const std::int32_t cases[][3] = {{0, 8, 0}, {3, 8, 0}, {4, 8, 8},    {11, 8, 8},  {12, 8, 16},
                                     {7, 1, 7}, {7, 0, 7}, {50, 25, 50}, {62, 25, 50}};
    for (const auto& [value, grid, expected] : cases) {
        EXPECT_EQ(SnapToGrid(value, grid), expected) << value << " on " << grid;
    }
    auto objects = ThreeObjects();
    // On a 16 grid: 100→96 (6.25 steps), 50→48, 10→16 (0.625) and 200→208 (12.5, a half rounded
    // up); sizes are kept.
    EXPECT_TRUE(AlignSelectedToGrid(objects, 16, 16));
    EXPECT_EQ(BoundsOf(objects[0]), (Bounds{96, 48, 80, 40}));
    EXPECT_EQ(BoundsOf(objects[1]), (Bounds{16, 208, 30, 21}));
    EXPECT_EQ(BoundsOf(objects[2]), (Bounds{300, 300, 10, 10}));
    // A second pass finds everything already on the grid and so returns false.
    EXPECT_FALSE(AlignSelectedToGrid(objects, 16, 16)) << "nothing left to move";
}

// The reference {100,50,80,40} has its right edge at 180, centre at 140, bottom at 90 and middle
// at 70. The second object, 30 by 21, therefore goes to x 150, x 125, y 69 and y 60 respectively,
// and only one coordinate changes per edge.
TEST(SurfaceRules, AlignmentFollowsTheFirstSelectedObject) {
    const struct {
        AlignEdge edge;
        Bounds second;
    } cases[] = {
        {AlignEdge::Left, {100, 200, 30, 21}},   {AlignEdge::Right, {150, 200, 30, 21}},
        {AlignEdge::Center, {125, 200, 30, 21}}, {AlignEdge::Top, {10, 50, 30, 21}},
        {AlignEdge::Bottom, {10, 69, 30, 21}},   {AlignEdge::Middle, {10, 60, 30, 21}},
    };
    for (const auto& c : cases) {
        auto objects = ThreeObjects();
        EXPECT_TRUE(AlignSelected(objects, c.edge));
        EXPECT_EQ(BoundsOf(objects[1]), c.second) << static_cast<int>(c.edge);
        EXPECT_EQ(BoundsOf(objects[0]), (Bounds{100, 50, 80, 40}));
        EXPECT_EQ(BoundsOf(objects[2]), (Bounds{300, 300, 10, 10}));
    }
    // With a single selected object there is nothing to align to, so AlignSelected reports no
    // change.
    auto alone = ThreeObjects();
    alone[1].Selected = false;
    EXPECT_FALSE(AlignSelected(alone, AlignEdge::Left));
}

TEST(SurfaceRules, ArrowKeysMoveAndResizeTheSelection) {
    auto objects = ThreeObjects();
    MoveSelected(objects, -1, 1);
    EXPECT_EQ(BoundsOf(objects[0]), (Bounds{99, 51, 80, 40}));
    EXPECT_EQ(BoundsOf(objects[2]), (Bounds{300, 300, 10, 10}));
    // The first object goes from 80 by 40 to 50 by 19. The second, 30 by 21, would reach 0 by 0,
    // but it is held at 1 by 1.
    ResizeSelected(objects, -30, -21);
    EXPECT_EQ(BoundsOf(objects[0]), (Bounds{99, 51, 50, 19}));
    EXPECT_EQ(BoundsOf(objects[1]), (Bounds{9, 201, 1, 1})) << "never below one pixel";
}

class ClipboardTest : public test::RecordingTest {};

// Renaming objects[1] shows that the name survives the round trip; pasted objects come back
// selected and equal to the originals.
TEST_F(ClipboardTest, SelectedObjectsGoOutAndComeBackInListOrder) {
    auto objects = ThreeObjects();
    objects[1].Command.Name = "Picture";
    const std::vector<std::uint8_t> block = CopySelectedObjects(objects);
    // Byte count, then object count.
    ASSERT_GE(block.size(), 8u);
    // The first four bytes are a little-endian count of the bytes that follow them; the object
    // count starts at byte 4.
    EXPECT_EQ(block[0] | block[1] << 8 | block[2] << 16 | block[3] << 24,
              static_cast<int>(block.size() - 4));
    EXPECT_EQ(block[4], 2);
    const auto pasted = PastedObjects(block);
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_EQ(pasted[0], objects[0]);
    EXPECT_EQ(pasted[1], objects[1]);
    EXPECT_TRUE(pasted[0].Selected && pasted[1].Selected);
    ExpectNoReport();
}

// Only the low two length bytes are rewritten, which holds while the block stays under 65536
// bytes. A record that breaks partway keeps the objects read before it and reports once.
TEST_F(ClipboardTest, DamagedBlocksGiveWhatWasWhole) {
    const auto objects = ThreeObjects();
    const std::vector<std::uint8_t> block = CopySelectedObjects(objects);
    // A block cut inside the second record keeps the first object, with one report.
    std::vector<std::uint8_t> cut(block.begin(), block.end() - 3);
    cut[0] = static_cast<std::uint8_t>(cut.size() - 4);
    cut[1] = static_cast<std::uint8_t>((cut.size() - 4) >> 8);
    const auto kept = PastedObjects(cut);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0], objects[0]);
    EXPECT_EQ(reporter.reports.size(), 1u) << Joined();
    reporter.reports.clear();

    // Blocks whose header or length already disagree with the data give nothing and, unlike the
    // cut record above, no report. The 6-byte block is too short to hold its counts.
    std::vector<std::uint8_t> longer = block;
    longer[0] += 1; // claims more bytes than there are
    std::vector<std::uint8_t> many = block;
    many[7] = 0x7F; // an object count no block could hold
    for (const auto& damaged :
         {longer, many, std::vector<std::uint8_t>(block.begin(), block.begin() + 6)}) {
        EXPECT_TRUE(PastedObjects(damaged).empty());
    }
    ExpectNoReport();
}

} // namespace
} // namespace carvelle
