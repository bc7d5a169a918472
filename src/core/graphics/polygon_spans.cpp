/*
 * Turns polygons into runs of covered pixels row by row: the constructor turns every non-level
 * edge into a record sorted by its top, each carrying a winding sign, and Row crosses those edges
 * with the row's centre line and walks the crossings left to right under the non-zero rule. The
 * crossings buffer is reused between rows.
 */
#include "graphics/polygon_spans.h"

#include <algorithm>
#include <cmath>

namespace carvelle {

// Spans must arrive left to right: a new span that starts at or before the last one's end extends
// it, so {2,5} followed by {5,8} becomes {2,8}.
void AppendSpan(std::vector<Span>& spans, int begin, int end, int width) {
    begin = std::max(begin, 0);
    end = std::min(end, width);
    if (begin >= end) {
        return;
    }
    if (!spans.empty() && spans.back().End >= begin) {
        spans.back().End = std::max(spans.back().End, end);
        return;
    }
    spans.push_back({begin, end});
}

PolygonSpans::PolygonSpans(const std::vector<std::vector<PointF>>& polygons, int width)
    : width_(width) {
    for (const auto& polygon : polygons) {
        // Every figure counts the same way round, so overlaps join instead of cancelling.
        double area = 0;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const PointF a = polygon[i];
            const PointF b = polygon[(i + 1) % polygon.size()];
            area += a.X * b.Y - b.X * a.Y;
        }
        const int turn = area < 0 ? -1 : 1;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const PointF a = polygon[i];
            const PointF b = polygon[(i + 1) % polygon.size()];
            // Edges with a non-finite coordinate are dropped as well.
            if (a.Y == b.Y || !std::isfinite(a.X + a.Y + b.X + b.Y)) {
                continue; // level edges cross no row centre
            }
            const bool down = a.Y < b.Y;
            const PointF top = down ? a : b;
            const PointF bottom = down ? b : a;
            // Edges are stored top to bottom; one that originally ran downwards keeps turn as its
            // winding and one that ran upwards gets the opposite.
            edges_.push_back({top.Y, bottom.Y, top.X, (bottom.X - top.X) / (bottom.Y - top.Y),
                              down ? turn : -turn});
        }
    }
    std::sort(edges_.begin(), edges_.end(),
              [](const Edge& l, const Edge& r) { return l.YTop < r.YTop; });
}

void PolygonSpans::Row(int y, std::vector<Span>& spans) {
    spans.clear();
    const double centre = y + 0.5;
    crossings_.clear();
    for (const Edge& e : edges_) {
        // Edges are sorted by top, so once one starts below the centre line every later one does
        // too.
        if (e.YTop > centre) {
            break;
        }
        // The top is included and the bottom excluded, so a vertex shared by two edges is crossed
        // only once.
        if (centre < e.YBottom) {
            crossings_.push_back({e.XAtTop + (centre - e.YTop) * e.Slope, e.Winding});
        }
    }
    std::sort(crossings_.begin(), crossings_.end(),
              [](const Crossing& l, const Crossing& r) { return l.X < r.X; });
    int winding = 0;
    double start = 0;
    for (const Crossing& c : crossings_) {
        const int before = winding;
        winding += c.Winding;
        // A run starts where the winding first leaves zero and ends where it returns to zero.
        if (before == 0 && winding != 0) {
            start = c.X;
        } else if (before != 0 && winding == 0) {
            // Pixel x is inside when start <= x + 0.5 < c.X.
            const double lo = std::clamp(std::ceil(start - 0.5), -1.0, width_ + 1.0);
            const double hi = std::clamp(std::ceil(c.X - 0.5), -1.0, width_ + 1.0);
            AppendSpan(spans, static_cast<int>(lo), static_cast<int>(hi), width_);
        }
    }
}

} // namespace carvelle
