#pragma once

#include "common/picture_placement.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <cstdint>

namespace carvelle::ui {

// One picture drawn on a fill colour, placed in the pane by an image style.
class PicturePane : public QWidget {
    Q_OBJECT
public:
    explicit PicturePane(QWidget* parent = nullptr);

    void SetPicture(const QImage& picture);
    void SetPlacement(std::int32_t imageStyle, ScaleRounding rounding);
    void SetFill(const QColor& fill);

    const QImage& Picture() const { return picture_; }
    // Where the picture is drawn at the pane's size; empty without a picture.
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    std::int32_t imageStyle_ = image_style::ShrinkFit;
    ScaleRounding rounding_ = ScaleRounding::Nearest;
    QColor fill_ = Qt::black;
};

} // namespace carvelle::ui
