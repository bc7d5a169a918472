// Transitions that move, scale or blend whole pictures.
#include "ui/common/transition_families.h"
#include "ui/common/transition_pixels.h"

#include <cmath>

namespace carvelle::ui::transition {

namespace {

int Part(int length, double p) {
    return static_cast<int>(std::lround(std::clamp(p, 0.0, 1.0) * length));
}

// Where a `size` long piece sits along `length` when it grows in `step`'s direction:
// from the start, from the end, or centred when the step is 0.
int Anchor(int step, int length, int size) {
    if (step > 0) {
        return 0;
    }
    return step < 0 ? length - size : (length - size) / 2;
}

} // namespace

void RenderSlide(const Job& job) {
    const int w = job.Frame.width();
    const int h = job.Frame.height();
    const int sx = DirectionX(job.Info.Dir);
    const int sy = DirectionY(job.Info.Dir);
    const int dx = Part(w, job.Progress);
    const int dy = Part(h, job.Progress);
    // The new picture comes in from the side it moves away from; the old one leaves.
    const int newX = sx * (dx - w);
    const int newY = sy * (dy - h);
    const int oldX = sx * dx;
    const int oldY = sy * dy;
    switch (job.Info.Variant) {
    case transition_slide::Reveal:
        CopyImage(job.To, job.Frame);
        BlitShifted(job.From, job.Frame, oldX, oldY);
        break;
    case transition_slide::Push:
        if (sx != 0 && sy != 0) {
            // A diagonal push leaves two corners to neither picture: they show the new one.
            CopyImage(job.To, job.Frame);
        }
        BlitShifted(job.From, job.Frame, oldX, oldY);
        BlitShifted(job.To, job.Frame, newX, newY);
        break;
    default:
        CopyImage(job.From, job.Frame);
        BlitShifted(job.To, job.Frame, newX, newY);
        break;
    }
}

void RenderScale(const Job& job) {
    const int w = job.Frame.width();
    const int h = job.Frame.height();
    const TransitionInfo& info = job.Info;
    const double p = job.Progress;
    const int sx = DirectionX(info.Dir);
    const int sy = DirectionY(info.Dir);
    if (info.Variant == transition_scale::Squeeze) {
        // The new picture grows from one edge while the old one is squeezed against the other.
        const int nw = sx != 0 ? Part(w, p) : w;
        const int nh = sy != 0 ? Part(h, p) : h;
        const QRect grown(Anchor(sx, w, nw), Anchor(sy, h, nh), nw, nh);
        const QRect squeezed(sx != 0 ? Anchor(-sx, w, w - nw) : 0,
                             sy != 0 ? Anchor(-sy, h, h - nh) : 0, sx != 0 ? w - nw : w,
                             sy != 0 ? h - nh : h);
        ScaleInto(job.To, job.Frame, grown);
        ScaleInto(job.From, job.Frame, squeezed);
        return;
    }
    const bool zoom = info.Variant == transition_scale::Zoom;
    // Zoom out shrinks the old picture away; every other kind grows the new one.
    const bool shrinkOld = zoom && info.Inward;
    const double scale = shrinkOld ? 1 - p : p;
    const bool scaleX = zoom || sx != 0;
    const bool scaleY = zoom || sy != 0;
    const int pw = scaleX ? Part(w, scale) : w;
    const int ph = scaleY ? Part(h, scale) : h;
    // Stretching from the centre grows both ways along its axis.
    const bool centred = info.Variant == transition_scale::Stretch && info.Inward;
    const QRect target(Anchor(centred ? 0 : sx, w, pw), Anchor(centred ? 0 : sy, h, ph), pw, ph);
    CopyImage(shrinkOld ? job.To : job.From, job.Frame);
    ScaleInto(shrinkOld ? job.From : job.To, job.Frame, target);
}

void RenderFade(const Job& job) {
    const double p = job.Progress;
    if (job.Info.Variant == transition_fade::Cross) {
        Blend(job.From, job.To, job.Frame, static_cast<int>(std::lround(p * 256)));
        return;
    }
    // Through a colour: the old picture fades to it in the first half, the new from it after.
    const std::uint32_t colour =
        job.Info.Variant == transition_fade::ThroughWhite ? 0xffffffffu : 0xff000000u;
    if (p < 0.5) {
        BlendColour(job.From, colour, job.Frame, static_cast<int>(std::lround(p * 2 * 256)));
    } else {
        BlendColour(job.To, colour, job.Frame, static_cast<int>(std::lround((1 - p) * 2 * 256)));
    }
}

} // namespace carvelle::ui::transition
