/*
 * Computes the order in which focus visits a page's windowed objects. FocusOrder first lists every
 * object that is not windowless in list order, then applies the stored TabOrder numbers through
 * MoveTo, and finally sends the kinds TakesLastTabPosition names to the end. The stored numbers
 * only reposition entries; the result always holds exactly the windowed objects' indices.
 */
#include "focus_order.h"

#include "object_rules.h"

#include <algorithm>
#include <optional>

namespace carvelle {

namespace {

// The property block is checked at compile time for a TabOrder member; kinds whose block has none
// contribute no number.
std::optional<std::int32_t> StoredTabOrder(const TAutoObject& object) {
    return std::visit(
        [](const auto& block) -> std::optional<std::int32_t> {
            if constexpr (requires { block.TabOrder; }) {
                return block.TabOrder;
            } else {
                return std::nullopt;
            }
        },
        object.Properties);
}

// Moves the entry to `position`, or to the end when the position is past it.
void MoveTo(std::vector<std::size_t>& order, std::size_t index, std::size_t position) {
    // An index missing from the order (a windowless object) is left out, and nothing moves.
    const auto at = std::find(order.begin(), order.end(), index);
    if (at == order.end()) {
        return;
    }
    order.erase(at);
    // The position is clamped after the erase, so a position past the end appends.
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(std::min(position, order.size())),
                 index);
}

} // namespace

bool TakesLastTabPosition(std::uint8_t kind) {
    switch (kind) {
    case 8:  // TextBox
    case 9:  // RichText
    case 10: // AVI
    case 11: // Explorer
    case 12: // MediaPlayer
    case 13: // SlideShow
    case 18: // Flash
    case 20: // ListBox
    case 21: // DropDownList
    case 22: // ListView
    case 23: // TreeView
    case 24: // ShellComboBox
    case 25: // ShellTreeView
    case 26: // ShellListView
        return true;
    default:
        return false;
    }
}

std::vector<std::size_t> FocusOrder(const std::vector<TAutoObject>& objects) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!IsWindowlessKind(objects[i].Kind())) {
            order.push_back(i);
        }
    }
    // The first object in list order that stored each number.
    std::vector<std::optional<std::size_t>> firstWith(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::optional<std::int32_t> stored = StoredTabOrder(objects[i]);
        // Negative numbers and numbers not below the object count are ignored, and a duplicate
        // keeps only the first object in list order: if objects 1 and 2 both stored 0, only 1
        // moves, giving [1, 0, 2].
        if (stored && *stored >= 0 && static_cast<std::size_t>(*stored) < objects.size() &&
            !firstWith[static_cast<std::size_t>(*stored)]) {
            firstWith[static_cast<std::size_t>(*stored)] = i;
        }
    }
    // Moves run by ascending number, so a later move can shift an object placed earlier.
    for (std::size_t number = 0; number < firstWith.size(); ++number) {
        if (firstWith[number]) {
            MoveTo(order, *firstWith[number], number);
        }
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Each such object goes to the end in turn, so together they keep their list order;
        // windowless ones are skipped by MoveTo.
        if (TakesLastTabPosition(objects[i].Kind())) {
            MoveTo(order, i, order.size());
        }
    }
    return order;
}

} // namespace carvelle
