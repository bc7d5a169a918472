/*
 * Turns mouse positions on the design surface into selection changes and into moves or resizes of
 * objects. HandleAt numbers the eight grips clockwise from the top-left corner as 1 to 8, with 0
 * for the body and -1 for a miss. PressAt uses it on selected objects to choose a drag and a
 * handle, and DragSelected applies each mouse delta to every selected object through ObjectBounds
 * and SetObjectBounds. The Shown callback lets hit tests skip objects by index, and ClampToPanel
 * pulls left and top edges back into the panel.
 */
#include "surface_mouse.h"

#include "objects/object_bounds.h"

#include <algorithm>
#include <cstdlib>

namespace carvelle {

namespace {

bool Within(std::int32_t value, std::int32_t low, std::int32_t high) {
    return value >= low && value <= high;
}

bool Contains(const Bounds& b, std::int32_t x, std::int32_t y) {
    // Inclusive on all four edges, unlike HandleAt's body test, which leaves out the right column
    // and the bottom row.
    return x >= b.Left && x <= b.Left + b.Width && y >= b.Top && y <= b.Top + b.Height;
}

// Whole grid steps of `delta`, towards zero.
std::int32_t Steps(std::int32_t delta, std::int32_t grid) {
    // Integer division truncates toward zero. With grid 8, delta 13 gives 8 and -13 gives -8; grid
    // 0 returns delta unchanged.
    return grid > 0 ? delta / grid * grid : delta;
}

} // namespace

int HandleAt(const Bounds& b, std::int32_t x, std::int32_t y) {
    const std::int32_t left = b.Left;
    const std::int32_t top = b.Top;
    const std::int32_t right = b.Left + b.Width;
    const std::int32_t bottom = b.Top + b.Height;
    const std::int32_t centreX = b.Left + b.Width / 2;
    const std::int32_t middleY = b.Top + b.Height / 2;
    const bool nearLeft = Within(x, left - 3, left + 3);
    // The right and bottom windows run from 4 inside to 2 outside, while the others are ±3 around
    // their line.
    const bool nearRight = Within(x, right - 4, right + 2);
    const bool nearCentre = Within(x, centreX - 3, centreX + 3);
    const bool nearTop = Within(y, top - 3, top + 3);
    const bool nearBottom = Within(y, bottom - 4, bottom + 2);
    const bool nearMiddle = Within(y, middleY - 3, middleY + 3);
    const bool hits[] = {
        nearLeft && nearTop,     nearCentre && nearTop,   nearRight && nearTop,
        nearRight && nearMiddle, nearRight && nearBottom, nearCentre && nearBottom,
        nearLeft && nearBottom,  nearLeft && nearMiddle,
    };
    // Checked from 8 down, so where windows overlap on a small object the higher number wins.
    // Example: Left 0, Width 4, x 2, y at top hits handles 1, 2 and 3, and 3 is returned.
    for (int handle = 8; handle >= 1; --handle) {
        if (hits[handle - 1]) {
            return handle;
        }
    }
    // The body excludes the right column and bottom row, so a point on those edges outside the
    // grips misses.
    return Within(x, left, right - 1) && Within(y, top, bottom - 1) ? 0 : -1;
}

DragStep DragSelected(std::vector<TAutoObject>& objects, int handle, std::int32_t dx,
                      std::int32_t dy, std::int32_t gridX, std::int32_t gridY) {
    const bool grid = gridX > 0 && gridY > 0;
    // With a grid, a move shorter than one step on both axes changes nothing and returns a default
    // DragStep.
    if (grid && std::abs(dx) < gridX && std::abs(dy) < gridY) {
        return {};
    }
    // Only whole steps are applied. Example: gridX 8, dx 19 gives 16, and the returned step
    // reports 16.
    dx = Steps(dx, grid ? gridX : 0);
    dy = Steps(dy, grid ? gridY : 0);
    const std::int32_t minimumWidth = grid ? gridX : 1;
    const std::int32_t minimumHeight = grid ? gridY : 1;
    for (TAutoObject& object : objects) {
        if (!object.Selected) {
            continue;
        }
        Bounds b = ObjectBounds(object.Properties);
        // The left-side handles (1, 7, 8) and the body move the left edge; the top handles (1, 2,
        // 3) and the body move the top edge.
        const bool movesLeft = handle == 0 || handle == 1 || handle == 7 || handle == 8;
        const bool movesTop = handle == 0 || handle == 1 || handle == 2 || handle == 3;
        if (movesLeft) {
            b.Left += dx;
        }
        if (movesTop) {
            b.Top += dy;
        }
        if (handle != 0) {
            if (handle == 1 || handle == 7 || handle == 8) {
                // Left-side handles shrink the width by what the left edge gained, which keeps the
                // right edge in place; right-side handles grow it instead.
                b.Width -= dx;
            } else if (handle == 3 || handle == 4 || handle == 5) {
                b.Width += dx;
            }
            if (handle == 1 || handle == 2 || handle == 3) {
                b.Height -= dy;
            } else if (handle == 5 || handle == 6 || handle == 7) {
                b.Height += dy;
            }
            // A grid keeps at least one step; without one a side never vanishes.
            if (grid ? b.Width <= minimumWidth : b.Width < minimumWidth) {
                b.Width = minimumWidth;
            }
            if (grid ? b.Height <= minimumHeight : b.Height < minimumHeight) {
                b.Height = minimumHeight;
            }
        }
        SetObjectBounds(object.Properties, b);
    }
    return {dx, dy};
}

Press PressAt(std::vector<TAutoObject>& objects, const Shown& shown, std::int32_t x, std::int32_t y,
              bool ctrl) {
    // A Ctrl press never starts a drag and leaves the selection alone.
    if (ctrl) {
        return {};
    }
    // Walks from last to first, so the object drawn on top is tested first.
    for (std::size_t i = objects.size(); i-- > 0;) {
        if (!shown(i)) {
            continue;
        }
        const Bounds b = ObjectBounds(objects[i].Properties);
        // A selected object is tested with HandleAt, so its grips just outside the box also count.
        // A miss on it falls through to the objects below.
        if (objects[i].Selected) {
            if (const int handle = HandleAt(b, x, y); handle >= 0) {
                return {DragMode::Dragging, handle};
            }
            continue;
        }
        // An unselected object needs the point strictly inside, from Left+1 to Left+Width-2 and
        // likewise vertically.
        const bool strictlyInside =
            b.Left < x && x < b.Left + b.Width - 1 && b.Top < y && y < b.Top + b.Height - 1;
        if (strictlyInside) {
            // The clicked object alone is selected and moves.
            for (std::size_t j = 0; j < objects.size(); ++j) {
                objects[j].Selected = j == i;
            }
            return {DragMode::Dragging, 0};
        }
    }
    return {};
}

void SelectAtPoint(std::vector<TAutoObject>& objects, const Shown& shown, std::int32_t x,
                   std::int32_t y, bool ctrl) {
    std::ptrdiff_t hit = -1;
    // Finds the topmost shown object whose box contains the point, edges included.
    for (std::size_t i = objects.size(); i-- > 0;) {
        if (shown(i) && Contains(ObjectBounds(objects[i].Properties), x, y)) {
            hit = static_cast<std::ptrdiff_t>(i);
            break;
        }
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!shown(i)) {
            continue;
        }
        if (static_cast<std::ptrdiff_t>(i) == hit) {
            // Ctrl toggles the hit object and leaves the others alone. A plain click selects only
            // the hit object, and a miss clears every shown object. Objects that are not shown
            // keep their flag.
            objects[i].Selected = ctrl ? !objects[i].Selected : true;
        } else if (!ctrl) {
            objects[i].Selected = false;
        }
    }
}

void SelectInBand(std::vector<TAutoObject>& objects, const Shown& shown, const Bounds& band,
                  bool ctrl) {
    const std::int32_t bandRight = band.Left + band.Width;
    const std::int32_t bandBottom = band.Top + band.Height;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!shown(i)) {
            continue;
        }
        const Bounds b = ObjectBounds(objects[i].Properties);
        // The object's right edge counts as Left+Width-1, but the band's right edge as Left+Width
        // inclusive; the same holds vertically.
        const bool overlaps = b.Left + b.Width - 1 >= band.Left && bandRight >= b.Left &&
                              b.Top + b.Height - 1 >= band.Top && bandBottom >= b.Top;
        // Every shown object outside the band ends unselected, even with Ctrl. With Ctrl, an
        // overlapped object that was selected becomes unselected and an unselected one becomes
        // selected.
        objects[i].Selected = overlaps && !(ctrl && objects[i].Selected);
    }
}

void ClampToPanel(std::vector<TAutoObject>& objects, std::int32_t panelWidth,
                  std::int32_t panelHeight) {
    for (TAutoObject& object : objects) {
        Bounds b = ObjectBounds(object.Properties);
        const Bounds before = b;
        // min is applied before max, so Left ends between 0 and panelWidth-5. Example: with
        // panelWidth 640, Left 700 becomes 635 and Left -10 becomes 0. With a panel narrower than
        // 5, Left becomes 0.
        b.Left = std::max(0, std::min(b.Left, panelWidth - 5));
        b.Top = std::max(0, std::min(b.Top, panelHeight - 5));
        // Bounds are written back only when an edge actually moved.
        if (b != before) {
            SetObjectBounds(object.Properties, b);
        }
    }
}

} // namespace carvelle
