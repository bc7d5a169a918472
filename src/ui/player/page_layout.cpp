#include "page_layout.h"

#include <QApplication>
#include <QEvent>
#include <QScrollBar>

#include <algorithm>

namespace carvelle::ui {

namespace {

int SurfaceSize(int visible, std::int64_t needed) {
    return static_cast<int>(
        std::clamp<std::int64_t>(std::max<std::int64_t>(visible, needed), 0, QWIDGETSIZE_MAX));
}

} // namespace

PageScrollBox::PageScrollBox(QWidget* parent) : QScrollArea(parent), surface_(new QWidget) {
    setObjectName(QStringLiteral("Panel1"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    surface_->setObjectName(QStringLiteral("Panel1Surface"));
    setWidget(surface_);
    // The page background covers everything; the window under it still paints, as it did
    // before the page had a scroll box (the player watches the window's first paint).
    viewport()->setAutoFillBackground(false);
    surface_->setAutoFillBackground(false);
    // The backdrop draws the part of the page background that shows, so scrolling redraws it.
    // The object that takes the focus is scrolled wholly into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && surface_->isAncestorOf(now)) {
            const QRect place(now->mapTo(surface_, QPoint(0, 0)), now->size());
            ensureVisible(place.center().x(), place.center().y(), place.width() / 2 + 1,
                          place.height() / 2 + 1);
        }
    });
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (backdrop_) {
                backdrop_->update();
            }
        });
    }
}

void PageScrollBox::SetBackdrop(QWidget* backdrop) {
    backdrop_ = backdrop;
    backdrop_->lower();
    backdrop_->setGeometry(surface_->rect());
}

void PageScrollBox::SetObjects(std::vector<QWidget*> controls, std::vector<ControlAlign> aligns) {
    for (QWidget* control : controls) {
        control->installEventFilter(this);
    }
    controls_ = std::move(controls);
    aligns_ = std::move(aligns);
    aligns_.resize(controls_.size(), ControlAlign::None);
    indexOf_.clear();
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        indexOf_.emplace(controls_[i], i);
    }
    // A page's objects start unscrolled, also after another page's.
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    Relayout();
}

void PageScrollBox::ClearObjects() {
    for (QWidget* control : controls_) {
        control->removeEventFilter(this);
    }
    controls_.clear();
    aligns_.clear();
    indexOf_.clear();
    laid_.clear();
    extent_ = {};
}

void PageScrollBox::Relayout() {
    // Scroll bars that come or go while laying out change the visible area: lay out again.
    if (laying_) {
        again_ = true;
        return;
    }
    laying_ = true;
    for (int round = 0; round < 4; ++round) {
        again_ = false;
        LayOutOnce();
        if (!again_) {
            break;
        }
    }
    laying_ = false;
}

AlignedControl PageScrollBox::Current(std::size_t index) const {
    const QRect place = controls_[index]->geometry();
    return {aligns_[index],
            {place.x(), place.y(), place.width(), place.height()},
            !controls_[index]->isHidden()};
}

bool PageScrollBox::ChangesLayout(std::size_t index) {
    if (index >= laid_.size()) {
        return true;
    }
    const AlignedControl now = Current(index);
    AlignedControl& was = laid_[index];
    if (now.Place == was.Place && now.Visible == was.Visible) {
        return false;
    }
    if (now.Align != ControlAlign::None) {
        return true;
    }
    // An unaligned control bears on the others only through the extent: it matters when it
    // now reaches past it, or when it reached the extent before and may have set it.
    const auto right = [](const AlignedControl& c) {
        return c.Visible ? static_cast<std::int64_t>(c.Place.Left) + std::max(0, c.Place.Width)
                         : std::int64_t{0};
    };
    const auto bottom = [](const AlignedControl& c) {
        return c.Visible ? static_cast<std::int64_t>(c.Place.Top) + std::max(0, c.Place.Height)
                         : std::int64_t{0};
    };
    if (right(now) > extent_.Width || bottom(now) > extent_.Height || right(was) >= extent_.Width ||
        bottom(was) >= extent_.Height) {
        return true;
    }
    was = now;
    return false;
}

void PageScrollBox::LayOutOnce() {
    std::vector<AlignedControl> placed;
    placed.reserve(controls_.size());
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        placed.push_back(Current(i));
    }
    const ControlsExtent extent = ExtentOfControls(placed);
    const QSize visible = viewport()->size();
    surface_->resize(SurfaceSize(visible.width(), extent.Width),
                     SurfaceSize(visible.height(), extent.Height));
    const std::vector<Bounds> places =
        AlignControls({0, 0, surface_->width(), surface_->height()}, placed);
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (aligns_[i] != ControlAlign::None && placed[i].Visible) {
            const Bounds& b = places[i];
            controls_[i]->setGeometry(b.Left, b.Top, b.Width, b.Height);
        }
    }
    if (backdrop_) {
        backdrop_->setGeometry(surface_->rect());
    }
    laid_.clear();
    laid_.reserve(controls_.size());
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        laid_.push_back(Current(i));
    }
    extent_ = ExtentOfControls(laid_);
}

bool PageScrollBox::viewportEvent(QEvent* event) {
    const bool handled = QScrollArea::viewportEvent(event);
    if (event->type() == QEvent::Resize) {
        Relayout();
    }
    return handled;
}

bool PageScrollBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched != surface_ && !laying_) {
        switch (event->type()) {
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::Resize:
            if (const auto found = indexOf_.find(watched);
                found == indexOf_.end() || ChangesLayout(found->second)) {
                Relayout();
            }
            break;
        default:
            break;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

} // namespace carvelle::ui
