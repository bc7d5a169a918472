#include "shape_painter.h"

#include "objects/shape_figures.h"
#include "ui/common/gradient_painter.h"
#include "ui/common/model_conversion.h"
#include "ui/common/stroke_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace carvelle::ui {

namespace {

// An outline drawn one pixel wide lies on the last pixels inside (Right, Bottom), so a
// rectangle's outline path ends one pixel before them. The area a figure covers, used as
// the clip of a gradient, reaches (Right, Bottom) itself.
enum class PathUse { Outline, Area };

QPainterPath FigurePath(const ShapeFigure& figure, PathUse use) {
    QPainterPath path;
    const PixelRect& r = figure.Rect;
    const int inset = use == PathUse::Outline ? 1 : 0;
    const QRectF rect(r.Left, r.Top, r.Right - r.Left - inset, r.Bottom - r.Top - inset);
    switch (figure.Type) {
    case ShapeFigure::Kind::Rectangle:
        path.addRect(rect);
        break;
    case ShapeFigure::Kind::RoundRect:
        path.addRoundedRect(rect, figure.Corner / 2.0, figure.Corner / 2.0);
        break;
    case ShapeFigure::Kind::Ellipse:
        path.addEllipse(rect);
        break;
    case ShapeFigure::Kind::Polygon: {
        QPolygonF polygon;
        for (const PixelPoint& point : figure.Points) {
            polygon << QPointF(point.X, point.Y);
        }
        path.addPolygon(polygon);
        path.closeSubpath();
        break;
    }
    }
    return path;
}

Qt::BrushStyle HatchStyle(ShapeFill::Hatch hatch) {
    switch (hatch) {
    case ShapeFill::Hatch::Horizontal:
        return Qt::HorPattern;
    case ShapeFill::Hatch::Vertical:
        return Qt::VerPattern;
    case ShapeFill::Hatch::ForwardDiagonal:
        return Qt::FDiagPattern;
    case ShapeFill::Hatch::BackwardDiagonal:
        return Qt::BDiagPattern;
    case ShapeFill::Hatch::Cross:
        return Qt::CrossPattern;
    case ShapeFill::Hatch::DiagonalCross:
        return Qt::DiagCrossPattern;
    }
    return Qt::NoBrush;
}

QBrush FillBrush(const ShapeFill& fill, const QColor& colour) {
    switch (fill.Type) {
    case ShapeFill::Kind::Solid:
        return QBrush(colour);
    case ShapeFill::Kind::Hatch:
        return QBrush(colour, HatchStyle(fill.Pattern));
    default:
        return Qt::NoBrush;
    }
}

QPen OutlinePen(const kinds::Shape& shape) {
    if (shape.BorderWidth <= 0) {
        return Qt::NoPen;
    }
    return QPen(ToQColor(shape.BorderColor), shape.BorderWidth, Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin);
}

// Figures 0-25: a fill (or gradient) and the outline pen.
void PaintFilledFigure(QPainter& painter, const kinds::Shape& shape, std::int32_t width,
                       std::int32_t height) {
    const ShapeFill fill = ShapeFillOf(shape.FillStyle);
    const PixelRect drawing = ShapeDrawingRect(width, height, shape.BorderWidth);
    const auto figure = FilledShapeFigure(shape.Figure, drawing, width, height, shape.Parameter);
    if (!figure || fill.Type == ShapeFill::Kind::None) {
        return;
    }
    if (fill.Type != ShapeFill::Kind::Gradient) {
        painter.setBrush(FillBrush(fill, ToQColor(shape.FillColor)));
        painter.setPen(OutlinePen(shape));
        painter.drawPath(FigurePath(*figure, PathUse::Outline));
        return;
    }
    // The gradient covers the whole client area, shown through the figure drawn over it.
    const auto area =
        FilledShapeFigure(shape.Figure, {0, 0, width, height}, width, height, shape.Parameter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(GradientBrush(painter, fill.GradientType, ToQColor(shape.FillColor),
                                   QRect(0, 0, width, height), ToQColor(shape.GradientColor)));
    painter.drawPath(FigurePath(*area, PathUse::Area));
    if (shape.BorderWidth > 0) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(OutlinePen(shape));
        painter.drawPath(FigurePath(*figure, PathUse::Outline));
    }
}

} // namespace

void PaintShape(QPainter& painter, const kinds::Shape& shape, QSize client) {
    const std::int32_t width = client.width();
    const std::int32_t height = client.height();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Hatches line up with the client area, whatever the painter's origin; outlines on the
    // figure's far edges (a polygon's Right and Bottom) fall outside it, as on a control.
    painter.setBrushOrigin(0, 0);
    painter.setClipRect(QRect(0, 0, width, height), Qt::IntersectClip);
    if (shape.Figure >= kFirstLineFigure) {
        DrawStrokes(painter, LineShapeStrokes(shape.Figure, width, height, shape.Parameter,
                                              shape.BorderWidth, shape.BorderColor));
    } else {
        PaintFilledFigure(painter, shape, width, height);
    }
    painter.restore();
}

} // namespace carvelle::ui
