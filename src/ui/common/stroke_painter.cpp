/*
 * Draws shape strokes with a QPainter: each stroke becomes a line, or a rounded box spanning its
 * two end points, with a pen made for that stroke.
 */
#include "stroke_painter.h"

#include "ui/common/model_conversion.h"

#include <QPainter>

namespace carvelle::ui {

void DrawStrokes(QPainter& painter, const std::vector<ShapeStroke>& strokes) {
    // Saving here and restoring after the loop hands the caller its pen, brush and render hints
    // back unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // With no brush a rounded box is drawn as an outline only.
    painter.setBrush(Qt::NoBrush);
    for (const ShapeStroke& stroke : strokes) {
        const QPoint from(stroke.From.X, stroke.From.Y);
        const QPoint to(stroke.To.X, stroke.To.Y);
        // A one-pixel line with square ends covers both end points; wider pens end round.
        const bool wide = stroke.Width > 1;
        painter.setPen(QPen(ToQColor(stroke.Color), wide ? stroke.Width : 1, Qt::SolidLine,
                            wide ? Qt::RoundCap : Qt::SquareCap, Qt::RoundJoin));
        if (stroke.Type == ShapeStroke::Kind::RoundBox) {
            // Corner is taken as a diameter: a Corner of 10 gives a radius of 5 on both axes.
            const double radius = stroke.Corner / 2.0;
            painter.drawRoundedRect(QRectF(from, to), radius, radius);
        } else {
            painter.drawLine(from, to);
        }
    }
    painter.restore();
}

} // namespace carvelle::ui
