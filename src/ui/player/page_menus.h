#pragma once

#include "objects/items.h"

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace carvelle::ui {

// Fills a menu bar or a menu with stored menu items: captions, shortcuts, pictures, check
// marks, radio groups and the default item. Clicking an item without sub-items hands its
// compact action string to `run`.
void FillMenu(QWidget& menu, const std::vector<TMenuItem>& items,
              const std::function<void(const std::string& action)>& run);

// Removes and deletes what FillMenu put into the menu.
void ClearMenu(QWidget& menu);

} // namespace carvelle::ui
