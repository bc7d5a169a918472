#pragma once

#include "common/values.h"

#include <QDialog>
#include <QImage>

#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

namespace carvelle::ui {

// The palette picture of the colour editor: a click takes the colour under the pointer, and
// a ring marks where the chosen colour lies when it is on the picture.
class ColourPalette final : public QWidget {
    Q_OBJECT
public:
    explicit ColourPalette(QWidget* parent = nullptr);
    void Mark(const QColor& colour);
    const QImage& Picture() const { return picture_; }
    // Where the colour lies on the picture; nothing when it is not on it.
    std::optional<QPoint> PlaceOf(const QColor& colour) const;

signals:
    void Picked(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    std::optional<QPoint> mark_;
};

// "Color Editor": the current colour and a new one, picked from the palette, the named
// colours or the system colour dialog.
class TSelectColorForm final : public QDialog {
    Q_OBJECT
public:
    TSelectColorForm(QWidget* parent, Colour current);

    Colour NewColour() const { return new_; }
    void Choose(Colour colour);
    // The new colour when OK closed the editor with one other than the current colour.
    std::optional<Colour> Result() const;

    ColourPalette* Palette() const { return palette_; }
    QListWidget* NamedList() const { return named_; }
    QPushButton* CustomButton() const { return custom_; }
    QLabel* CurrentValue() const { return currentValue_; }
    QLabel* NewValue() const { return newValue_; }

private:
    void ShowNew();

    Colour current_;
    Colour new_;
    ColourPalette* palette_;
    QListWidget* named_;
    QPushButton* custom_;
    QLabel* currentSwatch_;
    QLabel* currentValue_;
    QLabel* newSwatch_;
    QLabel* newValue_;
};

// A colour's stored value as eight hexadecimal digits.
QString ColourHex(Colour colour);

} // namespace carvelle::ui
