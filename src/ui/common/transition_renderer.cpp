/*
 * Render checks the transition number and the picture sizes. If the formats differ it converts
 * both pictures to RGB32 and calls itself once. It then sizes the frame, clamps the progress and
 * hands a Job to the renderer of the transition's family. The blocks and dissolve families also
 * take a cell grid from grids_, looked up by transition and frame size.
 */
#include "ui/common/transition_renderer.h"

#include <cmath>

namespace carvelle::ui {

namespace {

// The 32-bit layouts that the family renderers read directly, with no conversion.
bool Direct(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

bool TransitionRenderer::Render(std::int32_t number, const QImage& from, const QImage& to,
                                double progress, QImage& frame) {
    const TransitionInfo* info = FindTransition(number);
    if (info == nullptr || from.size() != to.size()) {
        return false;
    }
    // Sizes are equal at this point, so both pictures are null; the frame becomes null and the
    // call still counts as success.
    if (from.isNull()) {
        frame = QImage();
        return true;
    }
    // The renderers work on 32-bit pixels of one layout.
    if (!Direct(from.format()) || from.format() != to.format()) {
        // After conversion both pictures are RGB32, which passes this test, so the recursion ends
        // after one call.
        return Render(number, from.convertToFormat(QImage::Format_RGB32),
                      to.convertToFormat(QImage::Format_RGB32), progress, frame);
    }
    // The frame is reallocated only when its size or format differ, so repeated calls at one size
    // reuse the same buffer.
    if (frame.size() != from.size() || frame.format() != from.format()) {
        frame = QImage(from.size(), from.format());
    }
    // NaN is treated as the start, and any value outside 0 to 1 is clamped, so renderers see only
    // 0 to 1.
    const double p = std::isnan(progress) ? 0.0 : std::clamp(progress, 0.0, 1.0);
    const transition::Job job{*info, from, to, frame, p};
    switch (info->Family) {
    case TransitionFamily::Wipe:
        transition::RenderWipe(job);
        break;
    case TransitionFamily::Slide:
        transition::RenderSlide(job);
        break;
    case TransitionFamily::Blinds:
        transition::RenderBlinds(job);
        break;
    case TransitionFamily::Checkerboard:
        transition::RenderCheckerboard(job);
        break;
    case TransitionFamily::Shape:
        transition::RenderShape(job);
        break;
    case TransitionFamily::Sweep:
        transition::RenderSweep(job);
        break;
    case TransitionFamily::Split:
        transition::RenderSplit(job);
        break;
    case TransitionFamily::Blocks:
    case TransitionFamily::Dissolve:
        transition::RenderCells(job, grids_.Get(*info, from.width(), from.height()));
        break;
    case TransitionFamily::Scale:
        transition::RenderScale(job);
        break;
    case TransitionFamily::Fade:
        transition::RenderFade(job);
        break;
    }
    return true;
}

} // namespace carvelle::ui
