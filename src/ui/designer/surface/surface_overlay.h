#pragma once

#include "objects/page.h"

#include <QImage>

#include <functional>

namespace carvelle::ui {

// Draws over the page picture what only the author sees: placeholder texts, dotted frames
// around objects without a border, and the handles of the selected objects. `origin` is
// where the page's point (0, 0) lies in `image`.
void PaintOverlay(QImage& image, QPoint origin, const TPage& page,
                  const std::function<bool(std::size_t)>& shown);

// Where PaintOverlay may draw for `object`, in page coordinates.
QRect MarksArea(const TAutoObject& object);

// The handle points of an object, 1-8 clockwise from the top-left corner.
std::array<QPoint, 8> HandlePoints(const QRect& bounds);

} // namespace carvelle::ui
