#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

// Reordering rules the item editors share: the move buttons and a dragged row.
namespace carvelle::props {

// "Move Up" and "Move Down" apply with two or more items and a selection that is not already
// at that end.
inline bool CanMoveUp(std::size_t count, std::optional<std::size_t> selected) {
    return count >= 2 && selected && *selected > 0 && *selected < count;
}
inline bool CanMoveDown(std::size_t count, std::optional<std::size_t> selected) {
    return count >= 2 && selected && *selected + 1 < count;
}

// Exchanges the item with its neighbour above (or below); the moved item's new index, or none
// when the move does not apply.
template <typename Item>
std::optional<std::size_t> ExchangeWithNeighbour(std::vector<Item>& items, std::size_t index,
                                                 bool up) {
    if (up ? !CanMoveUp(items.size(), index) : !CanMoveDown(items.size(), index)) {
        return std::nullopt;
    }
    const std::size_t other = up ? index - 1 : index + 1;
    std::swap(items[index], items[other]);
    return other;
}

// A row dragged onto another: it lands after the target when it came from above, before the
// target when it came from below, so it takes the target's index. False when nothing moves.
template <typename Item>
bool MoveDraggedItem(std::vector<Item>& items, std::size_t from, std::size_t onto) {
    if (from >= items.size() || onto >= items.size() || from == onto) {
        return false;
    }
    Item moved = std::move(items[from]);
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(from));
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(onto), std::move(moved));
    return true;
}

} // namespace carvelle::props
