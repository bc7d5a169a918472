/*
 * Paints one picture on a fill colour, placed by PlacePicture according to the image style and
 * rounding. ArriveThrough only stores a pending transition. The first paint at a non-empty size
 * turns it into a TransitionPlayer run from a plain fill to the placed picture. Each frameReady
 * repaints the pane, and a resize stops the run so the placed picture is drawn instead.
 */
#include "picture_pane.h"

#include <QPainter>

namespace carvelle::ui {

PicturePane::PicturePane(QWidget* parent) : QWidget(parent) {
    // Every pixel is painted here, starting with the fill, so Qt need not clear the pane first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // qOverload selects the argument-less update() slot.
    connect(&arrival_, &TransitionPlayer::frameReady, this, qOverload<>(&QWidget::update));
}

void PicturePane::ArriveThrough(std::int32_t number, std::int32_t step, std::int32_t stepDelay) {
    // A second call before the first paint replaces the first.
    pending_ = Pending{number, step, stepDelay};
    update();
}

void PicturePane::StartArrival() {
    // Reset before starting, so later paints do not start the transition again.
    const Pending pending = *pending_;
    pending_.reset();
    // The target frame is the pane exactly as PaintPlaced draws it at this moment and size.
    QImage to(size(), QImage::Format_RGB32);
    QPainter painter(&to);
    PaintPlaced(painter);
    painter.end();
    QImage from(size(), QImage::Format_RGB32);
    from.fill(fill_);
    arrival_.Start(from, to, pending.Number, pending.Step, pending.StepDelay);
}

void PicturePane::resizeEvent(QResizeEvent*) {
    // The frames were made for the old size: the picture is simply there.
    arrival_.Stop();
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
    if (pending_ && !size().isEmpty()) {
        StartArrival();
    }
    QPainter painter(this);
    // A frame made for another size is never stretched; the placed picture is painted instead.
    if (arrival_.IsRunning() && arrival_.Frame().size() == size()) {
        painter.drawImage(0, 0, arrival_.Frame());
        return;
    }
    PaintPlaced(painter);
}

void PicturePane::PaintPlaced(QPainter& painter) {
    painter.fillRect(QRect(QPoint(), size()), fill_);
    if (!picture_.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(PictureRect(), picture_);
    }
}

} // namespace carvelle::ui
