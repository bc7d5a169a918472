#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace carvelle::ui {

// Lends a control to a borderless maximized window that it fills, shown application-modal
// without a loop of its own. When the window closes (Escape, or close() by anyone) the control
// goes back to its parent at its old bounds, the window is released, and `returned` runs.
// The window belongs to the control's own window, so it goes with the page that holds it.
QDialog* LendToFullScreen(QWidget& control, const QString& name, std::function<void()> returned);

} // namespace carvelle::ui
