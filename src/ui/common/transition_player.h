#pragma once

#include "ui/common/transition_renderer.h"

#include <QImage>
#include <QObject>
#include <QTimer>

#include <cstdint>

namespace carvelle::ui {

// Runs one transition from 0 to 100 %, `step` percent every `stepDelay` ms, and hands out
// each frame to paint. Without the timer (SetTimerDriven(false)) only Advance() moves it,
// which is how tests drive it frame by frame.
class TransitionPlayer : public QObject {
    Q_OBJECT
public:
    explicit TransitionPlayer(QObject* parent = nullptr);

    // A step below 1 counts as 1 and one above 100 as 100; a negative delay as 0.
    static int EffectiveStep(std::int32_t step);
    static int EffectiveDelay(std::int32_t stepDelay);

    // Starts transition `number` (1-150; any other number falls back to a cross-fade) from
    // `from` to `to`, abandoning one still running without signals. The frames take the new
    // picture's size; an old picture of another size sits at the top left on black. Emits the
    // 0 % frame at once.
    void Start(const QImage& from, const QImage& to, std::int32_t number, std::int32_t step,
               std::int32_t stepDelay);

    // One step on; emits the frame, and finished() when it reaches 100 %. False when idle.
    bool Advance();

    // Jumps to the last frame and ends, with its frame and finished(); nothing when idle.
    void Stop();

    void SetTimerDriven(bool driven) { timerDriven_ = driven; }
    bool IsRunning() const { return running_; }
    int Percent() const { return percent_; }
    std::int32_t Number() const { return number_; }
    const QImage& Frame() const { return frame_; }

signals:
    void frameReady(const QImage& frame);
    void finished();

private:
    void Show();
    void Finish();

    TransitionRenderer renderer_;
    QTimer timer_;
    QImage from_;
    QImage to_;
    QImage frame_;
    std::int32_t number_ = 0;
    int step_ = 1;
    int percent_ = 0;
    bool running_ = false;
    bool timerDriven_ = true;
};

} // namespace carvelle::ui
