#pragma once

#include "graphics/metafile_drawing.h"

#include <span>
#include <string>
#include <vector>

namespace carvelle {

// The drawing state a metafile's records change — mapping, pen, brush, font, colours, clip,
// current position, path bracket, saved states — turned into drawing operations. Both metafile
// readers drive it; the object tables stay with them because their rules differ.
class GdiCanvas {
public:
    // `deviceToImage` maps device units to picture pixels; fixed map modes use the device's
    // pixels per millimetre.
    GdiCanvas(MetafileDrawing& drawing, Transform deviceToImage, PointF pixelsPerMm);

    // False once the drawing outgrew its bounds; the reader then refuses the file.
    bool WithinBounds() const { return !overflow_; }

    // Mapping.
    void SetMapMode(int mode);
    void SetWindowOrg(PointF origin);
    void SetWindowExt(PointF extent);
    void SetViewportOrg(PointF origin);
    void SetViewportExt(PointF extent);
    void OffsetWindowOrg(PointF offset);
    void OffsetViewportOrg(PointF offset);
    void ScaleWindowExt(double xNum, double xDenom, double yNum, double yDenom);
    void ScaleViewportExt(double xNum, double xDenom, double yNum, double yDenom);
    void SetWorldTransform(const Transform& world);
    void ModifyWorldTransform(const Transform& change, int mode);

    // State.
    void SaveDc();
    void RestoreDc(int which);
    void SetPen(const MetaPen& pen) { dc_.Pen = pen; }
    void SetBrush(const MetaBrush& brush) { dc_.Brush = brush; }
    void SetFont(const MetaFont& font) { dc_.Font = font; }
    void SetTextColour(Colour colour) { dc_.TextColour = colour; }
    void SetBackgroundColour(Colour colour) { dc_.Background = colour; }
    void SetBackgroundMode(int mode) { dc_.Opaque = mode == 2; }
    void SetPolyFillMode(int mode) { dc_.Winding = mode == 2; }
    void SetTextAlign(int align) { dc_.TextAlign = align; }
    void SetArcDirection(int direction) { dc_.Clockwise = direction == 2; }
    const MetaFont& Font() const { return dc_.Font; }

    // Clipping. Region modes as records store them: 1 and, 2 or, 3 xor, 4 difference, 5 copy.
    void IntersectClip(const RectF& logical);
    void ExcludeClip(const RectF& logical);
    // A region of device rectangles; copying no rectangles resets the clip.
    void SelectClipRegion(const std::vector<RectF>& device, int mode);
    // The path bracket's figure becomes part of the clip.
    void SelectClipPath(int mode);

    // Lines and shapes, in logical units.
    void MoveTo(PointF p);
    void LineTo(PointF p);
    void Polyline(std::span<const PointF> points);
    void PolylineTo(std::span<const PointF> points);
    void PolyBezier(std::span<const PointF> points);
    void PolyBezierTo(std::span<const PointF> points);
    void Polygons(const std::vector<std::vector<PointF>>& polygons);
    void Polylines(const std::vector<std::vector<PointF>>& lines);
    void Rectangle(const RectF& box);
    void RoundRect(const RectF& box, double cornerWidth, double cornerHeight);
    void Ellipse(const RectF& box);
    enum class ArcKind { Open, Chord, Pie };
    void Arc(const RectF& box, PointF start, PointF end, ArcKind kind);
    void SetPixel(PointF p, Colour colour);

    // Path bracket.
    void BeginPath();
    void EndPath() { inBracket_ = false; }
    void CloseFigure();
    void AbortPath();
    void DrawPath(bool fill, bool stroke);

    // Text at a point: in the current font, colour and alignment. `opaqueBox` is filled with
    // the background colour first; `clipBox` limits the text.
    void Text(PointF origin, std::string text, std::vector<double> advances,
              const std::optional<RectF>& opaqueBox, const std::optional<RectF>& clipBox);

    void Bitmap(const RectF& destination, const RectF& source,
                std::shared_ptr<const std::vector<std::uint8_t>> bmp, std::uint32_t rasterOp);
    // A block transfer without a source: the brush, black or white over the rectangle.
    void PatternFill(const RectF& destination, std::uint32_t rasterOp);

private:
    struct DcState {
        int MapMode = 1;
        PointF WindowOrg;
        PointF WindowExt{1, 1};
        PointF ViewportOrg;
        PointF ViewportExt{1, 1};
        Transform World;
        MetaPen Pen;
        MetaBrush Brush;
        MetaFont Font;
        Colour TextColour = Colours::Black;
        Colour Background = Colours::White;
        bool Opaque = true;
        bool Winding = false;
        bool Clockwise = false;
        int TextAlign = 0;
        ClipSteps Clip;
        PointF Current;
    };

    Transform ToImage() const;
    void Emit(decltype(DrawOp::Shape) shape, const std::optional<RectF>& extraClip = {});
    void Clip(int mode, std::vector<PathElement> imageElements);
    std::vector<PathElement> RectangleElements(const RectF& box, const Transform& map) const;
    void Shape(std::vector<PathElement> elements, bool closed);
    void AddFigure(const std::vector<PathElement>& elements);
    std::vector<PathElement> ArcElements(const RectF& box, double from, double sweep,
                                         bool moveToStart) const;

    MetafileDrawing& drawing_;
    Transform deviceToImage_;
    PointF pixelsPerMm_;
    DcState dc_;
    std::vector<DcState> saved_;
    bool inBracket_ = false;
    std::vector<PathElement> path_;
    bool overflow_ = false;
};

} // namespace carvelle
