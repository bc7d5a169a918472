// What the mouse and the keys do on the page picture.
#include "designer/object_rules.h"
#include "designer/surface_mouse.h"
#include "designer/surface_rules.h"
#include "edit_form.h"
#include "objects/kind_blocks.h"
#include "objects/object_bounds.h"
#include "ui/designer/page_room.h"
#include "ui/player/auto_run_form.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>

namespace carvelle::ui {

namespace {

// Handles that share an axis get the same cursor: 1 and 5 one diagonal, 3 and 7 the other, 2 and 6
// vertical, 4 and 8 horizontal. Handle 0 gets the move cursor, and any other value the arrow.
Qt::CursorShape HandleCursor(int handle) {
    switch (handle) {
    case 1:
    case 5:
        return Qt::SizeFDiagCursor;
    case 2:
    case 6:
        return Qt::SizeVerCursor;
    case 3:
    case 7:
        return Qt::SizeBDiagCursor;
    case 4:
    case 8:
        return Qt::SizeHorCursor;
    case 0:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// Both edges are included. Example: Left 10, Width 20 contains x values from 10 through 30.
bool Contains(const Bounds& b, QPoint at) {
    return at.x() >= b.Left && at.x() <= b.Left + b.Width && at.y() >= b.Top &&
           at.y() <= b.Top + b.Height;
}

} // namespace

QPoint TEditForm::Snapped(QPoint at) const {
    if (!settings_.SnapToGrid) {
        return at;
    }
    return {SnapToGrid(at.x(), settings_.GridSizeX), SnapToGrid(at.y(), settings_.GridSizeY)};
}

void TEditForm::Insert(int kind, QPoint at) {
    if (!RoomForObjects(canvas_.Page(), 1)) {
        return;
    }
    // Snapped only after the room check passes; with snapping off the point stays as it is.
    at = Snapped(at);
    const PageSnapshot before = Snapshot();
    TPage& page = canvas_.Page();
    TAutoObject& object = CreateObject(page, static_cast<std::uint8_t>(kind), at.x(), at.y());
    object.Selected = true;
    ReorderObjects(page);
    // Makes PictureRelease swallow the next left release, so the click that inserted does not also
    // select at that point.
    justCreated_ = true;
    emit Inserted();
    RebuildObjects();
    emit Edited(QStringLiteral("Insert ") +
                    QString::fromLatin1(KindInfoOf(static_cast<std::uint8_t>(kind)).Name),
                before, -1);
    emit SelectionChanged();
}

void TEditForm::PicturePress(QMouseEvent& event) {
    // Picture coordinates less origin_ are page coordinates, which every object test below uses.
    const QPoint at = event.position().toPoint() - origin_;
    const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    // A refused pending edit stops the press entirely, even before the focus moves.
    if (!CommitEdit()) {
        return;
    }
    FocusSurface();
    // With a palette kind chosen, a left click only inserts; it starts neither a band nor a drag.
    if (event.button() == Qt::LeftButton && ChosenKind() >= 0) {
        Insert(ChosenKind(), at);
        return;
    }
    // Each press starts as a band and becomes a drag only when PressAt reports one.
    dragMode_ = 0;
    moved_ = false;
    // Taken before PressAt sees the objects, so a finished drag reports the page as it was before
    // the press.
    std::optional<PageSnapshot> before = Snapshot();
    const Press press = PressAt(
        canvas_.Page().Objects, [this](std::size_t i) { return Shown(i); }, at.x(), at.y(), ctrl);
    if (press.Mode == DragMode::Dragging) {
        dragMode_ = 2;
        handle_ = press.Handle;
        dragPoint_ = at;
        dragBefore_ = std::move(before);
    }
    anchor_ = at;
    UpdateOverlay();
}

void TEditForm::PictureMove(QMouseEvent& event) {
    const QPoint at = event.position().toPoint() - origin_;
    TPage& page = canvas_.Page();
    if (dragMode_ == 2) {
        // Measured from the last point the drag used, not from the press.
        const QPoint delta = at - dragPoint_;
        if (delta.isNull()) {
            return;
        }
        const bool snap = settings_.SnapToGrid;
        const DragStep step =
            DragSelected(page.Objects, handle_, delta.x(), delta.y(),
                         snap ? settings_.GridSizeX : 0, snap ? settings_.GridSizeY : 0);
        // A step that changes nothing leaves dragPoint_ where it was, so small movements add up
        // until they produce a step.
        if (step == DragStep{}) {
            return;
        }
        // The base is captured only on the first real step, so a press without movement never
        // renders it.
        if (!moved_) {
            BeginDragPictures();
        }
        moved_ = true;
        // With snapping, the point advances only by the step applied, so any part of the movement
        // the step did not use carries over to the next move.
        dragPoint_ = snap ? dragPoint_ + QPoint(step.Dx, step.Dy) : at;
        // Clamped on every step, so dragged objects never leave the panel.
        ClampToPanel(page.Objects, panel_.width(), panel_.height());
        Compose();
        return;
    }
    // In band mode any movement counts and replaces the band from the anchor to the mouse.
    if (dragMode_ == 0) {
        moved_ = true;
        band_ = QRect(anchor_, at).normalized();
        picture_->update();
        return;
    }
    // Idle: only the cursor follows the mouse.
    if (dragMode_ == -1) {
        SetHoverCursor(at);
    }
}

void TEditForm::SetHoverCursor(QPoint at) {
    const TPage& page = canvas_.Page();
    // Walks from the last object to the first; an unselected object met first sets the arrow, so
    // it hides the handles of selected objects under it.
    for (std::size_t i = page.Objects.size(); i-- > 0;) {
        if (!Shown(i)) {
            continue;
        }
        const Bounds b = ObjectBounds(page.Objects[i].Properties);
        if (!page.Objects[i].Selected) {
            if (Contains(b, at)) {
                picture_->setCursor(Qt::ArrowCursor);
                return;
            }
            continue;
        }
        if (const int handle = HandleAt(b, at.x(), at.y()); handle >= 0) {
            picture_->setCursor(HandleCursor(handle));
            return;
        }
    }
    picture_->setCursor(Qt::ArrowCursor);
}

void TEditForm::PictureRelease(QMouseEvent& event) {
    const QPoint at = event.position().toPoint() - origin_;
    const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    // Swallows the release of the click that just inserted an object.
    if (justCreated_ && event.button() == Qt::LeftButton) {
        justCreated_ = false;
        return;
    }
    TPage& page = canvas_.Page();
    const auto shown = [this](std::size_t i) { return Shown(i); };
    // Read before the state below is reset.
    const bool dragged = dragMode_ == 2 && moved_;
    // A band that moved selects what lies in it; a press that started no drag selects at the
    // point; a drag leaves the selection as PressAt set it.
    if (dragMode_ == 0 && moved_) {
        const QRect band = band_;
        SelectInBand(page.Objects, shown, {band.x(), band.y(), band.width(), band.height()}, ctrl);
    } else if (dragMode_ != 2) {
        SelectAtPoint(page.Objects, shown, at.x(), at.y(), ctrl);
    }
    const int handle = handle_;
    dragMode_ = -1;
    handle_ = -1;
    moved_ = false;
    band_ = QRect();
    if (dragged) {
        SyncGeometry();
        RedrawSurface();
        // Handle 0 is the body, so the edit is a move; any other handle is a resize.
        emit Edited(handle == 0 ? QStringLiteral("Move") : QStringLiteral("Resize"), *dragBefore_,
                    -1);
    } else {
        UpdateOverlay();
    }
    dragBefore_.reset();
    emit SelectionChanged();
    // The menu is requested after the selection is updated, so it sees the object just clicked.
    if (event.button() == Qt::RightButton) {
        emit MenuRequested(event.globalPosition().toPoint());
    }
}

bool TEditForm::KeyDown(const QKeyEvent& event) {
    // Delete only acts without modifiers; with any it goes on to the arrow test and, not being an
    // arrow, is not taken.
    if (event.key() == Qt::Key_Delete && event.modifiers() == Qt::NoModifier) {
        emit DeleteRequested();
        return true;
    }
    int dx = 0;
    int dy = 0;
    switch (event.key()) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    default:
        return false;
    }
    const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    const bool shift = event.modifiers().testFlag(Qt::ShiftModifier);
    TPage& page = canvas_.Page();
    const bool any = std::any_of(page.Objects.begin(), page.Objects.end(),
                                 [](const TAutoObject& o) { return o.Selected; });
    // Plain arrows, and any arrow with nothing selected, are taken here and do nothing, so the
    // catcher never moves its cursor.
    if ((!ctrl && !shift) || !any) {
        return true; // plain arrows do nothing on the surface
    }
    const PageSnapshot before = Snapshot();
    // Ctrl moves and Shift resizes; with both held, Ctrl wins.
    if (ctrl) {
        MoveSelected(page.Objects, dx, dy);
    } else {
        ResizeSelected(page.Objects, dx, dy);
    }
    SyncGeometry();
    RedrawSurface();
    // Consecutive key edits share the same keyRun_ value until Ctrl or Shift is released.
    emit Edited(ctrl ? QStringLiteral("Move") : QStringLiteral("Resize"), before, keyRun_);
    return true;
}

bool TEditForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == keyCatcher_) {
        // The catcher is a line edit only to hold the keyboard: the edit keys it would claim
        // for its text (Ctrl+C, Ctrl+V, Ctrl+Z...) go to the window's commands instead.
        if (event->type() == QEvent::ShortcutOverride) {
            // Ignoring the override leaves the key to the window's shortcuts; returning true keeps
            // it from the line edit.
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            // A false result lets the key reach the line edit.
            return KeyDown(static_cast<const QKeyEvent&>(*event));
        }
        if (event->type() == QEvent::KeyRelease) {
            const int key = static_cast<const QKeyEvent*>(event)->key();
            if (key == Qt::Key_Control || key == Qt::Key_Shift) {
                // A run of arrow keys ends: the next one is a step of its own.
                ++keyRun_;
                emit SelectionChanged();
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace carvelle::ui
