#pragma once

#include <QDialog>

class QSpinBox;

namespace carvelle::ui {

// "Grid Size": the grid's horizontal and vertical step, 2-99 pixels each.
class TGridSizeForm final : public QDialog {
    Q_OBJECT
public:
    TGridSizeForm(int x, int y, QWidget* parent = nullptr);
    int GridX() const;
    int GridY() const;
    QSpinBox* SpinX() const { return spinX_; }
    QSpinBox* SpinY() const { return spinY_; }

private:
    QSpinBox* spinX_;
    QSpinBox* spinY_;
};

} // namespace carvelle::ui
