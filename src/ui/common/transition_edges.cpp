// Transitions whose border is made of straight edges: wipes, splits, blinds, checkerboards.
#include "ui/common/transition_families.h"
#include "ui/common/transition_pixels.h"

#include <cmath>

namespace carvelle::ui::transition {

namespace {

// A band of a linear ramp t over the frame: t runs from 0 to 1 along (sx, sy) (each -1, 0 or
// 1, not both 0) in units of the frame's width and height. Row spans where lo <= t < hi.
class LinearBand {
public:
    LinearBand(int sx, int sy, double lo, double hi, int width, int height)
        : sx_(sx), sy_(sy), lo_(lo), hi_(hi), width_(width), height_(height) {}

    void operator()(int y, std::vector<Span>& spans) const {
        spans.clear();
        const double n = std::abs(sx_) + std::abs(sy_);
        const double c = sy_ * (y + 0.5) / height_ + (sx_ < 0 ? 1 : 0) + (sy_ < 0 ? 1 : 0);
        if (sx_ == 0) {
            const double t = c / n;
            if (lo_ <= t && t < hi_) {
                spans.push_back({0, width_});
            }
            return;
        }
        // sx * (x + 0.5) / width lies in [a, b).
        const double a = (lo_ * n - c) * width_;
        const double b = (hi_ * n - c) * width_;
        if (sx_ > 0) {
            AppendSpan(spans, Clamp(std::ceil(a - 0.5)), Clamp(std::ceil(b - 0.5)), width_);
        } else {
            AppendSpan(spans, Clamp(std::floor(-b - 0.5) + 1), Clamp(std::floor(-a - 0.5) + 1),
                       width_);
        }
    }

private:
    int Clamp(double x) const { return static_cast<int>(std::clamp(x, -1.0, width_ + 1.0)); }

    int sx_;
    int sy_;
    double lo_;
    double hi_;
    int width_;
    int height_;
};

enum class Opening { FromStart, FromEnd, FromMiddle };

// The uncovered run [begin, end) of a bar `length` pixels long.
Span BarRun(int length, double p, Opening opening) {
    const int count = Uncovered(length, p);
    switch (opening) {
    case Opening::FromStart:
        return {0, count};
    case Opening::FromEnd:
        return {length - count, length};
    case Opening::FromMiddle: {
        // Pixel centres in [middle - half, middle + half).
        const double half = p * length / 2;
        const double middle = length / 2.0;
        const int begin = static_cast<int>(std::ceil(middle - half - 0.5));
        const int end = static_cast<int>(std::ceil(middle + half - 0.5));
        return {std::max(begin, 0), std::max(std::min(end, length), 0)};
    }
    }
    return {};
}

// Runs over `length` uncovered when it is cut into `bars` bars that each open alike, or
// alternately from either end when `alternate`.
std::vector<Span> BarRuns(int length, int bars, double p, Opening opening, bool alternate) {
    bars = std::clamp(bars, 1, std::max(length, 1));
    std::vector<Span> runs;
    for (int k = 0; k < bars; ++k) {
        const int start = BandStart(k, bars, length);
        const int size = BandStart(k + 1, bars, length) - start;
        const Opening o = alternate && k % 2 == 1 ? Opening::FromEnd : opening;
        const Span run = BarRun(size, p, o);
        AppendSpan(runs, start + run.Begin, start + run.End, length);
    }
    return runs;
}

bool Contains(const std::vector<Span>& runs, int at) {
    for (const Span& s : runs) {
        if (at >= s.Begin && at < s.End) {
            return true;
        }
    }
    return false;
}

// Runs of the alternating cells: with `offset` 1 the pattern starts half a period later.
std::vector<Span> PeriodicRuns(int length, double cell, int offset, double p) {
    std::vector<Span> runs;
    for (int m = 0; (2 * m - offset) * cell < length; ++m) {
        const double a = (2 * m - offset) * cell;
        const double b = a + 2 * p * cell;
        AppendSpan(runs, static_cast<int>(std::ceil(a - 0.5)), static_cast<int>(std::ceil(b - 0.5)),
                   length);
    }
    return runs;
}

} // namespace

void RenderWipe(const Job& job) {
    const int sx = DirectionX(job.Info.Dir);
    const int sy = DirectionY(job.Info.Dir);
    ComposeRows(job.From, job.To, job.Frame,
                LinearBand(sx, sy, 0, job.Progress, job.Frame.width(), job.Frame.height()));
}

void RenderSplit(const Job& job) {
    int sx = 0;
    int sy = 0;
    switch (job.Info.Variant) {
    case transition_split::Horizontal:
        sy = 1;
        break;
    case transition_split::Vertical:
        sx = 1;
        break;
    case transition_split::Falling:
        sx = 1;
        sy = -1;
        break;
    default:
        sx = 1;
        sy = 1;
        break;
    }
    const double p = job.Progress;
    const int w = job.Frame.width();
    const int h = job.Frame.height();
    if (job.Info.Inward) {
        // The old picture keeps the narrowing middle band.
        ComposeRows(job.To, job.From, job.Frame, LinearBand(sx, sy, p / 2, 1 - p / 2, w, h));
    } else {
        ComposeRows(job.From, job.To, job.Frame,
                    LinearBand(sx, sy, 0.5 - p / 2, 0.5 + p / 2, w, h));
    }
}

void RenderBlinds(const Job& job) {
    const int w = job.Frame.width();
    const int h = job.Frame.height();
    const int bars = job.Info.Count;
    const double p = job.Progress;
    const Direction d = job.Info.Dir;
    const bool comb = job.Info.Variant == transition_blinds::Comb;
    const Opening opening = job.Info.Variant == transition_blinds::Centre ? Opening::FromMiddle
                            : (DirectionX(d) < 0 || DirectionY(d) < 0)    ? Opening::FromEnd
                                                                          : Opening::FromStart;
    // Bars lie across the rows when they open up or down, or when a comb moves sideways.
    const bool rowBars = comb ? DirectionX(d) != 0 : DirectionY(d) != 0;
    if (comb) {
        // Each bar is wiped along its length, alternately from either end.
        const int across = rowBars ? w : h;
        const std::vector<Span> forward = BarRuns(across, 1, p, Opening::FromStart, false);
        const std::vector<Span> backward = BarRuns(across, 1, p, Opening::FromEnd, false);
        if (rowBars) {
            ComposeRows(job.From, job.To, job.Frame, [&](int y, std::vector<Span>& spans) {
                const int bar =
                    static_cast<int>(static_cast<std::int64_t>(y) * std::clamp(bars, 1, h) / h);
                spans = bar % 2 == 0 ? forward : backward;
            });
            return;
        }
        const int columns = std::clamp(bars, 1, w);
        ComposeRows(job.From, job.To, job.Frame, [&](int y, std::vector<Span>& spans) {
            spans.clear();
            const bool even = Contains(forward, y);
            const bool odd = Contains(backward, y);
            for (int k = 0; k < columns; ++k) {
                if (k % 2 == 0 ? even : odd) {
                    AppendSpan(spans, BandStart(k, columns, w), BandStart(k + 1, columns, w), w);
                }
            }
        });
        return;
    }
    const std::vector<Span> runs = BarRuns(rowBars ? h : w, bars, p, opening, false);
    if (rowBars) {
        ComposeRows(job.From, job.To, job.Frame, [&](int y, std::vector<Span>& spans) {
            spans.clear();
            if (Contains(runs, y)) {
                spans.push_back({0, w});
            }
        });
    } else {
        ComposeRows(job.From, job.To, job.Frame,
                    [&](int, std::vector<Span>& spans) { spans = runs; });
    }
}

void RenderCheckerboard(const Job& job) {
    const int w = job.Frame.width();
    const int h = job.Frame.height();
    const bool across = DirectionX(job.Info.Dir) != 0;
    const int along = across ? w : h; // the cells are wiped along this
    const int other = across ? h : w;
    const double cell = static_cast<double>(along) / std::clamp<int>(job.Info.Count, 1, along);
    const int lines = std::clamp(static_cast<int>(std::lround(other / cell)), 1, other);
    const std::vector<Span> runs[2] = {PeriodicRuns(along, cell, 0, job.Progress),
                                       PeriodicRuns(along, cell, 1, job.Progress)};
    if (across) {
        ComposeRows(job.From, job.To, job.Frame, [&](int y, std::vector<Span>& spans) {
            spans = runs[static_cast<std::int64_t>(y) * lines / h % 2];
        });
        return;
    }
    ComposeRows(job.From, job.To, job.Frame, [&](int y, std::vector<Span>& spans) {
        spans.clear();
        const bool shows[2] = {Contains(runs[0], y), Contains(runs[1], y)};
        for (int k = 0; k < lines; ++k) {
            if (shows[k % 2]) {
                AppendSpan(spans, BandStart(k, lines, w), BandStart(k + 1, lines, w), w);
            }
        }
    });
}

} // namespace carvelle::ui::transition
