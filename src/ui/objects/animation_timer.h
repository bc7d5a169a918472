#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWidget;

namespace carvelle::ui {

// The clock of an animated control. It ticks only while its control is visible, so a hidden
// control costs nothing and its animation resumes where it stopped; it dies with the control.
class AnimationTimer final : public QObject {
    Q_OBJECT
public:
    AnimationTimer(QWidget* owner, int intervalMs);
    void SetInterval(int intervalMs);
    void Start(); // from the beginning
    void Stop();
    bool Ticking() const { return timer_.isActive(); }
    // Milliseconds ticked since Start, hidden time left out.
    qint64 Elapsed() const;

signals:
    void Tick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Run();
    void Pause();

    QWidget* owner_;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 banked_ = 0;
    bool wanted_ = false;
};

} // namespace carvelle::ui
