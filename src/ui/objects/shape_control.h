#pragma once

#include "objects/kinds.h"

#include <QWidget>

namespace carvelle::ui {

// A Shape object: paints its figure over whatever lies behind it and takes no mouse events
// of its own, so clicks reach the page.
class ShapeControl final : public QWidget {
    Q_OBJECT
public:
    ShapeControl(const kinds::Shape& shape, QWidget* parent);
    const kinds::Shape& Model() const { return model_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    kinds::Shape model_;
};

} // namespace carvelle::ui
