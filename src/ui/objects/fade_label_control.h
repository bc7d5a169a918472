#pragma once

#include "animation_timer.h"
#include "effect_text_painters.h"

#include <QWidget>

namespace carvelle::ui {

// FadeLabel: its lines fade in and out in turn while it is `Active` on a played page;
// otherwise it shows its first line.
class FadeLabelControl final : public QWidget {
    Q_OBJECT
public:
    FadeLabelControl(const kinds::FadeLabel& label, bool played, QWidget* parent);
    FadeFrame Frame() const { return frame_; }
    bool Animating() const { return clock_.Ticking(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Step();

    FadeLabelPainter painter_;
    AnimationTimer clock_;
    FadeSchedule schedule_;
    bool autoSize_;
    FadeFrame frame_{0, 1.0, false};
};

} // namespace carvelle::ui
