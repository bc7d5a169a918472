#pragma once

#include "objects/object_record.h"

#include <cstdint>
#include <vector>

namespace carvelle {

// Kinds whose controls go to the end of the focus order, after the input objects.
bool TakesLastTabPosition(std::uint8_t kind);

// The page's windowed objects (indices into `objects`) in the order the focus visits them.
// They start in list order; then for each number 0, 1, 2, ... the first input object that
// stored it moves to that position, and last every object of the kinds above moves to the
// end, in list order.
std::vector<std::size_t> FocusOrder(const std::vector<TAutoObject>& objects);

} // namespace carvelle
