#pragma once

#include <QLabel>
#include <QMouseEvent>

#include <functional>

namespace carvelle::ui {

// A picture or sample that opens its editor when clicked, as the button beside it does.
class ClickableLabel final : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> Clicked;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && isEnabled() && Clicked) {
            Clicked();
        }
    }
};

} // namespace carvelle::ui
