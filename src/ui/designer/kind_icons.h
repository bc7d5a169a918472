#pragma once

#include <QPixmap>

#include <cstdint>

namespace carvelle::ui {

// Small pictures the designer draws itself: one per object kind (the palette, the object
// selector) and one per page kind (the page tabs, the selector's page row).
QPixmap ObjectKindImage(std::uint8_t kind, int size = 16);
QPixmap PageKindImage(std::uint8_t kind, int size = 16);
// The tool bar's pictures, by the button's hint ("Open", "Save", ...).
QPixmap CommandImage(const QString& hint, int size = 20);
// The product's mark at the right end of the status bar.
QPixmap ProductLogo(int height);
// Marks an object hidden on the design surface.
QPixmap HiddenObjectImage(int size = 16);

} // namespace carvelle::ui
