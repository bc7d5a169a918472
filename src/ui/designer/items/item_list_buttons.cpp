/*
 * Enables a list editor's buttons: Delete needs a selection, Clear needs at least one item, and
 * the move buttons follow CanMoveUp and CanMoveDown. Null buttons are skipped and Add is never
 * touched.
 */
#include "item_list_buttons.h"

#include "designer/item_lists.h"

#include <QPushButton>

namespace carvelle::ui {

void ItemListButtons::Enable(std::size_t count, std::optional<std::size_t> selected) const {
    if (Delete) {
        Delete->setEnabled(selected.has_value());
    }
    if (Clear) {
        Clear->setEnabled(count > 0);
    }
    if (MoveUp) {
        MoveUp->setEnabled(props::CanMoveUp(count, selected));
    }
    if (MoveDown) {
        MoveDown->setEnabled(props::CanMoveDown(count, selected));
    }
}

} // namespace carvelle::ui
