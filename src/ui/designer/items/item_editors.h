#pragma once

#include "designer/property_rows.h"

#include <string>

class QWidget;

namespace carvelle::ui {

// Runs the item editor of a property row (list, view, column, menu, tool-button and status-bar
// panel editors) on the row's target. True when OK was pressed after a change and the edited
// items were written back into the page or object; false leaves them untouched. The project
// folder that pickers work in is the designer window's that `parent` belongs to.
bool EditObjectItems(QWidget* parent, props::EditorKind kind, const props::RowTarget& target);

// The same with the project folder given.
bool EditObjectItemsIn(QWidget* parent, props::EditorKind kind, const props::RowTarget& target,
                       const std::string& projectFolder);

// Whether EditObjectItems handles that editor kind.
bool IsItemEditor(props::EditorKind kind);

} // namespace carvelle::ui
