#pragma once

#include "objects/items.h"
#include "objects/object_record.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace carvelle {

// What the mouse does on the design surface, as plain rules over the page's objects. Only
// objects whose control shows on the surface take part; `Shown` tells which.
using Shown = std::function<bool(std::size_t index)>;

// The handle of a selected object under (x, y): 1-8 clockwise from the top-left corner (the
// highest number wins where boxes overlap), 0 the body, -1 nothing.
int HandleAt(const Bounds& bounds, std::int32_t x, std::int32_t y);

// A drag of `handle` (0 moves) by (dx, dy) applied to every selected object. With a grid
// (gridX, gridY > 0) the move waits until it spans a grid step and then goes by whole steps;
// sizes never fall below one step (one pixel without a grid). Returns the distance applied,
// which the drag point advances by; (0, 0) when nothing moved.
struct DragStep {
    std::int32_t Dx = 0;
    std::int32_t Dy = 0;
    bool operator==(const DragStep&) const = default;
};
DragStep DragSelected(std::vector<TAutoObject>& objects, int handle, std::int32_t dx,
                      std::int32_t dy, std::int32_t gridX = 0, std::int32_t gridY = 0);

// A mouse press: what the drag that follows does. Without Ctrl, a handle or the body of a
// selected object starts moving or resizing every selected object; a press strictly inside an
// unselected object selects it alone and starts moving it. With Ctrl, or over nothing, the
// drag draws a rubber band.
enum class DragMode { Band, Dragging };
struct Press {
    DragMode Mode = DragMode::Band;
    int Handle = -1;
    bool operator==(const Press&) const = default;
};
Press PressAt(std::vector<TAutoObject>& objects, const Shown& shown, std::int32_t x, std::int32_t y,
              bool ctrl);

// A click without movement: the topmost shown object containing the point (bounds inclusive)
// becomes selected, or toggles with Ctrl; without Ctrl every other shown object is unselected.
void SelectAtPoint(std::vector<TAutoObject>& objects, const Shown& shown, std::int32_t x,
                   std::int32_t y, bool ctrl);

// A rubber band: every shown object overlapping it becomes selected and every other shown
// one unselected; with Ctrl an overlapping object that was selected is unselected instead.
// Objects not shown keep their marks.
void SelectInBand(std::vector<TAutoObject>& objects, const Shown& shown, const Bounds& band,
                  bool ctrl);

// Keeps every object's top-left corner on the page panel (at most 5 pixels from its far edges).
void ClampToPanel(std::vector<TAutoObject>& objects, std::int32_t panelWidth,
                  std::int32_t panelHeight);

} // namespace carvelle
