#pragma once

#include "animation_timer.h"
#include "effect_text_painters.h"
#include "object_operations.h"
#include "text_viewer.h"

#include <QTimer>
#include <QWidget>

namespace carvelle::ui {

// ScrollText: its lines move up by `ScrollStep` pixels every `ScrollDelay` ms on a played page,
// pass after pass with `RepeatDelay` between them, `RepeatCount` times (0: without end). A file
// loaded into it becomes its lines, scrolled from the start.
class ScrollTextControl final : public QWidget, public TextViewer, public ObjectOperations {
    Q_OBJECT
public:
    ScrollTextControl(const kinds::ScrollText& scroll, bool played, QWidget* parent);
    const ScrollState& State() const { return state_; }
    bool Scrolling() const { return ticks_.Ticking(); }
    std::string ViewerText() const override { return painter_.Text(); }
    void SetViewerText(const std::string& text) override {
        painter_.SetText(text);
        update();
    }

    void LoadFile(const QString& file) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Step();
    void NextPass();

    ScrollTextPainter painter_;
    AnimationTimer ticks_;
    AnimationTimer pause_; // the repeat delay, which also waits while hidden
    std::int32_t step_;
    std::int32_t repeatCount_;
    std::int32_t repeatDelay_;
    ScrollState state_;
};

} // namespace carvelle::ui
