/*
 * Drives a link's hot look between 0 (normal) and 1 (hot). SetHover picks the target level and
 * either jumps there or starts the fade timer, whose ticks call Step to move level_ from its
 * starting value toward the target. paintEvent hands the current level to the link painter, and
 * resizeEvent keeps an auto-sized link at the painter's fitted size.
 */
#include "link_control.h"

#include <QPainter>

#include <cmath>

namespace carvelle::ui {

namespace {
constexpr int kFadeTickMs = 15;
}

// fades_ holds only for a played link with Fade on and a positive FadeDelay, so a zero or negative
// delay always jumps.
LinkControl::LinkControl(const kinds::Link& link, bool played, QWidget* parent)
    : QWidget(parent), painter_(link), fade_(this, kFadeTickMs), autoSize_(link.AutoSize),
      fades_(played && link.Hot.Fade && link.Hot.FadeDelay > 0), fadeDelay_(link.Hot.FadeDelay),
      url_(link.Hot.URL) {
    connect(&fade_, &AnimationTimer::Tick, this, &LinkControl::Step);
    if (autoSize_) {
        resize(painter_.FittedSize());
    }
}

void LinkControl::SetHover(bool hover) {
    const double target = hover ? 1.0 : 0.0;
    // A repeated hover state leaves a running fade alone instead of restarting it.
    if (target == target_) {
        return;
    }
    target_ = target;
    if (!fades_ || !isVisible()) {
        fade_.Stop();
        level_ = target_;
        update();
        return;
    }
    // from_ may lie part way between the looks when the pointer leaves mid-fade; Step interpolates
    // from there.
    from_ = level_;
    fade_.Start();
}

void LinkControl::Step() {
    // A fade that starts half way covers only the rest of the distance in its share of time.
    const auto delay = static_cast<std::int32_t>(std::abs(target_ - from_) * fadeDelay_);
    // Example: FadeDelay 300 ms, fading from 0.4 to 1 gives a delay of 0.6 × 300 = 180 ms.
    const double progress = LookFadeProgress(fade_.Elapsed(), delay);
    level_ = from_ + (target_ - from_) * progress;
    if (progress >= 1.0) {
        fade_.Stop();
    }
    update();
}

void LinkControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter_.Paint(painter, rect(), level_);
}

void LinkControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Comparing first avoids resizing again to the size it already has.
    if (autoSize_ && size() != painter_.FittedSize()) {
        resize(painter_.FittedSize());
    }
}

} // namespace carvelle::ui
