/*
 * Animates a ScrollText with two timers. On each tick, ticks_ calls Step, which advances the
 * shared scroll state by one step and repaints. pause_ waits out the repeat delay before NextPass
 * resets that state and starts the ticks again. Each timer is stopped before the other starts, so
 * the two never run at once.
 */
#include "scroll_text_control.h"

#include "ui/common/text_file.h"

#include <QPainter>

#include <algorithm>

namespace carvelle::ui {

namespace {
constexpr std::int32_t kMaxMinimumHeight = 4096;
}

ScrollTextControl::ScrollTextControl(const kinds::ScrollText& scroll, bool played, QWidget* parent)
    : QWidget(parent), painter_(scroll), ticks_(this, TextTimerInterval(scroll.ScrollDelay)),
      pause_(this, TextTimerInterval(scroll.RepeatDelay)), step_(scroll.ScrollStep),
      repeatCount_(scroll.RepeatCount), repeatDelay_(scroll.RepeatDelay) {
    // FadeHeight, held between 0 and 4096, becomes the least height.
    setMinimumHeight(std::clamp(scroll.FadeHeight, 0, kMaxMinimumHeight));
    connect(&ticks_, &AnimationTimer::Tick, this, &ScrollTextControl::Step);
    connect(&pause_, &AnimationTimer::Tick, this, &ScrollTextControl::NextPass);
    // A loaded scrolling text always starts moving, whatever its stored `Active` says.
    if (played) {
        ticks_.Start();
    }
}

void ScrollTextControl::Step() {
    // Moved only repaints. PassEnded waits RepeatDelay before the next pass, or starts it at once
    // when that is 0. Finished stops the ticks for good.
    switch (AdvanceScroll(state_, painter_.Tape(size()), step_, repeatCount_)) {
    case ScrollTick::Moved:
        break;
    case ScrollTick::PassEnded:
        ticks_.Stop();
        if (repeatDelay_ > 0) {
            pause_.Start();
        } else {
            NextPass();
        }
        break;
    case ScrollTick::Finished:
        ticks_.Stop();
        break;
    }
    update();
}

void ScrollTextControl::LoadFile(const QString& file) {
    const std::optional<std::string> lines = ReadStoredLines(file);
    if (!lines) {
        return;
    }
    painter_.SetText(*lines);
    if (ticks_.Ticking() || pause_.Ticking()) {
        NextPass(); // a moving text starts its new lines from the top
    } else {
        // A text that is not moving goes back to the top but stays still.
        RestartScroll(state_);
        update();
    }
}

void ScrollTextControl::NextPass() {
    pause_.Stop();
    RestartScroll(state_);
    ticks_.Start();
    update();
}

void ScrollTextControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter_.Paint(painter, rect(), state_.Offset);
}

} // namespace carvelle::ui
