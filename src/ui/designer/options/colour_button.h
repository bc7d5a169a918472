#pragma once

#include "common/values.h"

#include <QPushButton>

#include <functional>

namespace carvelle::ui {

// A colour field: a button showing the colour's swatch; a click opens the designer's colour
// editor and the colour chosen there (a system colour too) is stored.
class ColourButton final : public QPushButton {
public:
    ColourButton(QWidget* parent, const QString& name, Colour* field);
    std::function<void()> Chosen;

private:
    void ShowColour();
    Colour* field_;
};

} // namespace carvelle::ui
