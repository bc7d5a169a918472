/*
 * Tests the design surface's mouse rules. HandleAt finds which of eight handles a point hits,
 * where 1 to 8 run clockwise from the top-left corner, 0 is the body and -1 is nothing.
 * DragSelected moves or resizes every selected object by a step, optionally in whole grid steps.
 * SelectAtPoint and SelectInBand change selection only among objects the Shown callback accepts,
 * and ClampToPanel keeps objects inside the panel. Each test builds unselected objects with
 * Objects, marks a selection, acts, and then reads the bounds back through BoundsOf.
 */
#include "designer/object_rules.h"
#include "designer/surface_mouse.h"
#include "objects/object_bounds.h"

#include <gtest/gtest.h>

namespace carvelle {
namespace {

Bounds BoundsOf(const TAutoObject& object) {
    return ObjectBounds(object.Properties);
}

// Creates one object per rectangle, then overwrites its bounds and clears Selected, so every test
// starts with nothing selected whatever CreateObject sets; it returns a copy of the page's list.
std::vector<TAutoObject> Objects(std::initializer_list<Bounds> bounds) {
    TPage page;
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        CreateObject(page, 0, 0, 0);
    }
    std::size_t i = 0;
    for (const Bounds& b : bounds) {
        SetObjectBounds(page.Objects[i].Properties, b);
        page.Objects[i++].Selected = false;
    }
    return page.Objects;
}

const Shown kAllShown = [](std::size_t) { return true; };

TEST(SurfaceMouse, HandlesAndBodyAreFoundByTheirBoxes) {
    // Each handle answers within about three pixels of its point: (97,97) and (103,103) both hit
    // handle 1 at (100,100), (97,110) still hits handle 8, while (96,110) and (143,110) miss
    // everything.
    const Bounds b{100, 100, 40, 20}; // right 140, bottom 120, centre 120, middle 110
    const struct {
        std::int32_t x, y;
        int handle;
    } cases[] = {
        {97, 97, 1},   {103, 103, 1},  {120, 100, 2}, {136, 100, 3}, {142, 103, 3}, {140, 110, 4},
        {140, 120, 5}, {136, 116, 5},  {120, 122, 6}, {100, 120, 7}, {97, 110, 8},  {110, 105, 0},
        {139, 112, 4}, {143, 110, -1}, {120, 96, -1}, {125, 115, 0}, {96, 110, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HandleAt(b, c.x, c.y), c.handle) << c.x << "," << c.y;
    }
    // A tiny object: every box overlaps, the highest handle wins.
    EXPECT_EQ(HandleAt({10, 10, 2, 2}, 11, 11), 8);
}

// Each case drags by (5,3). Handle 1 moves the top and left edges, so x 100→105 with width 40→35
// and y 50→53 with height 20→17. Handle 5 only grows the right and bottom, and handle 0 moves
// without resizing. The unselected second object never changes.
TEST(SurfaceMouse, DragsMoveOrResizeEverySelectedObjectAlike) {
    const struct {
        int handle;
        Bounds expected;
    } cases[] = {
        {0, {105, 53, 40, 20}}, {1, {105, 53, 35, 17}}, {2, {100, 53, 40, 17}},
        {3, {100, 53, 45, 17}}, {4, {100, 50, 45, 20}}, {5, {100, 50, 45, 23}},
        {6, {100, 50, 40, 23}}, {7, {105, 50, 35, 23}}, {8, {105, 50, 35, 20}},
    };
    for (const auto& c : cases) {
        // Rebuilt for every case so that drags do not add up across cases.
        auto objects = Objects({{100, 50, 40, 20}, {0, 0, 10, 10}});
        objects[0].Selected = true;
        EXPECT_EQ(DragSelected(objects, c.handle, 5, 3), (DragStep{5, 3}));
        EXPECT_EQ(BoundsOf(objects[0]), c.expected) << "handle " << c.handle;
        EXPECT_EQ(BoundsOf(objects[1]), (Bounds{0, 0, 10, 10}));
    }
}

// On an 8-pixel grid each axis moves by whole steps rounded toward zero: 7 and -7 give nothing, 17
// gives 16, and -3 gives 0.
TEST(SurfaceMouse, GridDragsGoByWholeStepsAndKeepAStep) {
    auto objects = Objects({{96, 48, 40, 24}});
    objects[0].Selected = true;
    EXPECT_EQ(DragSelected(objects, 0, 7, -7, 8, 8), DragStep{}) << "less than a step";
    EXPECT_EQ(BoundsOf(objects[0]), (Bounds{96, 48, 40, 24}));
    EXPECT_EQ(DragSelected(objects, 0, 17, -3, 8, 8), (DragStep{16, 0}));
    EXPECT_EQ(BoundsOf(objects[0]), (Bounds{112, 48, 40, 24}));
    // Handle 5 shrinks the right and bottom: width 40−40 would be 0, so it stops at one grid step,
    // 8; height 24−16 is exactly 8. The returned step still reports the full −40, −16.
    EXPECT_EQ(DragSelected(objects, 5, -40, -16, 8, 8), (DragStep{-40, -16}));
    EXPECT_EQ(BoundsOf(objects[0]), (Bounds{112, 48, 8, 8})) << "a side keeps one step";
    // Without a grid a side keeps one pixel.
    EXPECT_EQ(DragSelected(objects, 4, -30, 0), (DragStep{-30, 0}));
    EXPECT_EQ(BoundsOf(objects[0]).Width, 1);
}

// Object 2 is hidden by allButLast, so neither clicks nor bands touch it and it keeps the mark set
// here. Objects 0 and 1 overlap on 40..49, and a click there picks the later one in the list.
TEST(SurfaceMouse, ClicksAndBandsSelectShownObjects) {
    auto objects = Objects({{0, 0, 50, 50}, {40, 40, 50, 50}, {200, 200, 10, 10}});
    const Shown allButLast = [](std::size_t i) { return i != 2; };
    objects[2].Selected = true; // hidden: keeps its mark

    SelectAtPoint(objects, allButLast, 45, 45, false);
    EXPECT_FALSE(objects[0].Selected);
    EXPECT_TRUE(objects[1].Selected) << "the topmost object under the point";
    SelectAtPoint(objects, allButLast, 10, 10, true);
    EXPECT_TRUE(objects[0].Selected && objects[1].Selected) << "Ctrl adds";
    SelectAtPoint(objects, allButLast, 10, 10, true);
    EXPECT_FALSE(objects[0].Selected) << "Ctrl toggles";
    SelectAtPoint(objects, allButLast, 150, 150, false);
    EXPECT_FALSE(objects[0].Selected || objects[1].Selected) << "a click on nothing clears";
    EXPECT_TRUE(objects[2].Selected);

    // Object 0 spans columns 0 to 49, so a band starting at 45 reaches into it.
    SelectInBand(objects, allButLast, {45, 45, 100, 100}, false);
    EXPECT_TRUE(objects[0].Selected) << "its last pixel column lies in the band";
    EXPECT_TRUE(objects[1].Selected);
    // With Ctrl the band toggles instead of replacing, so object 1, selected before, ends up
    // unselected.
    SelectInBand(objects, allButLast, {46, 46, 100, 100}, true);
    EXPECT_FALSE(objects[0].Selected) << "outside the band now";
    EXPECT_FALSE(objects[1].Selected) << "Ctrl unselects what was selected";
    EXPECT_TRUE(objects[2].Selected);
}

// On a 640 by 480 panel, (-10,-3) moves to (0,0) and (700,500) with size 5 moves to (635,475) so
// that its far edges sit on the border; sizes never change, and an object already inside stays
// put.
TEST(SurfaceMouse, ObjectsStayOnThePanel) {
    auto objects = Objects({{-10, -3, 5, 5}, {700, 500, 5, 5}, {20, 30, 5, 5}});
    ClampToPanel(objects, 640, 480);
    EXPECT_EQ(BoundsOf(objects[0]), (Bounds{0, 0, 5, 5}));
    EXPECT_EQ(BoundsOf(objects[1]), (Bounds{635, 475, 5, 5}));
    EXPECT_EQ(BoundsOf(objects[2]), (Bounds{20, 30, 5, 5}));
}

} // namespace
} // namespace carvelle
