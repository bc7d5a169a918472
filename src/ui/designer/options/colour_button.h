#pragma once

#include "common/values.h"

#include <QPushButton>

#include <functional>

namespace carvelle::ui {

// A colour field: a button showing the colour's swatch; a click opens the colour picker and a
// chosen colour is stored as RGB.
class ColourButton final : public QPushButton {
public:
    ColourButton(QWidget* parent, const QString& name, Colour* field);
    std::function<void()> Chosen;

private:
    void ShowColour();
    Colour* field_;
};

} // namespace carvelle::ui
