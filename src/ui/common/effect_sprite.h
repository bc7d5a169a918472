#pragma once

#include "effect_look.h"

#include <QImage>
#include <QPoint>
#include <QString>

namespace carvelle::ui {

// A piece of text drawn with every field of its effect: the image, and where the top-left
// corner of the text's unturned line box lies in it (shadow, blur and turning reach beyond).
struct EffectSprite {
    QImage Image;
    QPoint Origin;
};

// The most pixels one rendered piece may hold (about two 4K screens).
inline constexpr qint64 kMaxSpritePixels = 16'000'000;

// Pixel radii the percentages of an effect stand for, relative to the font's pixel height.
struct EffectRadii {
    int Blur = 0;
    int Spray = 0;
    int ShadowBlur = 0;
    double OutlineWidth = 1.0;
};
EffectRadii RadiiOf(const TextEffect& effect, int pixelHeight);

// Gradient styles by their stored ordinal: 0 left to right, 1 right to left, 2 top to bottom,
// 3 bottom to top, 4 centre to left and right, 5 centre to top and bottom.
// The effect's quality ordinal is not needed here: every piece is drawn fully anti-aliased.
EffectSprite RenderEffectSprite(const QString& text, const EffectLook& look);

} // namespace carvelle::ui
