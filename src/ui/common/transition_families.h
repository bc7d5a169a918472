#pragma once

#include "graphics/transitions.h"

#include <QImage>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

// One renderer per transition family, shared by the renderer's dispatch.
namespace carvelle::ui::transition {

struct Job {
    const TransitionInfo& Info;
    const QImage& From;
    const QImage& To;
    QImage& Frame;
    double Progress; // 0-1
};

void RenderWipe(const Job& job);
void RenderSplit(const Job& job);
void RenderBlinds(const Job& job);
void RenderCheckerboard(const Job& job);
void RenderShape(const Job& job);
void RenderSweep(const Job& job);
void RenderSlide(const Job& job);
void RenderScale(const Job& job);
void RenderFade(const Job& job);

// A grid of cells over the frame and the order in which they turn over.
struct CellGrid {
    std::vector<int> ColumnOf;       // per pixel column
    std::vector<int> RowOf;          // per pixel row
    int Columns = 0;                 // cells across
    std::vector<std::uint32_t> Rank; // per cell (row by row): when it turns
};

// The grid of a Blocks or Dissolve transition for a frame size, made once and kept.
class CellGridCache {
public:
    const CellGrid& Get(const TransitionInfo& info, int width, int height);

private:
    using Key = std::tuple<const TransitionInfo*, int, int>;
    std::map<Key, std::unique_ptr<CellGrid>> grids_;
    std::vector<Key> age_; // oldest first
};

void RenderCells(const Job& job, const CellGrid& grid);

} // namespace carvelle::ui::transition
