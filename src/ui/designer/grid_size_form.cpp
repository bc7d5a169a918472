/*
 * Builds the modal "Grid Size" dialog: two spin boxes in a form above OK and Cancel, each started
 * from the value the caller passes in. After exec() the caller reads GridX and GridY. Both return
 * whatever the spins hold at that moment, so the caller must check the dialog's result to tell OK
 * from Cancel.
 */
#include "grid_size_form.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace carvelle::ui {

namespace {

QSpinBox* GridSpin(int value, const QString& name, QWidget* parent) {
    auto* spin = new QSpinBox(parent);
    // The spin can never hold a value outside 2-99, so GridX and GridY stay in range whatever was
    // passed in.
    spin->setRange(2, 99);
    // Values read from the settings file are not range-checked; show them within the range.
    spin->setValue(std::clamp(value, 2, 99));
    spin->setAccessibleName(name);
    return spin;
}

} // namespace

TGridSizeForm::TGridSizeForm(int x, int y, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("GridSizeForm"));
    setWindowTitle(QStringLiteral("Grid Size"));
    setAccessibleName(windowTitle());
    spinX_ = GridSpin(x, QStringLiteral("Grid Size X:"), this);
    spinY_ = GridSpin(y, QStringLiteral("Grid Size Y:"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Grid Size X:"), spinX_);
    form->addRow(QStringLiteral("Grid Size Y:"), spinY_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // With OK as the default button, Enter in either spin box accepts the dialog.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true); // Enter is OK, Esc Cancel
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

int TGridSizeForm::GridX() const {
    return spinX_->value();
}

int TGridSizeForm::GridY() const {
    return spinY_->value();
}

} // namespace carvelle::ui
