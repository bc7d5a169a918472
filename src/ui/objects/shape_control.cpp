#include "shape_control.h"

#include "ui/objects/shape_painter.h"

#include <QPainter>

namespace carvelle::ui {

ShapeControl::ShapeControl(const kinds::Shape& shape, QWidget* parent)
    : QWidget(parent), model_(shape) {}

void ShapeControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintShape(painter, model_, size());
}

} // namespace carvelle::ui
