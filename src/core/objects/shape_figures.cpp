/*
 * Turns a Shape object's figure number, client size, border width and parameter into drawing
 * primitives, and turns its FillStyle code into a fill description. Figures 0-25 become one filled
 * figure: a rectangle, rounded rectangle or ellipse in the inset drawing rectangle, or a polygon.
 * Figures 26-37 become a list of strokes drawn in order. All arithmetic runs in 64 bits, and every
 * resulting position passes through Coordinate, which clamps it to ±2^24. Sums and differences of
 * 32-bit inputs therefore cannot overflow, and the painter only ever sees bounded values.
 */
#include "shape_figures.h"

#include <algorithm>
#include <initializer_list>

namespace carvelle {

namespace {

// Stored sizes are not range-checked; positions stay well inside what a painter handles.
constexpr std::int64_t kCoordinateLimit = std::int64_t{1} << 24;

// For example, 2147483647 - (-2147483648) is 4294967295 in 64 bits and is clamped to 16777216.
std::int32_t Coordinate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp(value, -kCoordinateLimit, kCoordinateLimit));
}

PixelPoint At(std::int64_t x, std::int64_t y) {
    return {Coordinate(x), Coordinate(y)};
}

// The points are copied in the order given, and that order is the polygon's outline order.
ShapeFigure Polygon(std::initializer_list<PixelPoint> points) {
    ShapeFigure figure;
    figure.Type = ShapeFigure::Kind::Polygon;
    figure.Points = points;
    return figure;
}

// A width of 1 unless given; the ShapeStroke comment says widths 0 and 1 both paint one pixel.
ShapeStroke Line(PixelPoint from, PixelPoint to, Colour colour, std::int32_t width = 1) {
    return {ShapeStroke::Kind::Line, from, to, 0, colour, width};
}

ShapeStroke RoundBox(PixelPoint from, PixelPoint to, std::int32_t corner, Colour colour) {
    return {ShapeStroke::Kind::RoundBox, from, to, corner, colour, 1};
}

void Append(std::vector<ShapeStroke>& to, const std::vector<ShapeStroke>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

constexpr Colour kBorderLight = RgbColour(241, 239, 226);
constexpr Colour kBorderDark = RgbColour(113, 111, 100);
constexpr Colour kBorderMid = RgbColour(172, 168, 153);

} // namespace

// The border width is halved with integer division, and a negative result is raised to 0. For a
// 100x50 client with border 5, h is 2 and the rectangle is {2, 2, 98, 48}.
PixelRect ShapeDrawingRect(std::int32_t clientWidth, std::int32_t clientHeight,
                           std::int32_t borderWidth) {
    const std::int64_t h = std::max(0, borderWidth / 2);
    return {Coordinate(h), Coordinate(h), Coordinate(std::int64_t{clientWidth} - h),
            Coordinate(std::int64_t{clientHeight} - h)};
}

// Only the left, top, right and bottom edges come from the inset drawing rectangle. The middles,
// and the offsets made from parameter, are measured from the client size. As a result a wide
// border moves a polygon's edges but not its slanted corners.
std::optional<ShapeFigure> FilledShapeFigure(std::int32_t figure, const PixelRect& drawing,
                                             std::int32_t clientWidth, std::int32_t clientHeight,
                                             std::int32_t parameter) {
    const std::int64_t l = drawing.Left;
    const std::int64_t t = drawing.Top;
    const std::int64_t r = drawing.Right;
    const std::int64_t b = drawing.Bottom;
    const std::int64_t cw = clientWidth;
    const std::int64_t ch = clientHeight;
    const std::int64_t p = parameter;
    // Half the parameter, used by the figures that cut both ends of a side equally.
    const std::int64_t p2 = p / 2;
    const std::int64_t midX = cw / 2;
    const std::int64_t midY = ch / 2;
    switch (figure) {
    case 0:
    case 1:
    // The three box figures share the drawing rectangle. Only the rounded rectangle keeps a corner
    // size, and a negative parameter gives a corner of 0.
    case 2: {
        ShapeFigure shape;
        shape.Type = figure == 0   ? ShapeFigure::Kind::Rectangle
                     : figure == 1 ? ShapeFigure::Kind::RoundRect
                                   : ShapeFigure::Kind::Ellipse;
        shape.Rect = drawing;
        shape.Corner = figure == 1 ? Coordinate(std::max<std::int64_t>(0, p)) : 0;
        return shape;
    }
    case 3:
        // A diamond through the middles of the four sides.
        return Polygon({At(midX, t), At(l, midY), At(midX, b), At(r, midY)});
    case 4:
        // Cases 4-7 are triangles pointing up, down, left and right. Cases 8-11 are right
        // triangles, each with its right angle in a different corner.
        return Polygon({At(l, b), At(r, b), At(midX, t)});
    case 5:
        return Polygon({At(l, t), At(r, t), At(midX, b)});
    case 6:
        return Polygon({At(l, midY), At(r, b), At(r, t)});
    case 7:
        return Polygon({At(l, t), At(l, b), At(r, midY)});
    case 8:
        return Polygon({At(l, t), At(l, b), At(r, b)});
    case 9:
        return Polygon({At(l, t), At(l, b), At(r, t)});
    case 10:
        return Polygon({At(l, b), At(r, b), At(r, t)});
    case 11:
        return Polygon({At(l, t), At(r, b), At(r, t)});
    case 12:
        // The top side is cut in by half the parameter at each end. With a 100-wide client and
        // parameter 20, it runs from x 90 to x 10.
        return Polygon({At(l, b), At(r, b), At(cw - p2, t), At(p2, t)});
    case 13:
        // Cases 13 and 14 cut only the top's left or right end by the whole parameter. Cases 15-17
        // do the same to the bottom side, and cases 18-23 do it to the left and right sides,
        // measured against the client height.
        return Polygon({At(l, b), At(r, b), At(cw - p, t), At(l, t)});
    case 14:
        return Polygon({At(l, b), At(r, b), At(r, t), At(p, t)});
    case 15:
        return Polygon({At(l, t), At(p2, b), At(cw - p2, b), At(r, t)});
    case 16:
        return Polygon({At(l, t), At(l, b), At(cw - p, b), At(r, t)});
    case 17:
        return Polygon({At(l, t), At(p, b), At(r, b), At(r, t)});
    case 18:
        return Polygon({At(l, p2), At(l, ch - p2), At(r, b), At(r, t)});
    case 19:
        return Polygon({At(l, p), At(l, b), At(r, b), At(r, t)});
    case 20:
        return Polygon({At(l, t), At(l, ch - p), At(r, b), At(r, t)});
    case 21:
        return Polygon({At(l, t), At(l, b), At(r, ch - p2), At(r, p2)});
    case 22:
        return Polygon({At(l, t), At(l, b), At(r, b), At(r, p)});
    case 23:
        return Polygon({At(l, t), At(l, b), At(r, ch - p), At(r, t)});
    case 24:
        // A hexagon with points at the middles of the left and right sides, the top and bottom cut
        // in by half the parameter.
        return Polygon(
            {At(l, midY), At(p2, b), At(cw - p2, b), At(r, midY), At(cw - p2, t), At(p2, t)});
    case 25:
        // A hexagon with points at the middles of the top and bottom, the left and right sides
        // shortened by half the parameter at each end.
        return Polygon(
            {At(l, p2), At(l, ch - p2), At(midX, b), At(r, ch - p2), At(r, p2), At(midX, t)});
    default:
        return std::nullopt;
    }
}

std::vector<ShapeStroke> BoxStrokes(PixelPoint from, PixelPoint to, Colour topLeft,
                                    Colour bottomRight) {
    // The bottom and right lines own the corners they share with the top and left ones.
    return {Line(from, {to.X - 1, from.Y}, topLeft), Line(from, {from.X, to.Y - 1}, topLeft),
            Line({from.X, to.Y}, to, bottomRight), Line({to.X, from.Y}, to, bottomRight)};
}

std::vector<ShapeStroke> LineShapeStrokes(std::int32_t figure, std::int32_t clientWidth,
                                          std::int32_t clientHeight, std::int32_t parameter,
                                          std::int32_t borderWidth, Colour borderColour) {
    const std::int64_t cw = clientWidth;
    const std::int64_t ch = clientHeight;
    const Colour shadow = SystemColours::ButtonShadow;
    const Colour light = SystemColours::ButtonHighlight;
    const PixelPoint origin = At(0, 0);
    const PixelPoint one = At(1, 1);
    const PixelPoint last = At(cw - 1, ch - 1);
    const PixelPoint beforeLast = At(cw - 2, ch - 2);
    // Only the rounded-box figures 32 and 33 use this; a negative parameter gives square corners.
    const std::int32_t corner = Coordinate(std::max<std::int64_t>(0, parameter));
    std::vector<ShapeStroke> strokes;
    switch (figure) {
    case 26:
    case 27: {
        const Colour inner = figure == 26 ? light : shadow;
        const Colour outer = figure == 26 ? shadow : light;
        // Two one-pixel boxes offset by one pixel, each in a single colour. The one-pixel-in box
        // is drawn first and the outer box over it. Figures 26 and 27 swap the two colours.
        strokes = BoxStrokes(one, last, inner, inner);
        Append(strokes, BoxStrokes(origin, beforeLast, outer, outer));
        break;
    }
    case 28:
        // Two nested two-tone frames in fixed colours; figure 29 swaps every pair that figure 28
        // uses.
        strokes = BoxStrokes(origin, last, kBorderMid, Colours::White);
        Append(strokes, BoxStrokes(one, beforeLast, kBorderDark, kBorderLight));
        break;
    case 29:
        strokes = BoxStrokes(origin, last, Colours::White, kBorderMid);
        Append(strokes, BoxStrokes(one, beforeLast, kBorderLight, kBorderDark));
        break;
    case 30:
        strokes = BoxStrokes(origin, last, shadow, light);
        break;
    case 31:
        strokes = BoxStrokes(origin, last, light, shadow);
        break;
    case 32:
    case 33:
        // Two rounded boxes offset by one pixel, drawn in this order, with figure 33 swapping the
        // colours of figure 32.
        strokes = {RoundBox(origin, beforeLast, corner, figure == 32 ? shadow : light),
                   RoundBox(one, last, corner, figure == 32 ? light : shadow)};
        break;
    case 34:
        // Figures 34-37 are single lines in the border colour and width: across the middle, down
        // the middle, and the two diagonals. Unlike the boxes, these lines run to cw and ch
        // themselves, not to cw - 1 and ch - 1.
        strokes = {Line(At(0, ch / 2), At(cw, ch / 2), borderColour, borderWidth)};
        break;
    case 35:
        strokes = {Line(At(cw / 2, 0), At(cw / 2, ch), borderColour, borderWidth)};
        break;
    case 36:
        strokes = {Line(origin, At(cw, ch), borderColour, borderWidth)};
        break;
    case 37:
        strokes = {Line(At(cw, 0), At(0, ch), borderColour, borderWidth)};
        break;
    default:
        // An unknown figure leaves the vector empty.
        break;
    }
    return strokes;
}

// Codes below 0, codes 9-1000 and 1001-only rules are decided by the order of these tests. Codes
// 9-1000 and negative codes keep Kind::None. The hatch range is tested before the "above 1000"
// test; otherwise 1002-1007 would become Clear.
ShapeFill ShapeFillOf(std::int32_t fillStyle) {
    ShapeFill fill;
    if (fillStyle == 0) {
        fill.Type = ShapeFill::Kind::Solid;
    } else if (fillStyle >= 1 && fillStyle <= 8) {
        fill.Type = ShapeFill::Kind::Gradient;
        fill.GradientType = fillStyle;
    } else if (fillStyle >= 1002 && fillStyle <= 1007) {
        fill.Type = ShapeFill::Kind::Hatch;
        // The offset from 1002 picks the enumerator in declaration order, so 1004 gives index 2,
        // ForwardDiagonal.
        fill.Pattern = static_cast<ShapeFill::Hatch>(fillStyle - 1002);
    } else if (fillStyle > 1000) {
        fill.Type = ShapeFill::Kind::Clear;
    }
    return fill;
}

} // namespace carvelle
