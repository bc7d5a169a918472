#pragma once

#include "ui/common/transition_families.h"

#include <QImage>

#include <cstdint>

namespace carvelle::ui {

// Draws the in-between frames of the numbered transitions (transitions.h). Keeps the
// dissolve and block orders it has worked out for a frame size, so one renderer should serve
// a whole show.
class TransitionRenderer {
public:
    // Writes into `frame` transition `number` from `from` to `to` at `progress` (0-1; 0 gives
    // `from` and 1 gives `to` exactly). The pictures must have one size; `frame` is reused
    // when it already has it. False, leaving `frame` alone, for a number outside 1-150 or
    // pictures of different sizes.
    bool Render(std::int32_t number, const QImage& from, const QImage& to, double progress,
                QImage& frame);

private:
    transition::CellGridCache grids_;
};

} // namespace carvelle::ui
