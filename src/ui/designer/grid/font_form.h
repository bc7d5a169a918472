#pragma once

#include "common/values.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QFontDialog;

namespace carvelle::ui {

// "Font": name, style, size and effects from Qt's font chooser, and the font's colour, which
// the stored font carries.
class TFontForm final : public QDialog {
    Q_OBJECT
public:
    TFontForm(QWidget* parent, const carvelle::Font& font);

    QFontDialog* Chooser() const { return chooser_; }
    QComboBox* ColourBox() const { return colour_; }
    carvelle::Font Edited() const;
    // The font when OK closed the dialog with one other than it started with.
    std::optional<carvelle::Font> Result() const;

private:
    void AddColour(const QString& name, Colour colour);
    void ColourChosen(int index);

    carvelle::Font original_;
    Colour colourValue_;
    bool fontTouched_ = false;
    QFontDialog* chooser_;
    QComboBox* colour_;
};

} // namespace carvelle::ui
