/*
 * Applies the designer's grid snap, alignment, arrow-key move and resize edits to the selected
 * objects of a page. Each edit reads an object's bounds from its properties, changes that copy and
 * writes it back. Most edits do this through ForSelected; AlignSelected walks the list itself
 * because it needs the first selected object as its reference. Unselected objects are never
 * touched.
 */
#include "surface_rules.h"

#include "objects/object_bounds.h"

#include <algorithm>
#include <functional>

namespace carvelle {

namespace {

// Runs `change` on the bounds of every selected object and stores them back.
void ForSelected(std::vector<TAutoObject>& objects, const std::function<void(Bounds&)>& change) {
    for (TAutoObject& object : objects) {
        if (object.Selected) {
            // The lambda only changes this copy; the change reaches the object's properties only
            // through SetObjectBounds.
            Bounds bounds = ObjectBounds(object.Properties);
            change(bounds);
            SetObjectBounds(object.Properties, bounds);
        }
    }
}

} // namespace

std::int32_t SnapToGrid(std::int32_t value, std::int32_t grid) {
    // A grid of 0 or less acts as 1, which leaves the value unchanged. Example: with grid 10, 14
    // gives (14 + 5) / 10 * 10 = 10 and 15 gives 20.
    grid = std::max(grid, 1);
    return (value + grid / 2) / grid * grid;
}

bool AlignSelectedToGrid(std::vector<TAutoObject>& objects, std::int32_t gridX,
                         std::int32_t gridY) {
    bool changed = false;
    ForSelected(objects, [&](Bounds& bounds) {
        const Bounds before = bounds;
        bounds.Left = SnapToGrid(bounds.Left, gridX);
        bounds.Top = SnapToGrid(bounds.Top, gridY);
        // Every selected object is written back, but the result is true only if at least one of
        // them actually moved.
        changed = changed || bounds != before;
    });
    return changed;
}

bool AlignSelected(std::vector<TAutoObject>& objects, AlignEdge edge) {
    const auto first = std::find_if(objects.begin(), objects.end(),
                                    [](const TAutoObject& object) { return object.Selected; });
    if (first == objects.end()) {
        return false;
    }
    // The first selected object in list order stays where it is. The others line up with its
    // bounds as they are at this moment.
    const Bounds reference = ObjectBounds(first->Properties);
    bool second = false;
    for (auto it = std::next(first); it != objects.end(); ++it) {
        if (!it->Selected) {
            continue;
        }
        second = true;
        Bounds bounds = ObjectBounds(it->Properties);
        switch (edge) {
        case AlignEdge::Left:
            bounds.Left = reference.Left;
            break;
        case AlignEdge::Right:
            // Example: take a reference with Left 10 and Width 100, and an object 40 wide. Right
            // gives 10 + 100 - 40 = 70, and Center gives 10 + 50 - 20 = 40.
            bounds.Left = reference.Left + reference.Width - bounds.Width;
            break;
        case AlignEdge::Center:
            bounds.Left = reference.Left + reference.Width / 2 - bounds.Width / 2;
            break;
        case AlignEdge::Top:
            bounds.Top = reference.Top;
            break;
        case AlignEdge::Bottom:
            bounds.Top = reference.Top + reference.Height - bounds.Height;
            break;
        case AlignEdge::Middle:
            bounds.Top = reference.Top + reference.Height / 2 - bounds.Height / 2;
            break;
        }
        SetObjectBounds(it->Properties, bounds);
    }
    return second;
}

void MoveSelected(std::vector<TAutoObject>& objects, std::int32_t dx, std::int32_t dy) {
    ForSelected(objects, [&](Bounds& bounds) {
        bounds.Left += dx;
        bounds.Top += dy;
    });
}

void ResizeSelected(std::vector<TAutoObject>& objects, std::int32_t dx, std::int32_t dy) {
    ForSelected(objects, [&](Bounds& bounds) {
        // Example: a width of 5 with dx -10 gives max(1, -5) = 1.
        bounds.Width = std::max(1, bounds.Width + dx);
        bounds.Height = std::max(1, bounds.Height + dy);
    });
}

} // namespace carvelle
