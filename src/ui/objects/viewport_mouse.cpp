#include "viewport_mouse.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointingDevice>

namespace carvelle::ui {

namespace {

bool IsMouseEvent(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

// The copies come from a device of their own: a mouse event made for the system's mouse takes
// over that device's last press, and the next real press would then never be a double click.
const QPointingDevice* RelayDevice() {
    // Never deleted: an event may still name it while the application goes down.
    static const auto* device = new QPointingDevice(
        QStringLiteral("carvelle viewport relay"), 0x43564d52, QInputDevice::DeviceType::Mouse,
        QPointingDevice::PointerType::Generic, QInputDevice::Capability::Position, 1, 3);
    return device;
}

// Lives on the viewport it watches and never calls the view: the viewport's last events
// arrive while the view is half destroyed.
class ViewportRelay final : public QObject {
public:
    ViewportRelay(QWidget& viewport, QWidget& target)
        : QObject(&viewport), viewport_(viewport), target_(target) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &viewport_ && IsMouseEvent(event->type())) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPointF local = viewport_.mapTo(&target_, mouse->position().toPoint());
            QCoreApplication::postEvent(
                &target_, new QMouseEvent(mouse->type(), local, mouse->scenePosition(),
                                          mouse->globalPosition(), mouse->button(),
                                          mouse->buttons(), mouse->modifiers(), RelayDevice()));
        }
        return false;
    }

private:
    QWidget& viewport_;
    QWidget& target_;
};

} // namespace

void RelayViewportMouse(QAbstractScrollArea& view) {
    RelayViewportMouse(view, view);
}

void RelayViewportMouse(QAbstractScrollArea& view, QWidget& target) {
    QWidget* viewport = view.viewport();
    viewport->installEventFilter(new ViewportRelay(*viewport, target));
}

bool EndRelayedMouse(QEvent* event) {
    if (!IsMouseEvent(event->type())) {
        return false;
    }
    event->accept();
    return true;
}

} // namespace carvelle::ui
