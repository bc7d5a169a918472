#pragma once

#include "common/picture_placement.h"
#include "ui/common/transition_player.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace carvelle::ui {

// One picture drawn on a fill colour, placed in the pane by an image style.
class PicturePane : public QWidget {
    Q_OBJECT
public:
    explicit PicturePane(QWidget* parent = nullptr);

    void SetPicture(const QImage& picture);
    void SetPlacement(std::int32_t imageStyle, ScaleRounding rounding);
    void SetFill(const QColor& fill);

    // The picture comes in through transition `number` from the fill colour, once the pane is
    // first painted at its size; without a call it shows at once.
    void ArriveThrough(std::int32_t number, std::int32_t step, std::int32_t stepDelay);
    TransitionPlayer& Arrival() { return arrival_; }

    const QImage& Picture() const { return picture_; }
    // Where the picture is drawn at the pane's size; empty without a picture.
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PaintPlaced(QPainter& painter);
    void StartArrival();

    TransitionPlayer arrival_;
    struct Pending {
        std::int32_t Number, Step, StepDelay;
    };
    std::optional<Pending> pending_;
    QImage picture_;
    std::int32_t imageStyle_ = image_style::ShrinkFit;
    ScaleRounding rounding_ = ScaleRounding::Nearest;
    QColor fill_ = Qt::black;
};

} // namespace carvelle::ui
