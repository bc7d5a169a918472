#pragma once

#include <QTimer>
#include <QWidget>

namespace carvelle::ui {

// The designer's splash window: fades in while the main window is built and fades out,
// then deletes itself, when the designer is ready. It stays on top of every window, so it
// steps aside (hides at once) when a dialog of ours shows before then: a question asked at
// start-up must never lie beneath it.
class TProSplashForm final : public QWidget {
    Q_OBJECT
public:
    explicit TProSplashForm(QWidget* parent = nullptr);
    // Starts the fade-in (opacity 0 to 255 in steps of 30 every 10 ms).
    void ShowFading();
    // Fades out (steps of 20 every 10 ms), then deletes itself.
    void CloseFading();
    int Opacity() const { return opacity_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Step();
    QTimer timer_;
    int opacity_ = 0;
    int step_ = 30;
};

} // namespace carvelle::ui
