#include "viewport_mouse.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QMouseEvent>

namespace carvelle::ui {

namespace {

bool IsMouseEvent(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

class ViewportRelay final : public QObject {
public:
    ViewportRelay(QAbstractScrollArea& view, QWidget& target)
        : QObject(&view), view_(view), target_(target) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == view_.viewport() && IsMouseEvent(event->type())) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPointF local = view_.viewport()->mapTo(&target_, mouse->position().toPoint());
            QCoreApplication::postEvent(
                &target_, new QMouseEvent(mouse->type(), local, mouse->scenePosition(),
                                          mouse->globalPosition(), mouse->button(),
                                          mouse->buttons(), mouse->modifiers()));
        }
        return false;
    }

private:
    QAbstractScrollArea& view_;
    QWidget& target_;
};

} // namespace

void RelayViewportMouse(QAbstractScrollArea& view) {
    RelayViewportMouse(view, view);
}

void RelayViewportMouse(QAbstractScrollArea& view, QWidget& target) {
    view.viewport()->installEventFilter(new ViewportRelay(view, target));
}

bool EndRelayedMouse(QEvent* event) {
    if (!IsMouseEvent(event->type())) {
        return false;
    }
    event->accept();
    return true;
}

} // namespace carvelle::ui
