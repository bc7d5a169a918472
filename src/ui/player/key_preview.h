#pragma once

#include <functional>

class QKeyEvent;
class QWidget;

namespace carvelle::ui {

// Shows every key pressed in the window, whichever of its widgets has the focus, to `preview`
// before that widget sees it; a true answer swallows the key. Lasts as long as the window.
void InstallKeyPreview(QWidget& window, std::function<bool(QKeyEvent&)> preview);

} // namespace carvelle::ui
