// Transitions that turn over the cells of a grid one by one: spirals, snakes and dissolves.
#include "ui/common/transition_families.h"
#include "ui/common/transition_pixels.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace carvelle::ui::transition {

namespace {

constexpr std::size_t kKeptGrids = 8;

struct Cell {
    int Column;
    int Row;
};

// Clockwise from the top left corner, ring by ring to the middle; `mirrored` goes down the
// left side first, turning counter-clockwise.
std::vector<Cell> SpiralInwards(int columns, int rows, bool mirrored) {
    std::vector<Cell> order;
    int left = 0;
    int top = 0;
    int right = columns - 1;
    int bottom = rows - 1;
    const auto add = [&](int c, int r) { order.push_back(mirrored ? Cell{r, c} : Cell{c, r}); };
    if (mirrored) {
        std::swap(right, bottom); // walk the transposed grid
    }
    while (left <= right && top <= bottom) {
        for (int c = left; c <= right; ++c) {
            add(c, top);
        }
        for (int r = top + 1; r <= bottom; ++r) {
            add(right, r);
        }
        if (top < bottom) {
            for (int c = right - 1; c >= left; --c) {
                add(c, bottom);
            }
        }
        if (left < right) {
            for (int r = bottom - 1; r > top; --r) {
                add(left, r);
            }
        }
        ++left;
        ++top;
        --right;
        --bottom;
    }
    return order;
}

// Line by line in the direction, each line the other way from the one before.
std::vector<Cell> Snake(int columns, int rows, Direction d) {
    std::vector<Cell> order;
    const bool byRows = DirectionY(d) != 0;
    const int lines = byRows ? rows : columns;
    const int length = byRows ? columns : rows;
    for (int i = 0; i < lines; ++i) {
        const int line = (DirectionX(d) < 0 || DirectionY(d) < 0) ? lines - 1 - i : i;
        for (int j = 0; j < length; ++j) {
            const int at = i % 2 == 0 ? j : length - 1 - j;
            order.push_back(byRows ? Cell{at, line} : Cell{line, at});
        }
    }
    return order;
}

// A fixed pseudo-random sequence (SplitMix64), the same on every run and every system.
class FixedRandom {
public:
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state_ = 0x5EED2A11CE5ull;
};

// `lines` equal bands over `length` pixels; band of each pixel.
std::vector<int> Bands(int length, int lines) {
    std::vector<int> of(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        of[static_cast<std::size_t>(i)] =
            static_cast<int>(static_cast<std::int64_t>(i) * lines / length);
    }
    return of;
}

// Cells of `size` pixels (the last one may be cut short).
std::vector<int> Cells(int length, int size) {
    std::vector<int> of(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        of[static_cast<std::size_t>(i)] = i / size;
    }
    return of;
}

std::unique_ptr<CellGrid> MakeGrid(const TransitionInfo& info, int width, int height) {
    auto grid = std::make_unique<CellGrid>();
    int columns = 1;
    int rows = 1;
    if (info.Family == TransitionFamily::Dissolve) {
        const int size = std::max<int>(info.Count, 1);
        const bool cutColumns = info.Variant != transition_dissolve::Rows;
        const bool cutRows = info.Variant != transition_dissolve::Columns;
        columns = cutColumns ? (width + size - 1) / size : 1;
        rows = cutRows ? (height + size - 1) / size : 1;
        grid->ColumnOf = cutColumns ? Cells(width, size) : std::vector<int>(width, 0);
        grid->RowOf = cutRows ? Cells(height, size) : std::vector<int>(height, 0);
    } else {
        columns = std::clamp<int>(info.Count, 1, width);
        rows = std::clamp(
            static_cast<int>(std::lround(static_cast<double>(info.Count) * height / width)), 1,
            height);
        grid->ColumnOf = Bands(width, columns);
        grid->RowOf = Bands(height, rows);
    }
    grid->Columns = columns;
    const std::size_t count = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    grid->Rank.resize(count);
    if (info.Family == TransitionFamily::Dissolve) {
        std::vector<std::uint32_t> order(count);
        std::iota(order.begin(), order.end(), 0u);
        FixedRandom random;
        for (std::size_t i = count; i > 1; --i) {
            std::swap(order[i - 1], order[random.Next() % i]);
        }
        grid->Rank = std::move(order); // a random permutation is as good a rank as an order
        return grid;
    }
    std::vector<Cell> order;
    if (info.Variant == transition_blocks::Snake) {
        order = Snake(columns, rows, info.Dir);
    } else {
        const bool outward = info.Variant == transition_blocks::SpiralOut;
        // Read backwards, an inward spiral turns the other way.
        order = SpiralInwards(columns, rows, info.Inward != outward);
        if (outward) {
            std::reverse(order.begin(), order.end());
        }
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
        grid->Rank[static_cast<std::size_t>(order[i].Row * columns + order[i].Column)] =
            static_cast<std::uint32_t>(i);
    }
    return grid;
}

} // namespace

const CellGrid& CellGridCache::Get(const TransitionInfo& info, int width, int height) {
    const Key key{&info, width, height};
    const auto found = grids_.find(key);
    if (found != grids_.end()) {
        return *found->second;
    }
    if (age_.size() >= kKeptGrids) {
        grids_.erase(age_.front());
        age_.erase(age_.begin());
    }
    age_.push_back(key);
    return *(grids_[key] = MakeGrid(info, width, height));
}

void RenderCells(const Job& job, const CellGrid& grid) {
    const auto cells = static_cast<int>(grid.Rank.size());
    const auto turned = static_cast<std::uint32_t>(Uncovered(cells, job.Progress));
    const int width = job.Frame.width();
    const int* columnOf = grid.ColumnOf.data();
    // Cells of one pixel need no column look-up, which lets the loop run on whole vectors.
    const bool pixels = grid.Columns == width;
    for (int y = 0; y < job.Frame.height(); ++y) {
        const std::uint32_t* rank =
            grid.Rank.data() + static_cast<std::size_t>(grid.RowOf[static_cast<std::size_t>(y)]) *
                                   static_cast<std::size_t>(grid.Columns);
        const auto* from = reinterpret_cast<const std::uint32_t*>(job.From.constScanLine(y));
        const auto* to = reinterpret_cast<const std::uint32_t*>(job.To.constScanLine(y));
        auto* out = reinterpret_cast<std::uint32_t*>(job.Frame.scanLine(y));
        if (pixels) {
            for (int x = 0; x < width; ++x) {
                out[x] = rank[x] < turned ? to[x] : from[x];
            }
        } else {
            for (int x = 0; x < width; ++x) {
                out[x] = rank[columnOf[x]] < turned ? to[x] : from[x];
            }
        }
    }
}

} // namespace carvelle::ui::transition
