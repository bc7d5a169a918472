#pragma once

#include "objects/page.h"

#include <cstdint>
#include <vector>

namespace carvelle::ui {

// A page as its stored bytes, with the designer's selection marks: what an undo step puts
// back exactly as it was.
struct PageSnapshot {
    std::vector<std::uint8_t> Bytes;
    std::vector<bool> Selected;
    bool operator==(const PageSnapshot&) const = default;
};

PageSnapshot TakeSnapshot(const TPage& page);
// The snapshot's page in `page`; where the design window stands is not an edit and stays.
bool RestoreSnapshot(const PageSnapshot& snapshot, TPage& page, bool keepPlace = true);

} // namespace carvelle::ui
