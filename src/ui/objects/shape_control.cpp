#include "shape_control.h"

#include "ui/common/model_conversion.h"
#include "ui/objects/shape_painter.h"

#include <QPainter>

namespace carvelle::ui {

namespace {

bool keepingPixels = true;

// Past this many pixels a shape is drawn afresh each time rather than kept (about 16 MB).
constexpr qint64 kMostKeptPixels = 4'000'000;

// Kept pixels copy exactly only when every colour drawn is opaque (a system colour need not be).
bool OpaqueColours(const kinds::Shape& shape) {
    return ToQColor(shape.FillColor).alpha() == 255 &&
           ToQColor(shape.GradientColor).alpha() == 255 &&
           ToQColor(shape.BorderColor).alpha() == 255;
}

} // namespace

ShapeControl::ShapeControl(const kinds::Shape& shape, QWidget* parent)
    : QWidget(parent), model_(shape), opaque_(OpaqueColours(shape)) {}

void ShapeControl::SetKeepingPixels(bool keep) {
    keepingPixels = keep;
}

const QImage& ShapeControl::Pixels() {
    if (pixels_.size() != size()) {
        pixels_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        pixels_.fill(Qt::transparent);
        QPainter painter(&pixels_);
        PaintShape(painter, model_, size());
    }
    return pixels_;
}

void ShapeControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!keepingPixels || qint64{width()} * height() > kMostKeptPixels || !opaque_) {
        pixels_ = QImage();
        PaintShape(painter, model_, size());
        return;
    }
    painter.drawImage(0, 0, Pixels());
}

} // namespace carvelle::ui
