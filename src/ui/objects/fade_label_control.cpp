/*
 * Paints a FadeLabel through its painter, using the frame that the fade schedule gives for the
 * time elapsed on a ticking clock. The clock runs only on a played, active label with at least one
 * line, and it stops once the schedule reports the frame finished; otherwise the starting frame
 * stays.
 */
#include "fade_label_control.h"

#include <QPainter>

namespace carvelle::ui {

namespace {
constexpr int kFrameMs = 30;
}

FadeLabelControl::FadeLabelControl(const kinds::FadeLabel& label, bool played, QWidget* parent)
    : QWidget(parent), painter_(label), clock_(this, kFrameMs), autoSize_(label.AutoSize) {
    schedule_ = {painter_.LineCount(0), label.FadeDelay, label.LineDelay, label.RepeatCount};
    connect(&clock_, &AnimationTimer::Tick, this, &FadeLabelControl::Step);
    if (autoSize_) {
        resize(painter_.FittedSize());
    }
    if (played && label.Active && schedule_.Lines > 0) {
        frame_ = FadeFrameAt(schedule_, 0);
        clock_.Start();
    }
}

void FadeLabelControl::Step() {
    frame_ = FadeFrameAt(schedule_, clock_.Elapsed());
    if (frame_.Finished) {
        clock_.Stop();
    }
    update();
}

void FadeLabelControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter_.Paint(painter, rect(), frame_);
}

void FadeLabelControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The size test ends the chain: the resize below raises one more event, which already has the
    // fitted size and so resizes nothing.
    if (autoSize_ && size() != painter_.FittedSize()) {
        resize(painter_.FittedSize());
    }
}

} // namespace carvelle::ui
