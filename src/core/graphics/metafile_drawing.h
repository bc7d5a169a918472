#pragma once

#include "common/values.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace carvelle {

// A metafile read into drawing operations: every operation carries the state it is drawn with,
// so a painter plays them in order without knowing the metafile formats.

struct PointF {
    double X = 0;
    double Y = 0;
    bool operator==(const PointF&) const = default;
};

struct RectF {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
    bool operator==(const RectF&) const = default;
};

// x' = M11 x + M21 y + Dx, y' = M12 x + M22 y + Dy (the layout of a metafile transform).
struct Transform {
    double M11 = 1;
    double M12 = 0;
    double M21 = 0;
    double M22 = 1;
    double Dx = 0;
    double Dy = 0;

    PointF Map(PointF p) const { return {M11 * p.X + M21 * p.Y + Dx, M12 * p.X + M22 * p.Y + Dy}; }
    // This transform followed by `next`.
    Transform Then(const Transform& next) const {
        return {next.M11 * M11 + next.M21 * M12,         next.M12 * M11 + next.M22 * M12,
                next.M11 * M21 + next.M21 * M22,         next.M12 * M21 + next.M22 * M22,
                next.M11 * Dx + next.M21 * Dy + next.Dx, next.M12 * Dx + next.M22 * Dy + next.Dy};
    }
    bool operator==(const Transform&) const = default;
};

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Null };
enum class LineCap { Round, Square, Flat };
enum class LineJoin { Round, Bevel, Miter };

struct MetaPen {
    PenStyle Style = PenStyle::Solid;
    double Width = 0; // logical units; 0 draws one pixel wide
    Colour Color = Colours::Black;
    LineCap Cap = LineCap::Round;
    LineJoin Join = LineJoin::Round;
};

enum class BrushStyle { Solid, Null, Hatched, Pattern };

struct MetaBrush {
    BrushStyle Style = BrushStyle::Solid;
    Colour Color = Colours::White;
    int Hatch =
        0; // 0 horizontal, 1 vertical, 2 forward diagonal, 3 backward, 4 cross, 5 diagonal cross
    std::shared_ptr<const std::vector<std::uint8_t>> Pattern; // a BMP file
};

struct MetaFont {
    std::string Face = "Arial";
    double Height = 0; // logical units; negative: character height, positive: cell height
    int Weight = 400;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    int Escapement = 0; // tenths of a degree, counter-clockwise
};

enum class PathCommand { MoveTo, LineTo, CubicTo, Close };

struct PathElement {
    PathCommand Command = PathCommand::MoveTo;
    PointF Point;    // the end point
    PointF Control1; // CubicTo only
    PointF Control2;
};

struct PathOp {
    std::vector<PathElement> Elements;
    bool Fill = false;
    bool Stroke = false;
    bool Winding = false; // fill rule: winding, or alternate
    MetaPen Pen;
    MetaBrush Brush;
    bool OpaqueBackground = false; // behind hatched brushes and styled pens
    Colour Background = Colours::White;
};

// Text alignment flags as metafiles store them.
namespace TextAlign {
inline constexpr int HorizontalMask = 6;
inline constexpr int Right = 2;
inline constexpr int Centre = 6;
inline constexpr int VerticalMask = 24;
inline constexpr int Bottom = 8;
inline constexpr int Baseline = 24;
} // namespace TextAlign

struct TextOp {
    PointF Origin;
    std::string Text;             // UTF-8
    std::vector<double> Advances; // per character, logical units; empty: the font's own
    MetaFont Font;
    Colour Color = Colours::Black;
    int Align = 0;
    bool OpaqueBackground = false;
    Colour Background = Colours::White;
};

struct BitmapOp {
    RectF Destination;                                    // logical units
    RectF Source;                                         // pixels of the bitmap, top-down
    std::shared_ptr<const std::vector<std::uint8_t>> Bmp; // a BMP file
    std::uint32_t RasterOp = 0xCC0020;                    // source copy
};

// One change of the clipping area, in picture pixels: the area so far is intersected with,
// reduced by or joined with the figure (its closed outlines taken together).
enum class ClipMode { Intersect, Exclude, Unite };

struct ClipStep {
    ClipMode Mode = ClipMode::Intersect;
    std::vector<PathElement> Elements;
};

// The steps from the whole picture to the clipping area; none: the whole picture.
using ClipSteps = std::shared_ptr<const std::vector<ClipStep>>;

struct DrawOp {
    Transform ToImage; // logical units to picture pixels
    ClipSteps Clip;
    std::variant<PathOp, TextOp, BitmapOp> Shape;
};

struct MetafileDrawing {
    int Width = 0; // picture size in pixels at 96 per inch
    int Height = 0;
    std::vector<DrawOp> Ops;
};

} // namespace carvelle
