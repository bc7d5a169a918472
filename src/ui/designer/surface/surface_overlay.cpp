/*
 * Draws the designer's author-only marks onto a rendered page image and reports the area those
 * marks cover. PaintOverlay, MarksArea and HandlePoints all use the object's bounds from its
 * properties as one QRect. The handle size and the enlarged placeholder text box are shared
 * between drawing and MarksArea, so the area reported covers what is drawn. Callers choose which
 * objects to draw by index through the shown predicate.
 */
#include "surface_overlay.h"

#include "designer/surface_marks.h"
#include "objects/object_bounds.h"

#include <QPainter>

#include <algorithm>

namespace carvelle::ui {

namespace {

// The side length in pixels of a square selection handle, which is centred on each handle point.
constexpr int kHandleSize = 6;

QRect RectOf(const TAutoObject& object) {
    const Bounds b = ObjectBounds(object.Properties);
    return {b.Left, b.Top, b.Width, b.Height};
}

// Placeholder texts get room beyond small objects; drawing clips them to it.
QRect PlaceholderRect(const QRect& r) {
    // The text box starts 5 pixels inside the object and is at least 1 pixel plus 200 wide and 40
    // tall. For example, a 0 x 0 object at (10, 10) gets the box (15, 15, 201, 41).
    return {r.x() + 5, r.y() + 5, std::max(r.width() - 5, 1) + 200,
            std::max(r.height() - 5, 1) + 40};
}

} // namespace

// Right and bottom are x + width and y + height, one past QRect::right() and bottom(). For
// example, (10, 20, 100, 50) gives corners at 10/110 and 20/70, with the centre at 60 and the
// middle at 45.
std::array<QPoint, 8> HandlePoints(const QRect& r) {
    const int left = r.x();
    const int top = r.y();
    const int right = r.x() + r.width();
    const int bottom = r.y() + r.height();
    const int centre = left + r.width() / 2;
    const int middle = top + r.height() / 2;
    return {QPoint(left, top),     QPoint(centre, top),   QPoint(right, top),
            QPoint(right, middle), QPoint(right, bottom), QPoint(centre, bottom),
            QPoint(left, bottom),  QPoint(left, middle)};
}

QRect MarksArea(const TAutoObject& object) {
    const QRect r = RectOf(object);
    // The handles reach half their size beyond the corners; the frame one pixel.
    const int reach = kHandleSize / 2;
    // Growing by 3 on every side covers both the half-handles and the one-pixel frame.
    const QRect marks = r.adjusted(-reach, -reach, reach, reach);
    return PlaceholderOf(object) ? marks.united(PlaceholderRect(r)) : marks;
}

void PaintOverlay(QImage& image, QPoint origin, const TPage& page,
                  const std::function<bool(std::size_t)>& shown) {
    QPainter painter(&image);
    // After this translation, everything below draws in page coordinates.
    painter.translate(origin);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    // For each shown object, the placeholder text is drawn first, then the frame, then the
    // handles, so the handles lie on top.
    for (std::size_t i = 0; i < page.Objects.size(); ++i) {
        if (!shown(i)) {
            continue;
        }
        const TAutoObject& object = page.Objects[i];
        const QRect r = RectOf(object);
        if (const std::optional<Placeholder> text = PlaceholderOf(object)) {
            // A red text marks a placeholder whose target is missing; otherwise the text is grey.
            painter.setPen(text->Missing ? QColor(255, 0, 0) : QColor(128, 128, 128));
            painter.drawText(PlaceholderRect(r), Qt::AlignLeft | Qt::AlignTop,
                             QString::fromLatin1(text->Text));
        }
        if (FramedOnSurface(object)) {
            // Dotted and inverted, so it shows on any background.
            painter.save();
            // This raster operation works on a QImage target. The save and restore keep the XOR
            // mode and the dotted pen away from the handles drawn next.
            painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            QPen pen(QColor(128, 128, 128));
            pen.setStyle(Qt::DotLine);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            // Moving the top-left out by one makes the one-pixel outline run from x - 1 to x +
            // width, just outside the object's own pixels.
            painter.drawRect(r.adjusted(-1, -1, 0, 0));
            painter.restore();
        }
        if (object.Selected) {
            for (const QPoint& point : HandlePoints(r)) {
                painter.fillRect(point.x() - kHandleSize / 2, point.y() - kHandleSize / 2,
                                 kHandleSize, kHandleSize, QColor(128, 128, 128));
            }
        }
    }
}

} // namespace carvelle::ui
