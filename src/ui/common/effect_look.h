#pragma once

#include "common/values.h"

#include <QColor>
#include <QFont>
#include <QImage>

namespace carvelle::ui {

// One look of effect text, ready to draw: the font at its pixel size, the font colour, the
// stored effect and its texture picture decoded once.
struct EffectLook {
    QFont Font;
    QColor Color;
    TextEffect Effect;
    QImage Texture;
};

// Stored point sizes are drawn at 96 dots per inch, as the pages were designed, whatever the
// screen says, so a page looks the same everywhere and on an image.
QFont EffectFont(const Font& font);

EffectLook MakeEffectLook(const Font& font, const TextEffect& effect);

} // namespace carvelle::ui
