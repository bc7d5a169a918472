#include "gradient_painter.h"

#include "common/fill_gradient.h"

#include <QBrush>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

namespace carvelle::ui {

Rgb ToRgb(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return {static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
            static_cast<std::uint8_t>(rgb.blue())};
}

QImage LineStrip(const std::vector<Rgb>& lines, bool rows) {
    const int count = static_cast<int>(lines.size());
    QImage strip(rows ? 1 : count, rows ? count : 1, QImage::Format_RGB32);
    auto* pixels = reinterpret_cast<QRgb*>(strip.bits());
    // A one-pixel-wide image may pad its rows: step by the row length.
    const qsizetype step = rows ? strip.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb)) : 1;
    for (int i = 0; i < count; ++i) {
        const Rgb& c = lines[static_cast<std::size_t>(i)];
        pixels[i * step] = qRgb(c.Red, c.Green, c.Blue);
    }
    return strip;
}

namespace {

// The part of `rect` the painter can change: its device, then its clip.
QRect PaintableArea(const QPainter& painter, const QRect& rect) {
    QRect area = rect;
    if (const QPaintDevice* device = painter.device()) {
        bool invertible = false;
        const QTransform toUser = painter.combinedTransform().inverted(&invertible);
        if (invertible) {
            const QRect deviceRect(0, 0, device->width(), device->height());
            area &= toUser.mapRect(QRectF(deviceRect)).toAlignedRect();
        }
    }
    if (painter.hasClipping()) {
        area &= painter.clipBoundingRect().toAlignedRect();
    }
    return area;
}

} // namespace

void FillGradient(QPainter& painter, std::int32_t type, const QColor& start, const QRect& rect,
                  const QColor& end) {
    if (!FillGradientDraws(type)) {
        return;
    }
    const QRect area = PaintableArea(painter, rect);
    if (area.isEmpty()) {
        return;
    }
    const bool rows = FillGradientInRows(type);
    const PixelRect whole{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
    const auto lines = FillGradientLineColours(type, ToRgb(start), ToRgb(end), whole,
                                               rows ? area.top() : area.left(),
                                               rows ? area.height() : area.width());
    // Every pixel of a line has the line's colour, so stretching the strip is exact.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(area, LineStrip(lines, rows));
    painter.restore();
}

QBrush GradientBrush(const QPainter& painter, std::int32_t type, const QColor& start,
                     const QRect& rect, const QColor& end) {
    if (!FillGradientDraws(type)) {
        return Qt::NoBrush;
    }
    const QRect area = PaintableArea(painter, rect);
    if (area.isEmpty()) {
        return Qt::NoBrush;
    }
    const bool rows = FillGradientInRows(type);
    const PixelRect whole{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
    const auto lines = FillGradientLineColours(type, ToRgb(start), ToRgb(end), whole,
                                               rows ? area.top() : area.left(),
                                               rows ? area.height() : area.width());
    // Columns: their strip tiles down the figure. Rows: the strip is widened to a tile a few
    // dozen pixels wide, as a one-pixel-wide texture would be fetched pixel by pixel.
    QImage picture;
    if (rows) {
        const int tile = std::min(area.width(), 32);
        picture = QImage(tile, area.height(), QImage::Format_RGB32);
        uchar* row = picture.bits();
        const qsizetype rowBytes = picture.bytesPerLine();
        for (const Rgb& c : lines) {
            std::fill_n(reinterpret_cast<QRgb*>(row), tile, qRgb(c.Red, c.Green, c.Blue));
            row += rowBytes;
        }
    } else {
        picture = LineStrip(lines, false);
    }
    QBrush brush(picture);
    brush.setTransform(QTransform::fromTranslate(area.left(), area.top()));
    return brush;
}

} // namespace carvelle::ui
