#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <cstdint>

class QPainter;

namespace carvelle::ui {

// How a picture fills a rectangle, by the stored ordinal: 0 tile, 1 stretch, 2 centre,
// 3 at the top-left corner. Unknown ordinals tile.
void DrawPlacedPicture(QPainter& painter, const QRectF& area, const QImage& picture,
                       std::uint8_t mode);

// What an effect-text control draws behind its text.
struct EffectBackdrop {
    bool Transparent = true;
    QColor Color;
    QImage Picture;
    std::uint8_t PictureMode = 0;
};

// The colour unless transparent, then the picture whenever there is one.
void PaintBackdrop(QPainter& painter, const QRect& area, const EffectBackdrop& backdrop);

} // namespace carvelle::ui
