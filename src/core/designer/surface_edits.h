#pragma once

#include "objects/page.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace carvelle {

// Edits of the Edit menu on the page's object list, as plain rules. Each returns whether the
// page changed.

// With exactly one object selected: to the end of the list (drawn above the others of its
// part) or to its front; then windowless kinds go first again.
bool BringToFront(TPage& page);
bool SendToBack(TPage& page);

bool DeleteSelected(TPage& page);
bool ClearObjects(TPage& page);
void SelectAll(TPage& page);

// Sets the stored `Visible` of every object in one of the groups.
bool SetVisibleInGroups(TPage& page, const std::set<std::string>& groups, bool visible);

// The page's distinct group names, in order of first appearance.
std::vector<std::string> GroupNames(const TPage& page);

// Appends pasted objects moved by `offset` both ways, selected alone. Each keeps its name
// while no other object of the page has it, and gets a fresh name of its kind otherwise.
void PasteObjects(TPage& page, std::vector<TAutoObject> pasted, std::int32_t offset);

// What became of an object template dropped on the page.
enum class TemplateDrop { Inserted, Background };
// Drops a template's object at (left, top): every other object is deselected; an Image stops
// sizing itself and stretches its picture. An Image from the background group gives the
// page its background picture and is not added; anything else is appended, selected alone,
// under a fresh name of its kind that no other object of the page has.
TemplateDrop DropTemplate(TPage& page, TAutoObject object, std::int32_t left, std::int32_t top,
                          bool backgroundGroup);

// Which Edit commands apply to the current selection.
struct EditMenuState {
    bool ZOrder = false;    // "Bring to Front", "Send to Back": exactly one selected
    bool Selection = false; // "Delete", "Copy", "Duplicate", "Align to Grid": one or more
    bool Align = false;     // the six other Align items: two or more
    bool Paste = false;     // the clipboard holds objects
    bool operator==(const EditMenuState&) const = default;
};
EditMenuState EditMenuFor(const TPage& page, bool clipboardHasObjects);

} // namespace carvelle
