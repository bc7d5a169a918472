// Transitions bounded by figures: shapes growing or shrinking, and sweeping radii.
#include "ui/common/transition_families.h"
#include "ui/common/transition_pixels.h"

#include <cmath>
#include <numbers>

namespace carvelle::ui::transition {

namespace {

using Polygon = std::vector<PointF>;
constexpr double kPi = std::numbers::pi;

void Fill(const Job& job, const QImage& back, const QImage& front,
          const std::vector<Polygon>& polygons) {
    PolygonSpans filler(polygons, job.Frame.width());
    ComposeRows(back, front, job.Frame,
                [&](int y, std::vector<Span>& spans) { filler.Row(y, spans); });
}

Polygon Rectangle(double left, double top, double right, double bottom) {
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

// An ellipse drawn as a polygon around it, so the polygon never falls short of the curve.
Polygon Ellipse(double cx, double cy, double rx, double ry) {
    const double r = std::max(rx, ry);
    const int n =
        std::clamp(static_cast<int>(std::ceil(kPi * std::sqrt(std::max(r, 1.0)))), 12, 256);
    const double grow = 1 / std::cos(kPi / n);
    Polygon polygon;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * i / n;
        polygon.push_back({cx + rx * grow * std::cos(a), cy + ry * grow * std::sin(a)});
    }
    return polygon;
}

// A five-pointed star with its inner corners at half the outer radius, point up.
Polygon Star(double cx, double cy, double outer) {
    Polygon polygon;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? outer : outer / 2;
        const double a = -kPi / 2 + kPi * i / 5;
        polygon.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return polygon;
}

// The radius of the largest circle inside a star of outer radius 1.
double StarInnerRadius() {
    const Polygon star = Star(0, 0, 1);
    const PointF a = star[0];
    const PointF b = star[1];
    return std::abs(a.X * b.Y - b.X * a.Y) / std::hypot(b.X - a.X, b.Y - a.Y);
}

// A figure centred in a cell of half-size (hw, hh), at `scale` of the size that covers it.
void AddFigure(std::vector<Polygon>& out, std::uint8_t shape, double cx, double cy, double hw,
               double hh, double scale) {
    namespace sh = transition_shape;
    switch (shape) {
    case sh::Circle: {
        const double r = scale * std::hypot(hw, hh);
        out.push_back(Ellipse(cx, cy, r, r));
        break;
    }
    case sh::Oval:
        out.push_back(
            Ellipse(cx, cy, scale * hw * std::numbers::sqrt2, scale * hh * std::numbers::sqrt2));
        break;
    case sh::Diamond:
        out.push_back({{cx, cy - 2 * scale * hh},
                       {cx + 2 * scale * hw, cy},
                       {cx, cy + 2 * scale * hh},
                       {cx - 2 * scale * hw, cy}});
        break;
    case sh::Star: {
        static const double inner = StarInnerRadius();
        out.push_back(Star(cx, cy, scale * std::hypot(hw, hh) / inner));
        break;
    }
    case sh::Cross:
        out.push_back(Rectangle(cx - hw, cy - scale * hh, cx + hw, cy + scale * hh));
        out.push_back(Rectangle(cx - scale * hw, cy - hh, cx + scale * hw, cy + hh));
        break;
    default:
        out.push_back(
            Rectangle(cx - scale * hw, cy - scale * hh, cx + scale * hw, cy + scale * hh));
        break;
    }
}

// The angle of a direction, in degrees clockwise from straight up.
double Heading(Direction d) {
    const double x = DirectionX(d);
    const double y = DirectionY(d);
    const double degrees = std::atan2(x, -y) * 180 / kPi;
    return degrees < 0 ? degrees + 360 : degrees;
}

// The slice of a disc far larger than the frame from `start` turning `sweep` degrees.
Polygon Slice(PointF centre, double radius, double start, double sweep) {
    // A whole turn is a disc: a seam through the centre could leave a line of pixels out.
    const bool whole = std::abs(sweep) >= 360;
    Polygon polygon;
    if (!whole) {
        polygon.push_back(centre);
    }
    const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / 30)));
    for (int i = 0; i <= steps; ++i) {
        const double a = (start + sweep * i / steps) * kPi / 180;
        polygon.push_back({centre.X + radius * std::sin(a), centre.Y - radius * std::cos(a)});
    }
    return polygon;
}

} // namespace

void RenderShape(const Job& job) {
    const double w = job.Frame.width();
    const double h = job.Frame.height();
    const TransitionInfo& info = job.Info;
    // Closing figures keep the old picture inside and shrink.
    const bool inward = info.Inward;
    const double scale = inward ? 1 - job.Progress : job.Progress;
    std::vector<Polygon> polygons;
    if (info.Variant == transition_shape::CornerBox) {
        const double x = DirectionX(info.Dir) > 0 ? 0 : w * (1 - scale);
        const double y = DirectionY(info.Dir) > 0 ? 0 : h * (1 - scale);
        polygons.push_back(Rectangle(x, y, x + w * scale, y + h * scale));
    } else {
        const int columns = std::clamp<int>(info.Count, 1, job.Frame.width());
        const double cell = w / columns;
        const int rows = columns == 1 ? 1
                                      : std::clamp(static_cast<int>(std::lround(h / cell)), 1,
                                                   job.Frame.height());
        const double hw = w / columns / 2;
        const double hh = h / rows / 2;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                AddFigure(polygons, info.Variant, (2 * c + 1) * hw, (2 * r + 1) * hh, hw, hh,
                          scale);
            }
        }
    }
    if (inward) {
        Fill(job, job.To, job.From, polygons);
    } else {
        Fill(job, job.From, job.To, polygons);
    }
}

void RenderSweep(const Job& job) {
    const double w = job.Frame.width();
    const double h = job.Frame.height();
    const TransitionInfo& info = job.Info;
    const double radius = 2 * (w + h) + 2;
    const double p = job.Progress;
    const double turn = info.Inward ? -1 : 1;
    const double heading = Heading(info.Dir);
    const PointF middle{w / 2, h / 2};
    std::vector<Polygon> polygons;
    switch (info.Variant) {
    case transition_sweep::Corner: {
        // About the corner the direction leaves from, from one edge to the other.
        const PointF corner{DirectionX(info.Dir) > 0 ? 0 : w, DirectionY(info.Dir) > 0 ? 0 : h};
        polygons.push_back(Slice(corner, radius, heading - 45, 90 * p));
        break;
    }
    case transition_sweep::Fan: {
        const PointF edge{w / 2 * (1 - DirectionX(info.Dir)), h / 2 * (1 - DirectionY(info.Dir))};
        polygons.push_back(Slice(edge, radius, heading - 90, 180 * p));
        break;
    }
    case transition_sweep::Wedge:
        polygons.push_back(Slice(middle, radius, heading + 180 - 180 * p, 360 * p));
        break;
    case transition_sweep::Pinwheel: {
        const int blades = std::max<int>(info.Count, 1);
        for (int k = 0; k < blades; ++k) {
            polygons.push_back(
                Slice(middle, radius, heading + 360.0 * k / blades, 360.0 * p / blades));
        }
        break;
    }
    default:
        polygons.push_back(Slice(middle, radius, heading, turn * 360 * p));
        break;
    }
    Fill(job, job.From, job.To, polygons);
}

} // namespace carvelle::ui::transition
