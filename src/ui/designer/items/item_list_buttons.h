#pragma once

#include <QHBoxLayout>
#include <QString>

#include <cstddef>
#include <optional>

class QPushButton;
class QWidget;

namespace carvelle::ui {

// The add, delete, clear and move buttons of the list-shaped editors, enabled after the list's
// size and selection.
struct ItemListButtons {
    QPushButton* Add = nullptr;
    QPushButton* Delete = nullptr;
    QPushButton* Clear = nullptr;
    QPushButton* MoveUp = nullptr;   // null where the editor has none
    QPushButton* MoveDown = nullptr; // null where the editor has none

    void Enable(std::size_t count, std::optional<std::size_t> selected) const;
};

} // namespace carvelle::ui
