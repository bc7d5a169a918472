/*
 * Ticks for an animated widget only while that widget is visible, following its show and hide
 * events through an event filter. Elapsed time is the banked milliseconds plus the running clock,
 * so hidden spans are left out; wanted_ remembers a Start so that the next show resumes ticking.
 */
#include "animation_timer.h"

#include <QEvent>
#include <QWidget>

namespace carvelle::ui {

AnimationTimer::AnimationTimer(QWidget* owner, int intervalMs) : QObject(owner), owner_(owner) {
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, &AnimationTimer::Tick);
    owner_->installEventFilter(this);
}

void AnimationTimer::SetInterval(int intervalMs) {
    timer_.setInterval(intervalMs);
}

void AnimationTimer::Start() {
    Pause();
    banked_ = 0;
    wanted_ = true;
    if (owner_->isVisible()) {
        Run();
    }
}

void AnimationTimer::Stop() {
    Pause();
    wanted_ = false;
}

qint64 AnimationTimer::Elapsed() const {
    return banked_ + (clock_.isValid() ? clock_.elapsed() : 0);
}

void AnimationTimer::Run() {
    if (!timer_.isActive()) {
        clock_.start();
        timer_.start();
    }
}

void AnimationTimer::Pause() {
    // Time is banked only while the clock is valid, so a repeated Pause adds nothing.
    if (clock_.isValid()) {
        banked_ += clock_.elapsed();
        clock_.invalidate();
    }
    timer_.stop();
}

bool AnimationTimer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == owner_) {
        if (event->type() == QEvent::Show && wanted_) {
            Run();
        } else if (event->type() == QEvent::Hide) {
            Pause();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace carvelle::ui
