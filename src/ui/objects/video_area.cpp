/*
 * Keeps the latest frame and repaints whenever it changes: each paint fills the widget black, then
 * stretches any frame over the whole rectangle without keeping its aspect ratio.
 */
#include "video_area.h"

#include <QPainter>

namespace carvelle::ui {

VideoArea::VideoArea(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Every pixel is painted in paintEvent, so Qt can skip erasing the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VideoArea::SetFrame(const QImage& frame) {
    frame_ = frame;
    update();
}

void VideoArea::Clear() {
    frame_ = QImage();
    update();
}

void VideoArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!frame_.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), frame_);
    }
}

} // namespace carvelle::ui
