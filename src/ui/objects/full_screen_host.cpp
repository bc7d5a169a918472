#include "full_screen_host.h"

#include <QDialog>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace carvelle::ui {

namespace {

// Lives in the lent control: a control destroyed while lent takes its empty window with it.
class Loan final : public QObject {
public:
    Loan(QWidget& control, QDialog& window) : QObject(&control), window_(&window) {}
    ~Loan() override {
        // Safe even while the window itself is being destroyed: that drops the posted delete.
        if (window_) {
            window_->deleteLater();
        }
    }

private:
    QPointer<QDialog> window_;
};

} // namespace

QDialog* LendToFullScreen(QWidget& control, const QString& name, std::function<void()> returned) {
    const QPointer<QWidget> home = control.parentWidget();
    const QRect bounds = control.geometry();
    QWidget* owner = home ? home->window() : nullptr;
    auto* window =
        new QDialog(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window->setObjectName(name);
    window->setWindowModality(Qt::ApplicationModal);
    auto* loan = new Loan(control, *window);
    const QPointer<QWidget> lent = &control;
    QObject::connect(window, &QDialog::finished, window,
                     [window, loan, home, lent, bounds, returned = std::move(returned)] {
                         if (!lent || lent->parentWidget() != window) {
                             return;
                         }
                         delete loan; // releases the window
                         lent->setParent(home);
                         lent->setGeometry(bounds);
                         if (home) {
                             lent->show();
                         }
                         if (returned) {
                             returned();
                         }
                     });
    control.setParent(window);
    auto* fill = new QVBoxLayout(window);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(&control);
    control.show();
    // Sized at once: the platform may apply the maximized state only later.
    if (QScreen* screen = (owner ? owner : &control)->screen()) {
        window->setGeometry(screen->availableGeometry());
    }
    window->setWindowState(Qt::WindowMaximized);
    window->show();
    return window;
}

} // namespace carvelle::ui
