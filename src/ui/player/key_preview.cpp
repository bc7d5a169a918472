#include "key_preview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace carvelle::ui {

namespace {

// Watches the whole application, so that widgets created later (a browser's view, a box's
// viewport) are covered too.
class KeyPreview final : public QObject {
public:
    KeyPreview(QWidget& window, std::function<bool(QKeyEvent&)> preview)
        : QObject(&window), window_(window), preview_(std::move(preview)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
            static_cast<QWidget*>(watched)->window() != &window_) {
            return false;
        }
        return preview_(*static_cast<QKeyEvent*>(event));
    }

private:
    QWidget& window_;
    std::function<bool(QKeyEvent&)> preview_;
};

} // namespace

void InstallKeyPreview(QWidget& window, std::function<bool(QKeyEvent&)> preview) {
    new KeyPreview(window, std::move(preview));
}

} // namespace carvelle::ui
