/*
 * Turns a parsed metafile drawing into a transparent ARGB image with QPainter. PaintMetafile picks
 * the output size, then replays each operation in order. For each one it sets the operation's
 * clip, built from clip steps in picture units, and its transform scaled to the output. It then
 * hands the path, text or bitmap to the matching helper. Each operation runs between save and
 * restore, so pen, font, clip and transform changes do not carry into the next one. DecodeMetafile
 * reads the bytes with ReadMetafile and paints the result.
 */
#include "metafile_painter.h"

#include "graphics/metafile_reader.h"
#include "page_fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace carvelle::ui {

namespace {

// Red is taken from the low byte, green from the next, and blue from the third; the top byte is
// ignored. Example: 0x0000FF00 gives pure green.
QColor ToColor(Colour colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

QTransform ToQTransform(const Transform& t) {
    return QTransform(t.M11, t.M12, t.M21, t.M22, t.Dx, t.Dy);
}

// A transform that overflowed (huge scales multiplied) draws nothing.
bool Drawable(const Transform& t) {
    return std::isfinite(t.M11) && std::isfinite(t.M12) && std::isfinite(t.M21) &&
           std::isfinite(t.M22) && std::isfinite(t.Dx) && std::isfinite(t.Dy);
}

// A missing bitmap, or bytes QImage cannot read as BMP, gives a null image; callers test for that
// before drawing.
QImage DecodeBmp(const std::shared_ptr<const std::vector<std::uint8_t>>& bmp) {
    if (!bmp) {
        return {};
    }
    return QImage::fromData(reinterpret_cast<const uchar*>(bmp->data()),
                            static_cast<int>(bmp->size()), "BMP");
}

// Commands are replayed in their stored order. `winding` selects the nonzero fill rule; otherwise
// overlaps are decided even-odd.
QPainterPath ToPath(const std::vector<PathElement>& elements, bool winding) {
    QPainterPath path;
    path.setFillRule(winding ? Qt::WindingFill : Qt::OddEvenFill);
    for (const PathElement& e : elements) {
        switch (e.Command) {
        case PathCommand::MoveTo:
            path.moveTo(e.Point.X, e.Point.Y);
            break;
        case PathCommand::LineTo:
            path.lineTo(e.Point.X, e.Point.Y);
            break;
        case PathCommand::CubicTo:
            path.cubicTo(e.Control1.X, e.Control1.Y, e.Control2.X, e.Control2.Y, e.Point.X,
                         e.Point.Y);
            break;
        case PathCommand::Close:
            path.closeSubpath();
            break;
        }
    }
    return path;
}

// Starts from the whole picture rectangle and applies each step to the running area in order, so
// the order of steps matters. Intersect keeps the overlap, Exclude removes the shape and Unite
// adds it. An empty step list leaves the full picture.
QPainterPath ClipArea(const std::vector<ClipStep>& steps, const QRect& picture) {
    QPainterPath area;
    area.addRect(picture);
    for (const ClipStep& step : steps) {
        const QPainterPath shape = ToPath(step.Elements, true); // a region's rectangles together
        switch (step.Mode) {
        case ClipMode::Intersect:
            area = area.intersected(shape);
            break;
        case ClipMode::Exclude:
            area = area.subtracted(shape);
            break;
        case ClipMode::Unite:
            area = area.united(shape);
            break;
        }
    }
    return area;
}

// Any cap or join other than the two named ones falls back to round, and Solid keeps Qt's default
// solid line.
QPen ToPen(const MetaPen& pen) {
    QPen result(ToColor(pen.Color));
    result.setWidthF(pen.Width); // 0: one pixel whatever the scale
    switch (pen.Style) {
    case PenStyle::Dash:
        result.setStyle(Qt::DashLine);
        break;
    case PenStyle::Dot:
        result.setStyle(Qt::DotLine);
        break;
    case PenStyle::DashDot:
        result.setStyle(Qt::DashDotLine);
        break;
    case PenStyle::DashDotDot:
        result.setStyle(Qt::DashDotDotLine);
        break;
    case PenStyle::Null:
        result.setStyle(Qt::NoPen);
        break;
    case PenStyle::Solid:
        break;
    }
    result.setCapStyle(pen.Cap == LineCap::Square ? Qt::SquareCap
                       : pen.Cap == LineCap::Flat ? Qt::FlatCap
                                                  : Qt::RoundCap);
    result.setJoinStyle(pen.Join == LineJoin::Bevel   ? Qt::BevelJoin
                        : pen.Join == LineJoin::Miter ? Qt::MiterJoin
                                                      : Qt::RoundJoin);
    return result;
}

QBrush ToBrush(const MetaBrush& brush) {
    switch (brush.Style) {
    case BrushStyle::Null:
        return Qt::NoBrush;
    case BrushStyle::Hatched: {
        constexpr Qt::BrushStyle kHatches[] = {Qt::HorPattern,   Qt::VerPattern,
                                               Qt::FDiagPattern, Qt::BDiagPattern,
                                               Qt::CrossPattern, Qt::DiagCrossPattern};
        // Hatch indexes the six patterns in this order, clamped to 0..5: a value of 9 draws a
        // diagonal cross, and -1 draws horizontal lines.
        return QBrush(ToColor(brush.Color), kHatches[std::clamp(brush.Hatch, 0, 5)]);
    }
    case BrushStyle::Pattern: {
        const QImage pattern = DecodeBmp(brush.Pattern);
        if (!pattern.isNull()) {
            return QBrush(pattern);
        }
        // A pattern that fails to decode falls through to a solid brush in the brush colour.
        break;
    }
    case BrushStyle::Solid:
        break;
    }
    return QBrush(ToColor(brush.Color));
}

void DrawPath(QPainter& painter, const PathOp& op) {
    const QPainterPath path = ToPath(op.Elements, op.Winding);
    if (op.Fill) {
        // Hatches leave gaps, so with an opaque background the path is first filled with the
        // background colour and then hatched over it.
        if (op.Brush.Style == BrushStyle::Hatched && op.OpaqueBackground) {
            painter.fillPath(path, ToColor(op.Background));
        }
        painter.fillPath(path, ToBrush(op.Brush));
    }
    // Stroking comes after filling, so the outline lies on top.
    if (op.Stroke) {
        painter.strokePath(path, ToPen(op.Pen));
    }
}

// Glyphs are laid out at a comfortable pixel size and scaled to the font's logical height.
constexpr double kLayoutPixels = 256;

void DrawText(QPainter& painter, const TextOp& op) {
    // A zero height falls back to 16 units.
    const double height = std::abs(op.Font.Height) > 0 ? std::abs(op.Font.Height) : 16;
    QFont font = FamilyFont(QString::fromStdString(op.Font.Face));
    font.setPixelSize(static_cast<int>(kLayoutPixels));
    // A weight of 0 or below means 400, and the value is kept within 100..900.
    font.setWeight(static_cast<QFont::Weight>(
        std::clamp(op.Font.Weight > 0 ? op.Font.Weight : 400, 100, 900)));
    font.setItalic(op.Font.Italic);
    font.setUnderline(op.Font.Underline);
    font.setStrikeOut(op.Font.StrikeOut);
    // A positive height is the cell (ascent and descent); a negative one the character.
    double scale = height / kLayoutPixels;
    // Worked numbers: a height of -32 gives a scale of 32/256 = 0.125; a height of +32 with a
    // layout font whose metrics height is 300 gives 32/300.
    if (op.Font.Height > 0) {
        scale = height / QFontMetricsF(font).height();
    }
    const QFontMetricsF metrics(font);
    const QString text = QString::fromStdString(op.Text);
    const QList<uint> characters = text.toUcs4();

    // Advances in layout pixels: the stored ones, or the font's.
    std::vector<double> advances;
    double width = 0;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        // Stored advances are in logical units, so dividing by the scale turns them into layout
        // pixels: an advance of 4 at scale 0.125 becomes 32. Characters past the end of the stored
        // list use the font's own advance.
        const double advance = static_cast<std::size_t>(i) < op.Advances.size()
                                   ? op.Advances[static_cast<std::size_t>(i)] / scale
                                   : metrics.horizontalAdvance(QString::fromUcs4(
                                         reinterpret_cast<const char32_t*>(&characters[i]), 1));
        advances.push_back(advance);
        width += advance;
    }
    // Centre moves the start left by half the total width and Right by all of it: a width of 100
    // gives x = -50 or x = -100.
    double x = 0;
    if ((op.Align & TextAlign::HorizontalMask) == TextAlign::Centre) {
        x = -width / 2;
    } else if ((op.Align & TextAlign::HorizontalMask) == TextAlign::Right) {
        x = -width;
    }
    // y puts the chosen reference line at the origin: top alignment places the ascent below it,
    // Baseline uses 0, and Bottom lifts the text by the descent.
    double y = metrics.ascent(); // top
    if ((op.Align & TextAlign::VerticalMask) == TextAlign::Baseline) {
        y = 0;
    } else if ((op.Align & TextAlign::VerticalMask) == TextAlign::Bottom) {
        y = -metrics.descent();
    }

    painter.translate(op.Origin.X, op.Origin.Y);
    // t is read after the translate but before the scale, so its signs show whether the mapping
    // flips x or y.
    const QTransform t = painter.transform();
    // Text stays upright whichever way the mapping turns the axes.
    painter.scale(t.m11() < 0 ? -scale : scale, t.m22() < 0 ? -scale : scale);
    // Escapement is in tenths of a degree, so dividing by 10 gives degrees; the sign is flipped to
    // match Qt's rotation direction.
    painter.rotate(-op.Font.Escapement / 10.0);
    painter.setFont(font);
    // The background box spans the summed advances across and the font's full height, starting one
    // ascent above y.
    if (op.OpaqueBackground) {
        painter.fillRect(QRectF(x, y - metrics.ascent(), width, metrics.height()),
                         ToColor(op.Background));
    }
    painter.setPen(ToColor(op.Color));
    // Without stored advances the string is drawn whole and Qt spaces it. With advances, each
    // character is drawn on its own at the running sum of the advances.
    if (op.Advances.empty()) {
        painter.drawText(QPointF(x, y), text);
        return;
    }
    for (qsizetype i = 0; i < characters.size(); ++i) {
        painter.drawText(QPointF(x, y),
                         QString::fromUcs4(reinterpret_cast<const char32_t*>(&characters[i]), 1));
        x += advances[static_cast<std::size_t>(i)];
    }
}

// Only these three raster codes map to Qt raster modes; any other code draws with ordinary
// source-over.
QPainter::CompositionMode CompositionOf(std::uint32_t rasterOp) {
    switch (rasterOp) {
    case 0x8800C6: // source and destination
        return QPainter::RasterOp_SourceAndDestination;
    case 0xEE0086: // source or destination
        return QPainter::RasterOp_SourceOrDestination;
    case 0x660046: // source xor destination
        return QPainter::RasterOp_SourceXorDestination;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

void DrawBitmap(QPainter& painter, const BitmapOp& op) {
    const QImage image = DecodeBmp(op.Bmp);
    if (image.isNull()) {
        return;
    }
    const RectF& d = op.Destination;
    const RectF& s = op.Source;
    QRectF source(s.Left, s.Top, s.Right - s.Left, s.Bottom - s.Top);
    // An empty or inverted source rectangle means the whole image.
    if (source.width() <= 0 || source.height() <= 0) {
        source = image.rect();
    }
    // Negative extents mirror the picture.
    painter.translate(d.Left, d.Top);
    // Mirroring turns about the destination's first corner. With Left 100 and Right 40, the image
    // is drawn 60 wide, reaching left from x = 100.
    painter.scale(d.Right >= d.Left ? 1 : -1, d.Bottom >= d.Top ? 1 : -1);
    painter.setCompositionMode(CompositionOf(op.RasterOp));
    painter.drawImage(QRectF(0, 0, std::abs(d.Right - d.Left), std::abs(d.Bottom - d.Top)), image,
                      source);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

} // namespace

QImage PaintMetafile(const MetafileDrawing& drawing, QSize size) {
    // A picture without a positive size has nothing to draw into, so the result is a null image.
    if (drawing.Width <= 0 || drawing.Height <= 0) {
        return {};
    }
    const QSize picture(drawing.Width, drawing.Height);
    // An empty size, or one more than 64 times the picture on either side, falls back to the
    // picture's size; the result is then capped at 4096 per side. Example: a 100x50 picture asked
    // at 8000x200 stays 100x50, since 8000 > 6400. A 1000x1000 picture asked at 5000x3000 becomes
    // 4096x3000.
    if (size.isEmpty() || size.width() > picture.width() * 64 ||
        size.height() > picture.height() * 64) {
        size = picture;
    }
    size = size.boundedTo(QSize(4096, 4096));
    // The x and y factors are separate, so a capped size stretches the drawing unevenly rather
    // than keeping its aspect.
    const QTransform toSize = QTransform::fromScale(double(size.width()) / picture.width(),
                                                    double(size.height()) / picture.height());
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The image is null when its pixels could not be allocated, and then nothing is painted.
    if (image.isNull()) {
        return {};
    }
    image.fill(Qt::transparent);
    ClipSteps clipSteps;
    QPainterPath clipArea;
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    for (const DrawOp& op : drawing.Ops) {
        painter.save();
        if (op.Clip) {
            if (op.Clip != clipSteps) { // consecutive operations mostly share their clip
                clipSteps = op.Clip;
                clipArea = ClipArea(*op.Clip, QRect(QPoint(0, 0), picture));
            }
            // The clip area is in picture units, so only the output scale is current when it is
            // set. setClipPath maps the area through that scale, and the operation transform set
            // afterwards does not move it.
            painter.setTransform(toSize);
            painter.setClipPath(clipArea);
        }
        // The operation transform comes first, then the output scale: points go from operation
        // units to picture units to output pixels.
        painter.setTransform(ToQTransform(op.ToImage) * toSize);
        // Operations whose transform is not finite, or collapses to a line or a point, are
        // skipped; they are still wrapped in save and restore.
        if (Drawable(op.ToImage) && painter.transform().isInvertible()) {
            if (const auto* path = std::get_if<PathOp>(&op.Shape)) {
                DrawPath(painter, *path);
            } else if (const auto* text = std::get_if<TextOp>(&op.Shape)) {
                DrawText(painter, *text);
            } else if (const auto* bitmap = std::get_if<BitmapOp>(&op.Shape)) {
                DrawBitmap(painter, *bitmap);
            }
        }
        painter.restore();
    }
    return image;
}

QImage DecodeMetafile(std::span<const std::uint8_t> bytes, QSize size) {
    MetafileDrawing drawing;
    // Bytes that cannot be read give a null image, and nothing is painted.
    if (!ReadMetafile(bytes, drawing)) {
        return {};
    }
    return PaintMetafile(drawing, size);
}

} // namespace carvelle::ui
