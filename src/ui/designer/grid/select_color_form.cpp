/*
 * Builds the colour editor dialog: a generated palette picture, a list of named colours and a
 * button for the system colour picker all feed Choose. Choose sets the new colour and calls
 * ShowNew, which refreshes the new swatch, its hex text, the palette ring and the list selection.
 * The current colour is fixed at construction and never changes. Result reports the new colour
 * only when the dialog was accepted and the two colours differ.
 */
#include "select_color_form.h"

#include "designer/colour_names.h"
#include "ui/common/model_conversion.h"
#include "ui/common/picker_seam.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace carvelle::ui {

namespace {

// The palette is 216 by 120 pixels; the last 16 columns hold the grey scale, leaving 200 columns
// for hues.
constexpr int kPaletteWidth = 216;
constexpr int kPaletteHeight = 120;

// Hues across, from white at the top through the full colour to black at the bottom, and a
// grey scale in the last columns.
QImage PalettePicture() {
    QImage image(kPaletteWidth, kPaletteHeight, QImage::Format_RGB32);
    const int hueWidth = kPaletteWidth - 16;
    for (int y = 0; y < kPaletteHeight; ++y) {
        // down runs from 0 on the top row to exactly 1 on the bottom row, because the divisor is
        // the height minus one.
        const double down = static_cast<double>(y) / (kPaletteHeight - 1);
        for (int x = 0; x < kPaletteWidth; ++x) {
            QColor colour;
            if (x < hueWidth) {
                // Spreads hues 0 to 359 over the 200 hue columns. For example, x = 0 gives 0, x =
                // 199 gives 199*359/199 = 359, and x = 100 gives 35900/199 = 180 by integer
                // division.
                const int hue = x * 359 / (hueWidth - 1);
                // Lightness falls from 255 (white) on the top row to 0 (black) on the bottom row,
                // at full saturation. For example, row 60 has down of about 0.504, which gives
                // 126, close to the pure hue.
                const int lightness = static_cast<int>(255 - down * 255);
                colour = QColor::fromHsl(hue, 255, lightness);
            } else {
                // The grey columns use the same top-to-bottom ramp, so all grey columns in one row
                // share one level.
                const int grey = static_cast<int>(255 - down * 255);
                colour = QColor(grey, grey, grey);
            }
            image.setPixel(x, y, colour.rgb());
        }
    }
    return image;
}

// Fills the pixmap with the colour and outlines it in black. The outline rect is shrunk by one so
// its right and bottom edges fall inside the pixmap.
QPixmap Swatch(const QColor& colour, QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return pixmap;
}

} // namespace

// Zero-padded to eight uppercase hexadecimal digits, so the value 255 shows as 000000FF.
QString ColourHex(Colour colour) {
    return QStringLiteral("%1").arg(colour, 8, 16, QLatin1Char('0')).toUpper();
}

ColourPalette::ColourPalette(QWidget* parent) : QWidget(parent), picture_(PalettePicture()) {
    setFixedSize(picture_.size());
    setAccessibleName(QStringLiteral("Palette"));
    setCursor(Qt::CrossCursor);
}

// Scans row by row and returns the first exact match. A colour that appears more than once is
// therefore marked at its topmost, then leftmost, place. A colour not exactly on the picture gets
// no mark.
std::optional<QPoint> ColourPalette::PlaceOf(const QColor& colour) const {
    const QRgb wanted = colour.rgb();
    for (int y = 0; y < picture_.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture_.constScanLine(y));
        for (int x = 0; x < picture_.width(); ++x) {
            if (line[x] == wanted) {
                return QPoint(x, y);
            }
        }
    }
    return std::nullopt;
}

void ColourPalette::Mark(const QColor& colour) {
    mark_ = PlaceOf(colour);
    update();
}

// The ring is a black circle of radius 4 inside a white one of radius 5, so it shows on both light
// and dark areas.
void ColourPalette::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
    if (mark_) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawEllipse(QPointF(*mark_), 4, 4);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawEllipse(QPointF(*mark_), 5, 5);
    }
}

void ColourPalette::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Keeps pixel() inside the image bounds for any press position.
    if (picture_.rect().contains(at)) {
        emit Picked(QColor(picture_.pixel(at)));
    }
}

// The new colour starts equal to the current one, so Result stays empty until a different colour
// is chosen.
TSelectColorForm::TSelectColorForm(QWidget* parent, Colour current)
    : QDialog(parent), current_(current), new_(current), palette_(new ColourPalette(this)),
      named_(new QListWidget(this)), custom_(new QPushButton(QStringLiteral("&Custom..."), this)),
      currentSwatch_(new QLabel(this)), currentValue_(new QLabel(this)),
      newSwatch_(new QLabel(this)), newValue_(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Color Editor"));
    setObjectName(QStringLiteral("SelectColorForm"));
    setAccessibleName(windowTitle());
    currentSwatch_->setAccessibleName(QStringLiteral("Current Color"));
    newSwatch_->setAccessibleName(QStringLiteral("New Color"));
    named_->setAccessibleName(QStringLiteral("Named Colors"));
    custom_->setAccessibleName(QStringLiteral("Custom"));
    currentValue_->setAccessibleName(QStringLiteral("Current Value"));
    newValue_->setAccessibleName(QStringLiteral("New Value"));
    for (const NamedColour& named : NamedColours()) {
        auto* item = new QListWidgetItem(QIcon(Swatch(ToQColor(named.Value), QSize(14, 14))),
                                         QString::fromLatin1(named.Name), named_);
        // The colour value is held in the item's user data, so both a click and ShowNew can
        // compare it as a number.
        item->setData(Qt::UserRole, static_cast<qulonglong>(named.Value));
    }
    named_->setMinimumWidth(170);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(palette_);
    auto* shown = new QGridLayout;
    shown->addWidget(new QLabel(QStringLiteral("Current"), this), 0, 0);
    shown->addWidget(currentSwatch_, 1, 0);
    shown->addWidget(currentValue_, 2, 0);
    shown->addWidget(new QLabel(QStringLiteral("New"), this), 0, 1);
    shown->addWidget(newSwatch_, 1, 1);
    shown->addWidget(newValue_, 2, 1);
    left->addLayout(shown);
    left->addWidget(custom_);
    left->addStretch(1);
    top->addLayout(left);
    top->addWidget(named_, 1);
    layout->addLayout(top);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setAccessibleName(QStringLiteral("OK"));
    ok->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    currentSwatch_->setPixmap(Swatch(ToQColor(current_), QSize(60, 30)));
    currentValue_->setText(ColourHex(current_));
    connect(palette_, &ColourPalette::Picked, this,
            [this](const QColor& colour) { Choose(ToColour(colour)); });
    connect(named_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        Choose(static_cast<Colour>(item->data(Qt::UserRole).toULongLong()));
    });
    connect(custom_, &QPushButton::clicked, this, [this] {
        // An empty result from the picker means it was cancelled, and the new colour stays as it
        // was.
        if (const auto chosen = PickerSeam::PickColour(this, ToQColor(new_))) {
            Choose(ToColour(*chosen));
        }
    });
    // Shows the starting colour: it is ringed on the palette and selected in the list when it is a
    // named colour.
    ShowNew();
}

void TSelectColorForm::Choose(Colour colour) {
    new_ = colour;
    ShowNew();
}

void TSelectColorForm::ShowNew() {
    newSwatch_->setPixmap(Swatch(ToQColor(new_), QSize(60, 30)));
    newValue_->setText(ColourHex(new_));
    palette_->Mark(ToQColor(new_));
    // The list emits no signals while its selection is reset here. Only the first item with the
    // same value is selected, and none is selected when the colour has no name.
    const QSignalBlocker quiet(named_);
    named_->clearSelection();
    for (int i = 0; i < named_->count(); ++i) {
        if (named_->item(i)->data(Qt::UserRole).toULongLong() == new_) {
            named_->setCurrentRow(i);
            break;
        }
    }
}

std::optional<Colour> TSelectColorForm::Result() const {
    if (result() != QDialog::Accepted || new_ == current_) {
        return std::nullopt;
    }
    return new_;
}

} // namespace carvelle::ui
