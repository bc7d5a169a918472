/*
 * Records a metafile's drawing calls as resolution-independent operations appended to a
 * MetafileDrawing, tracking GDI-style device-context state (mapping modes, window/viewport, world
 * transform, pen, brush, clip, current position, path bracket) in dc_. Shape calls build
 * PathElement lists in logical coordinates, and Emit stamps each one with the transform and clip
 * in force at that moment, so later state changes never alter ops already recorded. Between
 * BeginPath and DrawPath or SelectClipPath, shapes accumulate in path_ instead of being emitted.
 * SaveDc/RestoreDc snapshot the whole state, and clips are shared, copy-on-write vectors of steps,
 * so snapshots and recorded ops stay valid. Fixed caps on ops, saves and clip size bound memory.
 */
#include "gdi_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace carvelle {

namespace {

// Far more than any real picture holds; a hostile file stops here instead of exhausting memory.
constexpr std::size_t kMaxOps = 100000;
// Caps on SaveDc depth and on clip growth: at most this many steps, and this many path elements
// summed over all steps.
constexpr std::size_t kMaxSavedStates = 1024;
constexpr std::size_t kMaxClipSteps = 64;
constexpr std::size_t kMaxClipElements = 100000;

// Largest sweep one cubic Bezier approximates in ArcElements; also each RoundRect corner's sweep.
constexpr double kQuarterTurn = std::numbers::pi / 2;

// A world transform with any NaN or infinite entry would poison every later op, so
// SetWorldTransform rejects it.
bool Finite(const Transform& t) {
    return std::isfinite(t.M11) && std::isfinite(t.M12) && std::isfinite(t.M21) &&
           std::isfinite(t.M22) && std::isfinite(t.Dx) && std::isfinite(t.Dy);
}

// Reorders edges so Left <= Right and Top <= Bottom, whichever corners the input named.
RectF Normalised(const RectF& r) {
    return {std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
            std::max(r.Top, r.Bottom)};
}

// Move, Line and Close leave both control points default; only CubicTo uses them.
PathElement Move(PointF p) {
    return {PathCommand::MoveTo, p, {}, {}};
}

PathElement Line(PointF p) {
    return {PathCommand::LineTo, p, {}, {}};
}

PathElement Close() {
    return {PathCommand::Close, {}, {}, {}};
}

// Millimetres per logical unit of the fixed map modes 2-6.
double MillimetresPerUnit(int mapMode) {
    // Any other mode returns 0, which ToImage takes as "not a fixed metric mode" and leaves the
    // scale at 1.
    switch (mapMode) {
    case 2:
        return 0.1;
    case 3:
        return 0.01;
    case 4:
        return 0.254;
    case 5:
        return 0.0254;
    case 6:
        return 25.4 / 1440;
    default:
        return 0;
    }
}

} // namespace

// deviceToImage maps device units to the output image; pixelsPerMm converts the metric map modes
// into device units.
GdiCanvas::GdiCanvas(MetafileDrawing& drawing, Transform deviceToImage, PointF pixelsPerMm)
    : drawing_(drawing), deviceToImage_(deviceToImage), pixelsPerMm_(pixelsPerMm) {}

// Composes logical-to-image: world transform first, then the window-to-viewport page mapping, then
// device-to-image.
Transform GdiCanvas::ToImage() const {
    double sx = 1;
    double sy = 1;
    // Modes 7 and 8 scale by viewport/window extents; e.g. window 100x100, viewport 400x-200 gives
    // sx 4, sy -2, and isotropic mode 7 narrows both to magnitude 2, giving 2 and -2.
    if (dc_.MapMode == 7 || dc_.MapMode == 8) {
        sx = dc_.WindowExt.X != 0 ? dc_.ViewportExt.X / dc_.WindowExt.X : 1;
        sy = dc_.WindowExt.Y != 0 ? dc_.ViewportExt.Y / dc_.WindowExt.Y : 1;
        if (dc_.MapMode == 7) { // isotropic: one scale, signs kept
            const double scale = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(scale, sx);
            sy = std::copysign(scale, sy);
        }
    } else if (const double unit = MillimetresPerUnit(dc_.MapMode); unit > 0) {
        // Metric modes: with 0.1 mm per unit and 4 px per mm, sx = 0.4 and sy = -0.4; the negation
        // makes logical y grow upwards.
        sx = pixelsPerMm_.X * unit;
        sy = -pixelsPerMm_.Y * unit;
    }
    // The offsets make WindowOrg land exactly on ViewportOrg after scaling.
    const Transform page{sx,
                         0,
                         0,
                         sy,
                         dc_.ViewportOrg.X - dc_.WindowOrg.X * sx,
                         dc_.ViewportOrg.Y - dc_.WindowOrg.Y * sy};
    return dc_.World.Then(page).Then(deviceToImage_);
}

void GdiCanvas::SetMapMode(int mode) {
    // Out-of-range modes are ignored, keeping the previous mode.
    if (mode >= 1 && mode <= 8) {
        dc_.MapMode = mode;
    }
}

void GdiCanvas::SetWindowOrg(PointF origin) {
    dc_.WindowOrg = origin;
}

void GdiCanvas::SetWindowExt(PointF extent) {
    // Zero extents are rejected so ToImage's division never sees a zero it must guard; NaN extents
    // pass this test.
    if (extent.X != 0 && extent.Y != 0) {
        dc_.WindowExt = extent;
    }
}

void GdiCanvas::SetViewportOrg(PointF origin) {
    dc_.ViewportOrg = origin;
}

void GdiCanvas::SetViewportExt(PointF extent) {
    if (extent.X != 0 && extent.Y != 0) {
        dc_.ViewportExt = extent;
    }
}

void GdiCanvas::OffsetWindowOrg(PointF offset) {
    dc_.WindowOrg = {dc_.WindowOrg.X + offset.X, dc_.WindowOrg.Y + offset.Y};
}

void GdiCanvas::OffsetViewportOrg(PointF offset) {
    dc_.ViewportOrg = {dc_.ViewportOrg.X + offset.X, dc_.ViewportOrg.Y + offset.Y};
}

// A zero denominator leaves the extent untouched; a zero result is then rejected by SetWindowExt.
void GdiCanvas::ScaleWindowExt(double xNum, double xDenom, double yNum, double yDenom) {
    if (xDenom != 0 && yDenom != 0) {
        SetWindowExt({dc_.WindowExt.X * xNum / xDenom, dc_.WindowExt.Y * yNum / yDenom});
    }
}

void GdiCanvas::ScaleViewportExt(double xNum, double xDenom, double yNum, double yDenom) {
    if (xDenom != 0 && yDenom != 0) {
        SetViewportExt({dc_.ViewportExt.X * xNum / xDenom, dc_.ViewportExt.Y * yNum / yDenom});
    }
}

void GdiCanvas::SetWorldTransform(const Transform& world) {
    if (Finite(world)) {
        dc_.World = world;
    }
}

// Every branch except identity goes through SetWorldTransform, so a non-finite product leaves
// World unchanged.
void GdiCanvas::ModifyWorldTransform(const Transform& change, int mode) {
    switch (mode) {
    case 1: // identity
        dc_.World = {};
        break;
    case 2: // the change applies first
        SetWorldTransform(change.Then(dc_.World));
        break;
    // The change applies after the existing world transform.
    case 3:
        SetWorldTransform(dc_.World.Then(change));
        break;
    // Replaces the world transform outright.
    case 4:
        SetWorldTransform(change);
        break;
    default:
        break;
    }
}

void GdiCanvas::SaveDc() {
    // Past the cap further saves are silently dropped, so a later relative restore reaches an
    // earlier state.
    if (saved_.size() < kMaxSavedStates) {
        saved_.push_back(dc_);
    }
}

// With three saves, which -1 restores saved_[2] and which 2 restores saved_[1]; the restored state
// and every later one are discarded. Zero or out-of-range values do nothing.
void GdiCanvas::RestoreDc(int which) {
    // Negative: that many saves back; positive: the n-th saved state.
    std::size_t index = 0;
    if (which < 0) {
        const auto back = static_cast<std::size_t>(-static_cast<long long>(which));
        if (back > saved_.size()) {
            return;
        }
        index = saved_.size() - back;
    } else if (which > 0 && static_cast<std::size_t>(which) <= saved_.size()) {
        index = static_cast<std::size_t>(which) - 1;
    } else {
        return;
    }
    dc_ = saved_[index];
    saved_.resize(index);
}

// Outline of a box as one closed figure, each corner mapped through map into image space.
std::vector<PathElement> GdiCanvas::RectangleElements(const RectF& box,
                                                      const Transform& map) const {
    return {Move(map.Map({box.Left, box.Top})), Line(map.Map({box.Right, box.Top})),
            Line(map.Map({box.Right, box.Bottom})), Line(map.Map({box.Left, box.Bottom})), Close()};
}

// Copy mode clears the clip first and then intersects, which replaces the clip with the new
// figure; copy with no elements therefore leaves no clip at all.
void GdiCanvas::Clip(int mode, std::vector<PathElement> imageElements) {
    constexpr int kAnd = 1, kOr = 2, kDifference = 4, kCopy = 5;
    if (mode == kCopy) {
        dc_.Clip.reset();
    }
    const ClipMode step = mode == kOr           ? ClipMode::Unite
                          : mode == kDifference ? ClipMode::Exclude
                                                : ClipMode::Intersect;
    if ((mode != kAnd && mode != kOr && mode != kDifference && mode != kCopy) ||
        imageElements.empty()) {
        return; // xor is left out
    }
    // Copies the step list rather than appending in place, because saved states and recorded ops
    // may hold the same vector.
    auto steps = dc_.Clip ? std::make_shared<std::vector<ClipStep>>(*dc_.Clip)
                          : std::make_shared<std::vector<ClipStep>>();
    std::size_t elements = imageElements.size();
    for (const ClipStep& existing : *steps) {
        elements += existing.Elements.size();
    }
    // Clips pile up only so far; past that a drawing shows more than it should, not less.
    if (steps->size() >= kMaxClipSteps || elements > kMaxClipElements) {
        return;
    }
    steps->push_back({step, std::move(imageElements)});
    dc_.Clip = std::move(steps);
}

// Logical rectangles go through the full logical-to-image transform.
void GdiCanvas::IntersectClip(const RectF& logical) {
    Clip(1, RectangleElements(logical, ToImage()));
}

void GdiCanvas::ExcludeClip(const RectF& logical) {
    Clip(4, RectangleElements(logical, ToImage()));
}

// Region rectangles are already in device units, so only deviceToImage_ applies; all boxes join
// one element list, so they clip as one multi-figure path.
void GdiCanvas::SelectClipRegion(const std::vector<RectF>& device, int mode) {
    std::vector<PathElement> elements;
    for (const RectF& box : device) {
        const auto outline = RectangleElements(Normalised(box), deviceToImage_);
        elements.insert(elements.end(), outline.begin(), outline.end());
    }
    if (elements.empty() && mode == 5) {
        dc_.Clip.reset();
        return;
    }
    Clip(mode, std::move(elements));
}

// Consumes and ends the path bracket; the path is in logical units and is mapped with the current
// transform before becoming a clip step.
void GdiCanvas::SelectClipPath(int mode) {
    std::vector<PathElement> elements = std::move(path_);
    path_.clear();
    inBracket_ = false;
    const Transform map = ToImage();
    for (PathElement& e : elements) {
        e.Point = map.Map(e.Point);
        e.Control1 = map.Map(e.Control1);
        e.Control2 = map.Map(e.Control2);
    }
    Clip(mode, std::move(elements));
}

// Once the op cap is reached, further draws are dropped and overflow_ records that it happened.
void GdiCanvas::Emit(decltype(DrawOp::Shape) shape, const std::optional<RectF>& extraClip) {
    if (drawing_.Ops.size() >= kMaxOps) {
        overflow_ = true;
        return;
    }
    ClipSteps clip = dc_.Clip;
    // extraClip is a logical rectangle added as one more intersect step on a private copy of the
    // clip, leaving dc_.Clip untouched.
    if (extraClip) {
        auto steps = clip ? std::make_shared<std::vector<ClipStep>>(*clip)
                          : std::make_shared<std::vector<ClipStep>>();
        steps->push_back({ClipMode::Intersect, RectangleElements(*extraClip, ToImage())});
        clip = std::move(steps);
    }
    // The transform is captured now, so later mapping changes leave this op as drawn.
    drawing_.Ops.push_back({ToImage(), std::move(clip), std::move(shape)});
}

void GdiCanvas::AddFigure(const std::vector<PathElement>& elements) {
    // The open path may hold at most eight times the op cap in elements; past that, appends are
    // dropped and overflow_ is set.
    if (path_.size() + elements.size() > kMaxOps * 8) {
        overflow_ = true;
        return;
    }
    path_.insert(path_.end(), elements.begin(), elements.end());
}

// Inside a bracket the figure joins path_ instead of drawing; otherwise closed shapes fill with a
// non-null brush, and anything stroked with a non-null pen is emitted with the current style
// state.
void GdiCanvas::Shape(std::vector<PathElement> elements, bool closed) {
    if (elements.empty()) {
        return;
    }
    if (inBracket_) {
        AddFigure(elements);
        return;
    }
    PathOp op;
    op.Elements = std::move(elements);
    op.Fill = closed && dc_.Brush.Style != BrushStyle::Null;
    op.Stroke = dc_.Pen.Style != PenStyle::Null;
    op.Winding = dc_.Winding;
    op.Pen = dc_.Pen;
    op.Brush = dc_.Brush;
    op.OpaqueBackground = dc_.Opaque;
    op.Background = dc_.Background;
    if (op.Fill || op.Stroke) {
        Emit(std::move(op));
    }
}

// Inside a bracket this also starts a new figure in path_.
void GdiCanvas::MoveTo(PointF p) {
    dc_.Current = p;
    if (inBracket_) {
        AddFigure({Move(p)});
    }
}

void GdiCanvas::LineTo(PointF p) {
    PolylineTo(std::span(&p, 1));
}

void GdiCanvas::Polyline(std::span<const PointF> points) {
    if (points.size() < 2) {
        return;
    }
    std::vector<PathElement> elements{Move(points[0])};
    for (std::size_t i = 1; i < points.size(); ++i) {
        elements.push_back(Line(points[i]));
    }
    Shape(std::move(elements), false);
}

// Starts a new subpath at the current position unless a bracket holds an open figure, which the
// lines then continue.
void GdiCanvas::PolylineTo(std::span<const PointF> points) {
    if (points.empty()) {
        return;
    }
    std::vector<PathElement> elements;
    if (!inBracket_ || path_.empty() || path_.back().Command == PathCommand::Close) {
        elements.push_back(Move(dc_.Current));
    }
    for (const PointF& p : points) {
        elements.push_back(Line(p));
    }
    dc_.Current = points.back();
    Shape(std::move(elements), false);
}

// Takes a start point followed by groups of control 1, control 2, end; seven points make two
// curves, and leftover points short of a full group are ignored.
void GdiCanvas::PolyBezier(std::span<const PointF> points) {
    if (points.size() < 4) {
        return;
    }
    dc_.Current = points[0];
    const bool bracket = inBracket_;
    // In a bracket the curves always open a fresh figure at points[0], never continuing the
    // previous one.
    if (bracket) {
        AddFigure({Move(points[0])});
    }
    std::vector<PathElement> elements;
    if (!bracket) {
        elements.push_back(Move(points[0]));
    }
    for (std::size_t i = 1; i + 2 < points.size(); i += 3) {
        elements.push_back({PathCommand::CubicTo, points[i + 2], points[i], points[i + 1]});
    }
    if (bracket) {
        AddFigure(elements);
    } else {
        Shape(std::move(elements), false);
    }
}

// Groups of three from index 0, each ending at its third point, which becomes the current
// position.
void GdiCanvas::PolyBezierTo(std::span<const PointF> points) {
    std::vector<PathElement> elements;
    if (!inBracket_ || path_.empty() || path_.back().Command == PathCommand::Close) {
        elements.push_back(Move(dc_.Current));
    }
    for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
        elements.push_back({PathCommand::CubicTo, points[i + 2], points[i], points[i + 1]});
        dc_.Current = points[i + 2];
    }
    // Outside a bracket a lone leading Move means no curve was built, so nothing is drawn.
    if (elements.size() > 1 || inBracket_) {
        Shape(std::move(elements), false);
    }
}

// All polygons go into one shape, so the winding rule decides how overlapping ones fill; polygons
// under two points are skipped.
void GdiCanvas::Polygons(const std::vector<std::vector<PointF>>& polygons) {
    std::vector<PathElement> elements;
    for (const auto& polygon : polygons) {
        if (polygon.size() < 2) {
            continue;
        }
        elements.push_back(Move(polygon[0]));
        for (std::size_t i = 1; i < polygon.size(); ++i) {
            elements.push_back(Line(polygon[i]));
        }
        elements.push_back(Close());
    }
    Shape(std::move(elements), true);
}

// Unlike Polygons, each line is a separate shape and op.
void GdiCanvas::Polylines(const std::vector<std::vector<PointF>>& lines) {
    for (const auto& line : lines) {
        Polyline(line);
    }
}

void GdiCanvas::Rectangle(const RectF& box) {
    Shape({Move({box.Left, box.Top}), Line({box.Right, box.Top}), Line({box.Right, box.Bottom}),
           Line({box.Left, box.Bottom}), Close()},
          true);
}

// Splits the sweep into one to four equal cubic Beziers; a full turn gives four quarter segments
// with k = 4/3 * tan(pi/8), about 0.5523. Without moveToStart the arc begins with a Line, joining
// it to the preceding figure.
std::vector<PathElement> GdiCanvas::ArcElements(const RectF& box, double from, double sweep,
                                                bool moveToStart) const {
    const double cx = (box.Left + box.Right) / 2;
    const double cy = (box.Top + box.Bottom) / 2;
    const double rx = std::abs(box.Right - box.Left) / 2;
    const double ry = std::abs(box.Bottom - box.Top) / 2;
    // Angles run counter-clockwise on the screen, where y grows downwards.
    const auto at = [&](double t) { return PointF{cx + rx * std::cos(t), cy - ry * std::sin(t)}; };
    // Derivative of at with respect to t; control points sit k of this tangent away from each
    // segment's end.
    const auto tangent = [&](double t) { return PointF{-rx * std::sin(t), -ry * std::cos(t)}; };
    // Sweeps beyond a full turn still use four segments, each covering more than a quarter.
    const int segments =
        std::clamp(static_cast<int>(std::ceil(std::abs(sweep) / kQuarterTurn)), 1, 4);
    const double step = sweep / segments;
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    std::vector<PathElement> elements;
    elements.push_back(moveToStart ? Move(at(from)) : Line(at(from)));
    for (int i = 0; i < segments; ++i) {
        const double t0 = from + step * i;
        const double t1 = t0 + step;
        const PointF p0 = at(t0);
        const PointF p3 = at(t1);
        const PointF d0 = tangent(t0);
        const PointF d1 = tangent(t1);
        elements.push_back({PathCommand::CubicTo,
                            p3,
                            {p0.X + k * d0.X, p0.Y + k * d0.Y},
                            {p3.X - k * d1.X, p3.Y - k * d1.Y}});
    }
    return elements;
}

void GdiCanvas::Ellipse(const RectF& box) {
    auto elements = ArcElements(box, 0, 2 * std::numbers::pi, true);
    elements.push_back(Close());
    Shape(std::move(elements), true);
}

// Corner sizes are full ellipse diameters, clamped to the box; a zero size falls back to a plain
// rectangle.
void GdiCanvas::RoundRect(const RectF& box, double cornerWidth, double cornerHeight) {
    const RectF r = Normalised(box);
    const double w = std::min(std::abs(cornerWidth), r.Right - r.Left);
    const double h = std::min(std::abs(cornerHeight), r.Bottom - r.Top);
    if (w <= 0 || h <= 0) {
        Rectangle(r);
        return;
    }
    // Each corner arc starts with a Line, which draws the straight edge before it; for box
    // 0,0,100,50 with 20x10 corners, the first arc starts at (90,0) after the top edge from
    // (10,0).
    std::vector<PathElement> elements{Move({r.Left + w / 2, r.Top})};
    const auto corner = [&](const RectF& cornerBox, double from) {
        auto arc = ArcElements(cornerBox, from, -kQuarterTurn, false);
        elements.insert(elements.end(), arc.begin(), arc.end());
    };
    corner({r.Right - w, r.Top, r.Right, r.Top + h}, kQuarterTurn);
    corner({r.Right - w, r.Bottom - h, r.Right, r.Bottom}, 0);
    corner({r.Left, r.Bottom - h, r.Left + w, r.Bottom}, -kQuarterTurn);
    corner({r.Left, r.Top, r.Left + w, r.Top + h}, std::numbers::pi);
    elements.push_back(Close());
    Shape(std::move(elements), true);
}

// Start and end points only give directions: their angles are taken on the ellipse scaled to a
// unit circle.
void GdiCanvas::Arc(const RectF& box, PointF start, PointF end, ArcKind kind) {
    const double cx = (box.Left + box.Right) / 2;
    const double cy = (box.Top + box.Bottom) / 2;
    const double rx = std::abs(box.Right - box.Left) / 2;
    const double ry = std::abs(box.Bottom - box.Top) / 2;
    if (rx <= 0 || ry <= 0) {
        return;
    }
    const double from = std::atan2((cy - start.Y) / ry, (start.X - cx) / rx);
    const double to = std::atan2((cy - end.Y) / ry, (end.X - cx) / rx);
    double sweep = to - from;
    // Clockwise sweeps land in [-2pi, 0) and the others in (0, 2pi], so equal start and end angles
    // draw a full ellipse.
    if (dc_.Clockwise) {
        if (sweep >= 0) {
            sweep -= 2 * std::numbers::pi;
        }
    } else if (sweep <= 0) {
        sweep += 2 * std::numbers::pi;
    }
    auto elements = ArcElements(box, from, sweep, kind != ArcKind::Pie);
    // A pie begins at the centre and its arc's leading Line forms one radius; Close forms the
    // other. A chord's Close draws the chord.
    if (kind == ArcKind::Pie) {
        elements.insert(elements.begin(), Move({cx, cy}));
    }
    if (kind != ArcKind::Open) {
        elements.push_back(Close());
    }
    Shape(std::move(elements), kind != ArcKind::Open);
}

// Bypasses Shape: a one-unit logical square filled with colour, unstroked, and emitted even inside
// a path bracket.
void GdiCanvas::SetPixel(PointF p, Colour colour) {
    PathOp op;
    op.Elements = {Move(p), Line({p.X + 1, p.Y}), Line({p.X + 1, p.Y + 1}), Line({p.X, p.Y + 1}),
                   Close()};
    op.Fill = true;
    op.Brush.Color = colour;
    Emit(std::move(op));
}

void GdiCanvas::BeginPath() {
    path_.clear();
    inBracket_ = true;
}

void GdiCanvas::CloseFigure() {
    if (inBracket_ && !path_.empty()) {
        AddFigure({Close()});
    }
}

void GdiCanvas::AbortPath() {
    path_.clear();
    inBracket_ = false;
}

// Ends the bracket even when the path is empty; fill and stroke requests still yield to null brush
// or pen styles.
void GdiCanvas::DrawPath(bool fill, bool stroke) {
    inBracket_ = false;
    std::vector<PathElement> elements = std::move(path_);
    path_.clear();
    if (elements.empty()) {
        return;
    }
    PathOp op;
    op.Elements = std::move(elements);
    op.Fill = fill && dc_.Brush.Style != BrushStyle::Null;
    op.Stroke = stroke && dc_.Pen.Style != PenStyle::Null;
    op.Winding = dc_.Winding;
    op.Pen = dc_.Pen;
    op.Brush = dc_.Brush;
    op.OpaqueBackground = dc_.Opaque;
    op.Background = dc_.Background;
    if (op.Fill || op.Stroke) {
        Emit(std::move(op));
    }
}

// Inside a path bracket text is dropped entirely.
void GdiCanvas::Text(PointF origin, std::string text, std::vector<double> advances,
                     const std::optional<RectF>& opaqueBox, const std::optional<RectF>& clipBox) {
    if (inBracket_) {
        return;
    }
    constexpr int kUpdateCurrentPosition = 1;
    // The opaque box is filled with the background colour first, so text lands on top; the text
    // then drops its own opaque background.
    if (opaqueBox) {
        PathOp fill;
        const RectF& b = *opaqueBox;
        fill.Elements = {Move({b.Left, b.Top}), Line({b.Right, b.Top}), Line({b.Right, b.Bottom}),
                         Line({b.Left, b.Bottom}), Close()};
        fill.Fill = true;
        fill.Brush.Color = dc_.Background;
        Emit(std::move(fill));
    }
    // An empty string can still paint the opaque box above.
    if (text.empty()) {
        return;
    }
    TextOp op;
    // With bit 1 of TextAlign set, the current position replaces the given origin; it is not
    // advanced afterwards.
    op.Origin = (dc_.TextAlign & kUpdateCurrentPosition) ? dc_.Current : origin;
    op.Text = std::move(text);
    op.Advances = std::move(advances);
    op.Font = dc_.Font;
    op.Color = dc_.TextColour;
    op.Align = dc_.TextAlign;
    op.OpaqueBackground = dc_.Opaque && !opaqueBox;
    op.Background = dc_.Background;
    Emit(std::move(op), clipBox);
}

void GdiCanvas::Bitmap(const RectF& destination, const RectF& source,
                       std::shared_ptr<const std::vector<std::uint8_t>> bmp,
                       std::uint32_t rasterOp) {
    // Bitmaps are dropped inside a path bracket or when no data is given.
    if (inBracket_ || !bmp) {
        return;
    }
    Emit(BitmapOp{destination, source, std::move(bmp), rasterOp});
}

// Only the three named raster operations are drawn, as a rectangle filled with the current brush
// or solid black or white.
void GdiCanvas::PatternFill(const RectF& destination, std::uint32_t rasterOp) {
    constexpr std::uint32_t kPatternCopy = 0xF00021;
    constexpr std::uint32_t kBlackness = 0x000042;
    constexpr std::uint32_t kWhiteness = 0xFF0062;
    PathOp op;
    if (rasterOp == kPatternCopy) {
        op.Brush = dc_.Brush;
    } else if (rasterOp == kBlackness || rasterOp == kWhiteness) {
        op.Brush.Color = rasterOp == kBlackness ? Colours::Black : Colours::White;
    } else {
        return; // inverting the destination needs its pixels: left out
    }
    if (op.Brush.Style == BrushStyle::Null) {
        return;
    }
    const RectF& b = destination;
    op.Elements = {Move({b.Left, b.Top}), Line({b.Right, b.Top}), Line({b.Right, b.Bottom}),
                   Line({b.Left, b.Bottom}), Close()};
    op.Fill = true;
    Emit(std::move(op));
}

} // namespace carvelle
