#pragma once

#include "objects/object_record.h"

#include <cstdint>
#include <vector>

namespace carvelle {

// Edits the design surface makes to the selected objects of a page, as plain rules.

// `value` rounded to the nearest multiple of `grid` (at least 1), halves rounding up.
std::int32_t SnapToGrid(std::int32_t value, std::int32_t grid);

// Left and Top of every selected object snapped to the grid; true when one of them moved.
bool AlignSelectedToGrid(std::vector<TAutoObject>& objects, std::int32_t gridX, std::int32_t gridY);

enum class AlignEdge { Left, Center, Right, Top, Middle, Bottom };
// Lines every further selected object up with the first selected one (in list order); true
// when there was a second one to move.
bool AlignSelected(std::vector<TAutoObject>& objects, AlignEdge edge);

// The arrow keys: with Ctrl every selected object moves by (dx, dy); with Shift it grows or
// shrinks by them, never below 1 pixel.
void MoveSelected(std::vector<TAutoObject>& objects, std::int32_t dx, std::int32_t dy);
void ResizeSelected(std::vector<TAutoObject>& objects, std::int32_t dx, std::int32_t dy);

} // namespace carvelle
