#pragma once

#include "objects/kinds.h"

#include <QSize>

class QPainter;

namespace carvelle::ui {

// Paints a Shape object's figure, fill and outline into a client area of `client` size at
// the painter's origin. Leaves every pixel outside the figure as it was.
void PaintShape(QPainter& painter, const kinds::Shape& shape, QSize client);

} // namespace carvelle::ui
