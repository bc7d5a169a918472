#pragma once

#include "animation_timer.h"
#include "effect_text_painters.h"
#include "pointer_look.h"

#include <QWidget>

namespace carvelle::ui {

// Link: effect text that takes its hot look while the pointer is over it, fading between the
// looks over `FadeDelay` when `Fade` is on. Clicks go to the page like any object's.
class LinkControl final : public QWidget, public PointerLook {
    Q_OBJECT
public:
    LinkControl(const kinds::Link& link, bool played, QWidget* parent);
    void SetHover(bool hover) override;
    void SetPressed(bool) override {}
    void SetChecked(bool) override {}
    // 0 normal look .. 1 hot look.
    double HotLevel() const { return level_; }
    const std::string& Url() const { return url_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Step();

    LinkPainter painter_;
    AnimationTimer fade_;
    bool autoSize_;
    bool fades_;
    std::int32_t fadeDelay_;
    std::string url_; // kept with the object; the action, not the address, runs on a click
    double level_ = 0.0;
    double from_ = 0.0;
    double target_ = 0.0;
};

} // namespace carvelle::ui
