#include "custom_hint.h"

#include "hint_window.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <memory>

namespace carvelle::ui {

namespace {

// Qt keeps a short plain hint up for ten seconds.
constexpr int kPlatformHidePause = 10000;

std::optional<HintPauses> remembered;
std::optional<HintPauses> active;

// The widget whose tooltip applies at `widget`: it or the nearest ancestor in its window
// with a tooltip.
QWidget* TipWidget(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (!w->toolTip().isEmpty()) {
            return w;
        }
        if (w->isWindow()) {
            break;
        }
    }
    return nullptr;
}

// Shows the balloon instead of the plain hint. The mouse resting on a control for the show
// pause shows its hint; the hide pause, leaving, a click, a key or the wheel hide it, and it
// stays hidden until the mouse moves on to another control.
class BalloonHintFilter : public QObject {
public:
    explicit BalloonHintFilter(const THintSettings& settings)
        : pauses_{std::max(0, settings.ShowPause), settings.HidePause},
          window_(std::make_unique<TNewHint>(settings)) {
        showTimer_.setSingleShot(true);
        hideTimer_.setSingleShot(true);
        connect(&showTimer_, &QTimer::timeout, this, [this] { ShowPending(); });
        connect(&hideTimer_, &QTimer::timeout, this, [this] { Dismiss(); });
    }

    TNewHint* Window() const { return window_.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ToolTip:
            return ToolTipRequested(watched, static_cast<QHelpEvent*>(event));
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->buttons() == Qt::NoButton && watched->isWidgetType()) {
                MouseRests(static_cast<QWidget*>(watched), mouse->globalPosition().toPoint());
            }
            break;
        }
        case QEvent::Leave:
            if (watched == target_) {
                Reset();
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::ApplicationDeactivate:
            if (watched != window_.get()) {
                Dismiss();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool ToolTipRequested(QObject* watched, QHelpEvent* help) {
        if (!watched->isWidgetType()) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->toolTip().isEmpty()) {
            // Qt offers the request to the parents in turn; a widget that draws its own
            // item tips keeps the plain hint.
            return false;
        }
        // Qt asks after its own pause; ours decides, so a request while ours runs waits.
        const bool pending = showTimer_.isActive() && target_ == widget;
        const bool shown = window_->isVisible() && target_ == widget;
        if (!pending && !shown && widget != dismissed_) {
            target_ = widget;
            lastMouse_ = help->globalPos();
            Show();
        }
        help->accept();
        return true;
    }

    void MouseRests(QWidget* widget, QPoint global) {
        // Qt offers a move the control did not take to its parents too: the control under
        // the mouse decides, whichever receives the move.
        QWidget* top = widget->window();
        QWidget* under = top->childAt(top->mapFromGlobal(global));
        QWidget* tip = TipWidget(under ? under : top);
        lastMouse_ = global;
        if (tip == target_) {
            return;
        }
        Reset();
        target_ = tip;
        if (tip) {
            showTimer_.start(pauses_.ShowPause);
        }
    }

    void ShowPending() {
        if (target_ && target_->isVisible() && target_ != dismissed_) {
            Show();
        }
    }

    void Show() {
        showTimer_.stop();
        window_->ActivateHint(lastMouse_, target_->toolTip(), target_->screen());
        dismissed_ = nullptr;
        if (pauses_.HidePause > 0) {
            hideTimer_.start(pauses_.HidePause);
        }
    }

    // Hides the hint; it comes back only for another control.
    void Dismiss() {
        showTimer_.stop();
        hideTimer_.stop();
        window_->hide();
        dismissed_ = target_;
    }

    // The mouse has left the control: the next one starts afresh.
    void Reset() {
        showTimer_.stop();
        hideTimer_.stop();
        window_->hide();
        target_ = nullptr;
        dismissed_ = nullptr;
    }

    HintPauses pauses_;
    std::unique_ptr<TNewHint> window_;
    QTimer showTimer_;
    QTimer hideTimer_;
    QPointer<QWidget> target_;
    QPointer<QWidget> dismissed_;
    QPoint lastMouse_;
};

// Not a child of the application: a widget deleted with the application's children would
// outlive the widget system. Whoever installs a hint removes it (see CustomHintOwner).
QPointer<BalloonHintFilter> installed;

} // namespace

void RememberHintPauses() {
    remembered = HintPauses{QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay),
                            kPlatformHidePause};
}

HintPauses RememberedHintPauses() {
    if (!remembered) {
        RememberHintPauses();
    }
    return *remembered;
}

HintPauses ActiveHintPauses() {
    return active ? *active : RememberedHintPauses();
}

void InstallCustomHint(const std::optional<THintSettings>& settings) {
    const HintPauses platform = RememberedHintPauses();
    if (installed) {
        qApp->removeEventFilter(installed);
        delete installed.data();
    }
    QToolTip::hideText();
    if (settings) {
        installed = new BalloonHintFilter(*settings);
        qApp->installEventFilter(installed);
        active = HintPauses{settings->ShowPause, settings->HidePause};
    } else {
        active = platform;
    }
}

TNewHint* CustomHintWindow() {
    return installed ? installed->Window() : nullptr;
}

CustomHintOwner::~CustomHintOwner() {
    if (installed) {
        InstallCustomHint(std::nullopt);
    }
}

} // namespace carvelle::ui
