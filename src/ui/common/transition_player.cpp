/*
 * Steps one transition from 0 to 100 percent. Start converts both pictures to RGB32 at the new
 * picture's size, resets the percentage and shows the first frame. Advance, called by the timer or
 * directly, adds step_ percent and renders again; at 100 it calls Finish, which stops the timer,
 * releases from_ and emits finished(). Show is the one place that renders through renderer_ and
 * emits frameReady.
 */
#include "ui/common/transition_player.h"

#include "graphics/transitions.h"

#include <QPainter>

#include <algorithm>

namespace carvelle::ui {

namespace {

// The number used when FindTransition does not know the one asked for.
constexpr std::int32_t kFallbackTransition = 148; // Fade

} // namespace

TransitionPlayer::TransitionPlayer(QObject* parent) : QObject(parent) {
    connect(&timer_, &QTimer::timeout, this, [this] { Advance(); });
}

int TransitionPlayer::EffectiveStep(std::int32_t step) {
    return std::clamp(step, 1, 100);
}

int TransitionPlayer::EffectiveDelay(std::int32_t stepDelay) {
    return std::max(stepDelay, 0);
}

void TransitionPlayer::Start(const QImage& from, const QImage& to, std::int32_t number,
                             std::int32_t step, std::int32_t stepDelay) {
    // The timer of a previous run is stopped before its pictures are replaced; that run emits no
    // finished().
    timer_.stop();
    to_ = to.convertToFormat(QImage::Format_RGB32);
    if (from.size() == to_.size()) {
        from_ = from.convertToFormat(QImage::Format_RGB32);
    } else {
        // A picture of another size is drawn at the top left of a black canvas of the new size, so
        // both pictures match as Render requires.
        from_ = QImage(to_.size(), QImage::Format_RGB32);
        from_.fill(Qt::black);
        QPainter painter(&from_);
        painter.drawImage(0, 0, from);
    }
    number_ = FindTransition(number) ? number : kFallbackTransition;
    step_ = EffectiveStep(step);
    percent_ = 0;
    running_ = true;
    Show();
    if (timerDriven_) {
        timer_.start(EffectiveDelay(stepDelay));
    }
}

bool TransitionPlayer::Advance() {
    if (!running_) {
        return false;
    }
    // Capped so the last frame is exactly 100: a step of 30 gives 30, 60, 90 and then 100.
    percent_ = std::min(100, percent_ + step_);
    Show();
    if (percent_ >= 100) {
        Finish();
    }
    return true;
}

void TransitionPlayer::Stop() {
    if (!running_) {
        return;
    }
    percent_ = 100;
    Show();
    Finish();
}

void TransitionPlayer::Show() {
    renderer_.Render(number_, from_, to_, percent_ / 100.0, frame_);
    emit frameReady(frame_);
}

void TransitionPlayer::Finish() {
    timer_.stop();
    running_ = false;
    // from_ is no longer read once the final frame is shown. to_ and frame_ stay, so Frame() still
    // returns the last frame.
    from_ = QImage();
    emit finished();
}

} // namespace carvelle::ui
