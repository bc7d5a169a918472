/*
 * Edits a stored font in a dialog. Qt's font chooser, embedded as a plain widget, supplies the
 * face, style, size and effects. A combo box of named colours, plus a "Custom..." entry that opens
 * a colour picker, supplies the colour held in colourValue_. The chooser only sets fontTouched_
 * when its font changes, and Edited joins the two parts when asked. Result is read after the
 * dialog closes and yields a font only when OK was pressed and the font differs from the one it
 * started with.
 */
#include "font_form.h"

#include "designer/colour_names.h"
#include "ui/common/model_conversion.h"
#include "ui/common/picker_seam.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace carvelle::ui {

namespace {

// Stored as an int item, so ColourChosen can tell this entry apart from the colours, whose data
// are qulonglong.
constexpr int kCustomEntry = -1;

QIcon SwatchIcon(const QColor& colour) {
    QPixmap pixmap(14, 14);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // Shrinking the rect by one pixel keeps the border's right and bottom edges inside the 14 by
    // 14 pixmap.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

} // namespace

TFontForm::TFontForm(QWidget* parent, const carvelle::Font& font)
    : QDialog(parent), original_(font), colourValue_(font.Color),
      chooser_(new QFontDialog(ToQFont(font), this)), colour_(new QComboBox(this)) {
    setWindowTitle(QStringLiteral("Font"));
    setObjectName(QStringLiteral("FontForm"));
    // With no buttons and widget flags, the chooser lays out inside this dialog; the dialog's own
    // OK and Cancel close it.
    chooser_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    chooser_->setWindowFlags(Qt::Widget);
    chooser_->setAccessibleName(QStringLiteral("Font Chooser"));
    colour_->setAccessibleName(QStringLiteral("Color"));
    for (const NamedColour& named : NamedColours()) {
        AddColour(QString::fromLatin1(named.Name), named.Value);
    }
    // A colour outside the named list gets its own "Custom" entry, so the findData below always
    // finds the font's colour.
    if (colour_->findData(static_cast<qulonglong>(font.Color)) < 0) {
        AddColour(QStringLiteral("Custom"), font.Color);
    }
    colour_->addItem(QStringLiteral("Custom..."), kCustomEntry);
    colour_->setCurrentIndex(colour_->findData(static_cast<qulonglong>(font.Color)));
    // activated fires only for the user's choice, not for the setCurrentIndex calls made here or
    // in ColourChosen.
    connect(colour_, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { ColourChosen(index); });
    connect(chooser_, &QFontDialog::currentFontChanged, this, [this] { fontTouched_ = true; });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chooser_, 1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Color:"), colour_);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setAccessibleName(QStringLiteral("OK"));
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void TFontForm::AddColour(const QString& name, Colour colour) {
    colour_->addItem(SwatchIcon(ToQColor(colour)), name, static_cast<qulonglong>(colour));
}

void TFontForm::ColourChosen(int index) {
    const QVariant entry = colour_->itemData(index);
    // Any data but an int is a listed colour and is taken as it is.
    if (entry.typeId() != QMetaType::Int) {
        colourValue_ = static_cast<Colour>(entry.toULongLong());
        return;
    }
    // The system's colour dialog for one not in the list.
    if (const auto chosen = PickerSeam::PickColour(this, ToQColor(colourValue_))) {
        colourValue_ = ToColour(*chosen);
        // A picked colour that matches a listed entry selects that entry instead of adding
        // another.
        int at = colour_->findData(static_cast<qulonglong>(colourValue_));
        if (at < 0) {
            // Inserting at the "Custom..." entry's index puts the new entry just before it, so
            // "Custom..." stays last.
            colour_->insertItem(index, SwatchIcon(*chosen), QStringLiteral("Custom"),
                                static_cast<qulonglong>(colourValue_));
            at = index;
        }
        colour_->setCurrentIndex(at);
        return;
    }
    // The picker was cancelled, so the box moves off "Custom..." back to the colour still in
    // force.
    colour_->setCurrentIndex(colour_->findData(static_cast<qulonglong>(colourValue_)));
}

carvelle::Font TFontForm::Edited() const {
    // A font the chooser was not touched in stays as stored, even one this system lacks.
    carvelle::Font edited =
        fontTouched_ ? ToFont(chooser_->currentFont(), colourValue_) : original_;
    edited.Color = colourValue_;
    return edited;
}

std::optional<carvelle::Font> TFontForm::Result() const {
    if (result() != QDialog::Accepted) {
        return std::nullopt;
    }
    carvelle::Font edited = Edited();
    // Compared with the font passed in, so picking another colour and then the first one again
    // gives no result.
    if (edited == original_) {
        return std::nullopt;
    }
    return edited;
}

} // namespace carvelle::ui
