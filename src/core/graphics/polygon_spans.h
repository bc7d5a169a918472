#pragma once

#include "metafile_drawing.h" // PointF: one definition for the whole program

#include <vector>

namespace carvelle {

// Columns [Begin, End) of one row.
struct Span {
    int Begin = 0;
    int End = 0;
    bool operator==(const Span&) const = default;
};

// Fills polygons a row at a time, by the non-zero winding rule, so overlapping figures join.
// A pixel is inside when its centre is. Made once per frame; rows are asked in any order but
// are cheapest top to bottom.
class PolygonSpans {
public:
    PolygonSpans(const std::vector<std::vector<PointF>>& polygons, int width);

    // Replaces `spans` with the sorted, separate runs of row `y` that lie inside.
    void Row(int y, std::vector<Span>& spans);

private:
    struct Edge {
        double YTop;
        double YBottom;
        double XAtTop;
        double Slope; // x per y
        int Winding;
    };
    struct Crossing {
        double X;
        int Winding;
    };
    int width_;
    std::vector<Edge> edges_; // by YTop
    std::vector<Crossing> crossings_;
};

// Appends [begin, end) clipped to [0, width), joining it to the last span when they touch.
void AppendSpan(std::vector<Span>& spans, int begin, int end, int width);

} // namespace carvelle
