/*
 * Applies the Edit-menu changes to a page's object vector, treating each object's Selected flag as
 * the selection. Reordering, pasting and dropping finish with ReorderObjects. Pasting and dropping
 * name objects through ObjectNameTaken and UniqueObjectName, so that names on the page stay
 * distinct. EditMenuFor enables commands from the same selection count that MoveOnlySelected
 * checks.
 */
#include "surface_edits.h"

#include "designer/object_rules.h"
#include "objects/object_bounds.h"

#include <algorithm>
#include <variant>

namespace carvelle {

namespace {

std::size_t SelectedCount(const TPage& page) {
    return static_cast<std::size_t>(std::count_if(page.Objects.begin(), page.Objects.end(),
                                                  [](const TAutoObject& o) { return o.Selected; }));
}

// Moves the only selected object to `front` or to the back of the list.
bool MoveOnlySelected(TPage& page, bool toEnd) {
    // With none or several selected, nothing moves and false is returned.
    if (SelectedCount(page) != 1) {
        return false;
    }
    const auto selected = std::find_if(page.Objects.begin(), page.Objects.end(),
                                       [](const TAutoObject& o) { return o.Selected; });
    if (toEnd) {
        // rotate moves the single element and keeps the others in order. For [A, S, B, C], this
        // branch gives [A, B, C, S] and the other branch gives [S, A, B, C].
        std::rotate(selected, selected + 1, page.Objects.end());
    } else {
        std::rotate(page.Objects.begin(), selected, selected + 1);
    }
    // ReorderObjects runs after the rotate and decides the final place. True is returned even when
    // the object was already at that end.
    ReorderObjects(page);
    return true;
}

} // namespace

bool BringToFront(TPage& page) {
    return MoveOnlySelected(page, true);
}

bool SendToBack(TPage& page) {
    return MoveOnlySelected(page, false);
}

bool DeleteSelected(TPage& page) {
    const auto before = page.Objects.size();
    // Change is detected by size alone, so an empty selection returns false.
    std::erase_if(page.Objects, [](const TAutoObject& o) { return o.Selected; });
    return page.Objects.size() != before;
}

bool ClearObjects(TPage& page) {
    const bool had = !page.Objects.empty();
    page.Objects.clear();
    return had;
}

void SelectAll(TPage& page) {
    for (TAutoObject& object : page.Objects) {
        object.Selected = true;
    }
}

bool SetVisibleInGroups(TPage& page, const std::set<std::string>& groups, bool visible) {
    bool changed = false;
    for (TAutoObject& object : page.Objects) {
        // Only objects whose stored visibility actually flips count, so applying the same setting
        // again returns false.
        if (groups.count(object.Command.GroupName) && object.Command.Visible != visible) {
            object.Command.Visible = visible;
            changed = true;
        }
    }
    return changed;
}

std::vector<std::string> GroupNames(const TPage& page) {
    std::vector<std::string> names;
    for (const TAutoObject& object : page.Objects) {
        const std::string& name = object.Command.GroupName;
        // The linear search keeps first-appearance order; unnamed objects are skipped.
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(name);
        }
    }
    return names;
}

void PasteObjects(TPage& page, std::vector<TAutoObject> pasted, std::int32_t offset) {
    // Existing objects are cleared first so that only the pasted ones end up selected.
    for (TAutoObject& object : page.Objects) {
        object.Selected = false;
    }
    for (TAutoObject& object : pasted) {
        Bounds bounds = ObjectBounds(object.Properties);
        bounds.Left += offset;
        bounds.Top += offset;
        SetObjectBounds(object.Properties, bounds);
        // Actions find objects by name: a copy must not share one with another object.
        if (ObjectNameTaken(page, object.Command.Name)) {
            object.Command.Name = UniqueObjectName(page, object.Kind());
        }
        object.Selected = true;
        page.Objects.push_back(std::move(object));
    }
    ReorderObjects(page);
}

TemplateDrop DropTemplate(TPage& page, TAutoObject object, std::int32_t left, std::int32_t top,
                          bool backgroundGroup) {
    // Runs before the kind check, so the page's selection is cleared even in the background case.
    for (TAutoObject& other : page.Objects) {
        other.Selected = false;
    }
    if (auto* image = std::get_if<kinds::Image>(&object.Properties)) {
        image->AutoSize = false;
        image->Stretch = true;
        // In the background case only the picture leaves this function; the object itself is not
        // added.
        if (backgroundGroup) {
            page.BackImage = image->NormalImage;
            return TemplateDrop::Background;
        }
    }
    // Width and height stay as in the template; only the corner moves to the drop point.
    Bounds bounds = ObjectBounds(object.Properties);
    bounds.Left = left;
    bounds.Top = top;
    SetObjectBounds(object.Properties, bounds);
    // Named before it joins the page, so its own stored name does not count as taken.
    object.Command.Name = UniqueObjectName(page, object.Kind());
    object.Selected = true;
    page.Objects.push_back(std::move(object));
    ReorderObjects(page);
    return TemplateDrop::Inserted;
}

EditMenuState EditMenuFor(const TPage& page, bool clipboardHasObjects) {
    const std::size_t selected = SelectedCount(page);
    // Example: two selected objects give {false, true, true, clipboardHasObjects}.
    return {selected == 1, selected >= 1, selected >= 2, clipboardHasObjects};
}

} // namespace carvelle
