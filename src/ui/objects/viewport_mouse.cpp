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
    explicit ViewportRelay(QAbstractScrollArea& view) : QObject(&view), view_(view) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == view_.viewport() && IsMouseEvent(event->type())) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPointF local = view_.viewport()->mapTo(&view_, mouse->position().toPoint());
            QCoreApplication::postEvent(
                &view_, new QMouseEvent(mouse->type(), local, mouse->scenePosition(),
                                        mouse->globalPosition(), mouse->button(), mouse->buttons(),
                                        mouse->modifiers()));
        }
        return false;
    }

private:
    QAbstractScrollArea& view_;
};

} // namespace

void RelayViewportMouse(QAbstractScrollArea& view) {
    view.viewport()->installEventFilter(new ViewportRelay(view));
}

bool EndRelayedMouse(QEvent* event) {
    if (!IsMouseEvent(event->type())) {
        return false;
    }
    event->accept();
    return true;
}

} // namespace carvelle::ui
