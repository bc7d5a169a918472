#pragma once

#include "objects/kinds.h"
#include "ui/objects/pointer_look.h"

#include <QImage>
#include <QWidget>

namespace carvelle::ui {

// A button that paints its own face, state picture and caption. It is not a QAbstractButton:
// the page window sees its clicks through its event filter like those of other objects.
class ImageButtonControl final : public QWidget, public PointerLook {
    Q_OBJECT
public:
    ImageButtonControl(const kinds::ImageButton& button, QWidget* parent);
    void SetHover(bool hover) override;
    void SetPressed(bool pressed) override;
    void SetChecked(bool checked) override;
    bool Checked() const { return checked_; }
    // (pressed and hovered) or checked.
    bool LooksDown() const;
    const kinds::ImageButton& Model() const { return model_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    const QImage& ShownPicture() const;
    const Font& ShownFont() const;
    void PaintFace(QPainter& painter) const;
    void Change(bool& state, bool value);

    kinds::ImageButton model_;
    QImage normal_;
    QImage over_;
    QImage down_;
    bool hover_ = false;
    bool pressed_ = false;
    bool checked_ = false;
};

} // namespace carvelle::ui
