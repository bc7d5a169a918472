/*
 * Draws a decoded picture into a rectangle in one of four placements, and paints an effect
 * control's backdrop colour beneath it.
 */
#include "picture_placement.h"

#include <QPainter>

namespace carvelle::ui {

void DrawPlacedPicture(QPainter& painter, const QRectF& area, const QImage& picture,
                       std::uint8_t mode) {
    if (picture.isNull() || area.isEmpty()) {
        return;
    }
    // Saved and restored so this clip ends with the call; intersecting keeps the caller's own
    // clip.
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    switch (mode) {
    case 1: // stretch
        painter.drawImage(area, picture);
        break;
    case 2: { // centre
        // Example: an area centred at x 50 and a picture 40 wide give a left edge of 30; a picture
        // larger than the area is cropped by the clip.
        const QPointF corner(area.center().x() - picture.width() / 2.0,
                             area.center().y() - picture.height() / 2.0);
        painter.drawImage(corner, picture);
        break;
    }
    case 3: // normal: at the corner, unscaled
        painter.drawImage(area.topLeft(), picture);
        break;
    default: { // tile from the corner
        QBrush brush(picture);
        // Anchors the tiles at the area's corner rather than at the painter's origin.
        brush.setTransform(QTransform::fromTranslate(area.left(), area.top()));
        painter.fillRect(area, brush);
        break;
    }
    }
    painter.restore();
}

void PaintBackdrop(QPainter& painter, const QRect& area, const EffectBackdrop& backdrop) {
    if (!backdrop.Transparent) {
        painter.fillRect(area, backdrop.Color);
    }
    DrawPlacedPicture(painter, area, backdrop.Picture, backdrop.PictureMode);
}

} // namespace carvelle::ui
