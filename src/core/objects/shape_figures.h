#pragma once

#include "common/pixel_rect.h"
#include "common/values.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace carvelle {

// The 38 figures of a Shape object. 0-25 are filled and outlined figures; 26-37 are drawn
// with lines only.
inline constexpr std::int32_t kShapeFigureCount = 38;
inline constexpr std::int32_t kFirstLineFigure = 26;

// A filled figure: a rectangle, rounded rectangle or ellipse in `Rect` (Right and Bottom just
// outside it, as the outline is drawn), or a polygon through `Points`.
struct ShapeFigure {
    enum class Kind { Rectangle, RoundRect, Ellipse, Polygon };
    Kind Type = Kind::Rectangle;
    PixelRect Rect;
    std::int32_t Corner = 0; // width and height of a rounded rectangle's corner ellipse
    std::vector<PixelPoint> Points;
    bool operator==(const ShapeFigure&) const = default;
};

// The rectangle a filled figure is drawn in: the client area inset by half the border width,
// so that a wide outline stays inside.
PixelRect ShapeDrawingRect(std::int32_t clientWidth, std::int32_t clientHeight,
                           std::int32_t borderWidth);

// Figures 0-25 in `drawing`; the polygons also take positions from the client size and
// `parameter`. Nothing for other figure numbers.
std::optional<ShapeFigure> FilledShapeFigure(std::int32_t figure, const PixelRect& drawing,
                                             std::int32_t clientWidth, std::int32_t clientHeight,
                                             std::int32_t parameter);

// One line of a line figure. Lines and rounded boxes include both end points; `Width` 0 or 1
// is a one-pixel line.
struct ShapeStroke {
    enum class Kind { Line, RoundBox };
    Kind Type = Kind::Line;
    PixelPoint From;
    PixelPoint To;
    std::int32_t Corner = 0;
    Colour Color = Colours::Black;
    std::int32_t Width = 1;
    bool operator==(const ShapeStroke&) const = default;
};

namespace SystemColours {
inline constexpr Colour ButtonShadow = 0xFF000010;
inline constexpr Colour ButtonHighlight = 0xFF000014;
} // namespace SystemColours

// A one-pixel box from `from` to `to` (both inside it): top and left in `topLeft`, bottom and
// right in `bottomRight`. Also the frame of flat and normal image buttons.
std::vector<ShapeStroke> BoxStrokes(PixelPoint from, PixelPoint to, Colour topLeft,
                                    Colour bottomRight);

// Figures 26-37 in a client area of the given size, in drawing order. Nothing for other
// figure numbers.
std::vector<ShapeStroke> LineShapeStrokes(std::int32_t figure, std::int32_t clientWidth,
                                          std::int32_t clientHeight, std::int32_t parameter,
                                          std::int32_t borderWidth, Colour borderColour);

// How a filled figure's inside is painted, from the stored FillStyle.
struct ShapeFill {
    enum class Kind { None, Solid, Clear, Hatch, Gradient };
    enum class Hatch {
        Horizontal,
        Vertical,
        ForwardDiagonal,
        BackwardDiagonal,
        Cross,
        DiagonalCross
    };
    Kind Type = Kind::None;
    Hatch Pattern = Hatch::Horizontal;
    std::int32_t GradientType = 0; // for Kind::Gradient, the gradient fill type 1-8
    bool operator==(const ShapeFill&) const = default;
};

// 0 solid, 1-8 gradients, 1001 clear, 1002-1007 hatches. Codes above 1007 draw only the
// outline; the other codes draw nothing.
ShapeFill ShapeFillOf(std::int32_t fillStyle);

} // namespace carvelle
