/*
 * Checks the designer's edits to a page's object list: stacking, deleting, clearing, selecting
 * all, group visibility, pasting, dropping templates and pressing the mouse. Most tests start from
 * LabelListButton and read the resulting order through Kinds. List order is stacking order, and
 * the windowed ListBox (kind 20) stays after the windowless kinds through every edit. Edits return
 * whether anything changed, and EditMenuFor's four flags are compared as whole values.
 */
#include "designer/object_rules.h"
#include "designer/surface_edits.h"
#include "designer/surface_mouse.h"
#include "objects/kind_blocks.h"
#include "objects/object_bounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

namespace carvelle {
namespace {

// A Label, a ListBox (windowed) and a Button, created in that order.
TPage LabelListButton() {
    TPage page;
    CreateObject(page, 3, 10, 10);
    CreateObject(page, 20, 50, 50);
    CreateObject(page, 0, 100, 100);
    // Creation order is Label, ListBox, Button; reordering moves the windowed ListBox last, giving
    // {3, 0, 20}.
    ReorderObjects(page);
    // Clears any selection that creation left, so each test starts with nothing selected.
    for (TAutoObject& object : page.Objects) {
        object.Selected = false;
    }
    return page;
}

std::vector<std::uint8_t> Kinds(const TPage& page) {
    std::vector<std::uint8_t> kinds;
    for (const TAutoObject& object : page.Objects) {
        kinds.push_back(object.Kind());
    }
    return kinds;
}

TEST(SurfaceEdits, StackingKeepsWindowedKindsAbove) {
    TPage page = LabelListButton();
    EXPECT_EQ(Kinds(page), (std::vector<std::uint8_t>{3, 0, 20}));
    page.Objects[0].Selected = true; // the Label
    ASSERT_TRUE(BringToFront(page));
    // The Label can rise only as far as the Button's place, because the ListBox stays on top.
    EXPECT_EQ(Kinds(page), (std::vector<std::uint8_t>{0, 3, 20})) << "still before the ListBox";
    ASSERT_TRUE(SendToBack(page));
    EXPECT_EQ(Kinds(page), (std::vector<std::uint8_t>{3, 0, 20}));
    // Index 1 is the Button now, so two objects are selected and BringToFront refuses.
    page.Objects[1].Selected = true;
    EXPECT_FALSE(BringToFront(page)) << "only with exactly one selected";
    EXPECT_EQ(EditMenuFor(page, false), (EditMenuState{false, true, true, false}));
}

TEST(SurfaceEdits, DeleteClearSelectAllAndGroups) {
    TPage page = LabelListButton();
    EXPECT_EQ(EditMenuFor(page, true), (EditMenuState{false, false, false, true}));
    // Returns false when nothing is selected.
    EXPECT_FALSE(DeleteSelected(page));
    page.Objects[2].Selected = true;
    ASSERT_TRUE(DeleteSelected(page));
    EXPECT_EQ(Kinds(page), (std::vector<std::uint8_t>{3, 0}));
    SelectAll(page);
    EXPECT_EQ(EditMenuFor(page, false), (EditMenuState{false, true, true, false}));

    page.Objects[0].Command.GroupName = "Intro";
    page.Objects[1].Command.GroupName = "Menu";
    EXPECT_EQ(GroupNames(page), (std::vector<std::string>{"Intro", "Menu"}));
    // "Gone" names no group on the page and is ignored; only the Menu object changes, so the call
    // reports true.
    EXPECT_TRUE(SetVisibleInGroups(page, {"Menu", "Gone"}, false));
    EXPECT_TRUE(page.Objects[0].Command.Visible);
    EXPECT_FALSE(page.Objects[1].Command.Visible);
    EXPECT_FALSE(SetVisibleInGroups(page, {"Menu"}, false)) << "nothing changed";
    ASSERT_TRUE(ClearObjects(page));
    // A second clear finds an empty page and reports no change.
    EXPECT_FALSE(ClearObjects(page));
}

TEST(SurfaceEdits, PastesLandOffsetAndSelectedAlone) {
    TPage page = LabelListButton();
    std::vector<TAutoObject> copied{page.Objects[0], page.Objects[1]};
    page.Objects[2].Selected = true;
    // Each paste adds a Label and a Button offset from the copied positions: by 8, then by 16, not
    // cumulatively. The second paste leaves only its own two objects selected.
    PasteObjects(page, copied, 8);
    PasteObjects(page, copied, 16);
    ASSERT_EQ(page.Objects.size(), 7u);
    int selected = 0;
    for (const TAutoObject& object : page.Objects) {
        selected += object.Selected ? 1 : 0;
    }
    EXPECT_EQ(selected, 2) << "the second paste alone";
    // Windowless first (label, button, and each paste's label and button), the list box last.
    EXPECT_EQ(Kinds(page), (std::vector<std::uint8_t>{3, 0, 3, 0, 3, 0, 20}));
    // Index 3 is the first paste's Button and index 5 the second's, both measured against
    // copied[1].
    for (const auto& [index, offset] : {std::pair{3, 8}, std::pair{5, 16}}) {
        const TAutoObject& copy = page.Objects[static_cast<std::size_t>(index)];
        EXPECT_EQ(ObjectBounds(copy.Properties).Left,
                  ObjectBounds(copied[1].Properties).Left + offset);
        EXPECT_EQ(ObjectBounds(copy.Properties).Top,
                  ObjectBounds(copied[1].Properties).Top + offset);
    }
    EXPECT_TRUE(page.Objects[4].Selected && page.Objects[5].Selected);
}

TEST(SurfaceEdits, APastedNameIsKeptWhileFreeAndOtherwiseTheNextFreeOfItsKind) {
    struct Case {
        const char* what;
        std::vector<std::string> onPage;   // buttons already there
        std::vector<std::string> pasted;   // buttons pasted in one go
        std::vector<std::string> expected; // the pasted ones' names afterwards
    };
    const Case cases[] = {
        {"another page", {}, {"Button1", "Button2"}, {"Button1", "Button2"}},
        {"free names", {"Button1"}, {"Go", "Button5"}, {"Go", "Button5"}},
        {"the same page", {"Button1", "Button2"}, {"Button1", "Button2"}, {"Button3", "Button4"}},
        {"a gap is filled", {"Button2", "Go"}, {"Go"}, {"Button1"}},
        {"two copies of one", {}, {"Go", "Go"}, {"Go", "Button1"}},
    };
    for (const Case& c : cases) {
        TPage page;
        for (const std::string& name : c.onPage) {
            // CreateObject returns a reference, so the name can be set in place.
            CreateObject(page, 0, 10, 10).Command.Name = name;
        }
        std::vector<TAutoObject> pasted;
        for (const std::string& name : c.pasted) {
            TAutoObject object;
            object.Properties = DefaultKindProperties(0);
            object.Command.Name = name;
            pasted.push_back(object);
        }
        PasteObjects(page, pasted, 8);
        std::vector<std::string> names;
        for (const TAutoObject& object : page.Objects) {
            // After a paste only the pasted objects are selected, in paste order.
            if (object.Selected) {
                names.push_back(object.Command.Name);
            }
        }
        EXPECT_EQ(names, c.expected) << c.what;
    }
}

TEST(SurfaceEdits, ADroppedTemplateLandsSelectedAloneUnderAFreshNameOfItsKind) {
    struct Case {
        bool emptyPage;
        std::string stored;
        std::string expected;
    };
    // The page holds Button1 unless it is empty; the template's own name never counts.
    for (const Case& c : {Case{false, "Button1", "Button2"}, Case{false, "", "Button2"},
                          Case{false, "Button7", "Button2"}, Case{true, "Button1", "Button1"}}) {
        TPage page = c.emptyPage ? TPage{} : LabelListButton();
        if (!c.emptyPage) {
            page.Objects[0].Selected = true;
        }
        TAutoObject dropped;
        dropped.Properties = DefaultKindProperties(0);
        dropped.Command.Name = c.stored;
        // The last argument is false here, so the template is not treated as coming from the
        // background group.
        EXPECT_EQ(DropTemplate(page, dropped, 40, 48, false), TemplateDrop::Inserted);
        const auto added = std::find_if(page.Objects.begin(), page.Objects.end(),
                                        [](const TAutoObject& o) { return o.Selected; });
        ASSERT_NE(added, page.Objects.end());
        EXPECT_EQ(added->Command.Name, c.expected) << c.stored;
        EXPECT_EQ(ObjectBounds(added->Properties).Left, 40);
        EXPECT_EQ(ObjectBounds(added->Properties).Top, 48);
        EXPECT_EQ(std::count_if(page.Objects.begin(), page.Objects.end(),
                                [](const TAutoObject& o) { return o.Selected; }),
                  1);
        if (!c.emptyPage) {
            // The dropped Button lands before the ListBox.
            EXPECT_EQ(Kinds(page), (std::vector<std::uint8_t>{3, 0, 0, 20}))
                << "windowed kinds stay last";
        }
    }
}

TEST(SurfaceEdits, ADroppedImageStretchesAndFromTheBackgroundGroupBecomesTheBackground) {
    TAutoObject image;
    image.Properties = DefaultKindProperties(2);
    auto& look = std::get<kinds::Image>(image.Properties);
    look.AutoSize = true;
    look.NormalImage = {GraphicClass::Bitmap, {'B', 'M', 1, 2, 3}};
    look.MouseOverImage = {GraphicClass::Bitmap, {'B', 'M', 9}};

    TPage page = LabelListButton();
    // Placed at index 2, before the ListBox, with AutoSize turned off and Stretch turned on.
    EXPECT_EQ(DropTemplate(page, image, 8, 8, false), TemplateDrop::Inserted);
    const auto& placed = std::get<kinds::Image>(page.Objects[2].Properties);
    EXPECT_FALSE(placed.AutoSize);
    EXPECT_TRUE(placed.Stretch);
    EXPECT_TRUE(page.BackImage.IsEmpty());

    page = LabelListButton();
    page.Objects[1].Selected = true;
    const std::vector<TAutoObject> objects = page.Objects;
    // The Image's NormalImage becomes the page background. No object is added, and the earlier
    // selection is cleared.
    EXPECT_EQ(DropTemplate(page, image, 8, 8, true), TemplateDrop::Background);
    EXPECT_EQ(page.BackImage, look.NormalImage);
    ASSERT_EQ(page.Objects.size(), objects.size()) << "no object is added";
    EXPECT_FALSE(page.Objects[1].Selected);

    // Only an Image gives the background; another kind from that group is inserted.
    TAutoObject button;
    button.Properties = DefaultKindProperties(0);
    EXPECT_EQ(DropTemplate(page, button, 8, 8, true), TemplateDrop::Inserted);
    EXPECT_EQ(page.Objects.size(), objects.size() + 1);
}

TEST(SurfaceEdits, APressOnAnUnselectedObjectAboveTheSelectionTakesItAlone) {
    TPage page = LabelListButton();
    // The Button (second in the list, stacked above the Label) lies over the Label.
    ASSERT_EQ(page.Objects[1].Kind(), 0);
    SetObjectBounds(page.Objects[0].Properties, {0, 0, 100, 100});
    SetObjectBounds(page.Objects[1].Properties, {20, 20, 40, 40});
    SetObjectBounds(page.Objects[2].Properties, {300, 0, 50, 50}); // the list box, out of the way
    page.Objects[0].Selected = true;
    const Shown all = [](std::size_t) { return true; };
    // The press at 30,30 falls on the Button above the Label, so the selection moves to the Button
    // alone and a drag starts with 0 as the second field.
    EXPECT_EQ(PressAt(page.Objects, all, 30, 30, false), (Press{DragMode::Dragging, 0}));
    EXPECT_FALSE(page.Objects[0].Selected);
    EXPECT_TRUE(page.Objects[1].Selected);
    // On the body of a selected object everything selected moves together.
    page.Objects[0].Selected = true;
    // At 80,80 only the selected Label lies under the pointer, so both selections remain.
    EXPECT_EQ(PressAt(page.Objects, all, 80, 80, false), (Press{DragMode::Dragging, 0}));
    EXPECT_TRUE(page.Objects[0].Selected && page.Objects[1].Selected);
    // A handle of the selected object, Ctrl, or nothing under the pointer.
    EXPECT_EQ(PressAt(page.Objects, all, 100, 100, false), (Press{DragMode::Dragging, 5}));
    // Ctrl, and a press on empty space, both return the default Press.
    EXPECT_EQ(PressAt(page.Objects, all, 30, 30, true), Press{});
    EXPECT_EQ(PressAt(page.Objects, all, 200, 200, false), Press{});
    // A hidden object is never hit.
    const Shown noButton = [](std::size_t i) { return i != 1; };
    page.Objects[1].Selected = false;
    page.Objects[0].Selected = false;
    // With the Button hidden, the press at 30,30 reaches the Label underneath.
    EXPECT_EQ(PressAt(page.Objects, noButton, 30, 30, false), (Press{DragMode::Dragging, 0}));
    EXPECT_TRUE(page.Objects[0].Selected);
}

} // namespace
} // namespace carvelle
