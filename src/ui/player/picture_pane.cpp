#include "picture_pane.h"

#include <QPainter>

namespace carvelle::ui {

PicturePane::PicturePane(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PicturePane::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void PicturePane::SetPlacement(std::int32_t imageStyle, ScaleRounding rounding) {
    imageStyle_ = imageStyle;
    rounding_ = rounding;
    update();
}

void PicturePane::SetFill(const QColor& fill) {
    fill_ = fill;
    update();
}

QRect PicturePane::PictureRect() const {
    if (picture_.isNull()) {
        return {};
    }
    const PlacedPicture placed = PlacePicture(imageStyle_, picture_.width(), picture_.height(),
                                              width(), height(), rounding_);
    return {placed.Left, placed.Top, placed.Width, placed.Height};
}

void PicturePane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), fill_);
    if (!picture_.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(PictureRect(), picture_);
    }
}

} // namespace carvelle::ui
