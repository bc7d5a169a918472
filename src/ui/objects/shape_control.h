#pragma once

#include "objects/kinds.h"

#include <QImage>
#include <QWidget>

namespace carvelle::ui {

// A Shape object: paints its figure over whatever lies behind it and takes no mouse events
// of its own, so clicks reach the page. Its pixels are drawn once for its size and kept: the
// figure is drawn without anti-aliasing in opaque colours, so each pixel either takes the
// figure's colour or shows what lies behind, and copying the kept pixels draws the same page.
class ShapeControl final : public QWidget {
    Q_OBJECT
public:
    ShapeControl(const kinds::Shape& shape, QWidget* parent);
    const kinds::Shape& Model() const { return model_; }
    // Whether the pixels are kept between paints (on unless a test compares both ways).
    static void SetKeepingPixels(bool keep);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& Pixels();

    kinds::Shape model_;
    bool opaque_;   // whether kept pixels show exactly what drawing shows
    QImage pixels_; // for the size it was drawn at; drawn again when the size changes
};

} // namespace carvelle::ui
