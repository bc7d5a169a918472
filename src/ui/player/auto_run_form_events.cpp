// What the page window does with its objects' clicks, presses and keys.
#include "auto_run_form.h"

#include "browser_command.h"
#include "common/error_report.h"
#include "common/primitives.h"
#include "custom_cursors.h"
#include "designer/focus_order.h"
#include "designer/object_rules.h"
#include "key_preview.h"
#include "objects/kind_blocks.h"
#include "page_background.h"
#include "page_comments.h"
#include "page_frame.h"
#include "page_layout.h"
#include "page_menus.h"
#include "page_submission.h"
#include "project/page_locator.h"
#include "project/project_paths.h"
#include "run_action.h"
#include "ui/common/application_title.h"
#include "ui/common/model_conversion.h"
#include "ui/common/picture_decoder.h"
#include "ui/common/sound_player.h"
#include "ui/objects/explorer_control.h"
#include "ui/objects/item_actions.h"
#include "ui/objects/list_links.h"
#include "ui/objects/media_player_control.h"
#include "ui/objects/object_controls.h"
#include "ui/objects/slide_show_control.h"
#include "ui/objects/stored_cursor.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStatusBar>
#include <QTabBar>
#include <QThread>
#include <QToolBar>
#include <QVBoxLayout>

#include <map>
#include <utility>

namespace carvelle::ui {

// Looks the object up in controlIndex_ and gives -1 for any widget that is not registered there,
// such as image1_ or a child widget inside a control.
int TAutoRunForm::IndexOf(QObject* control) const {
    const auto found = controlIndex_.find(control);
    return found == controlIndex_.end() ? -1 : static_cast<int>(found->second);
}

// Makes grouped objects behave like radio buttons. On a click it clears Checked on every other
// object of the same kind and group, in both the model and its look, then checks the clicked one.
// For example, with three kind 2 objects in group "A", clicking the second leaves only the second
// checked. Objects of another kind in the same group are left alone.
void TAutoRunForm::ApplyGroupClick(std::size_t index) {
    TAutoObject& object = page_.Objects[index];
    const std::uint8_t kind = object.Kind();
    const bool grouped = object.Command.CheckStyleInGroup && !object.Command.GroupName.empty();
    if (!grouped || !(kind == 1 || kind == 2 || kind == 17)) {
        return;
    }
    for (std::size_t i = 0; i < page_.Objects.size(); ++i) {
        TAutoObject& other = page_.Objects[i];
        if (i == index || other.Kind() != kind || !other.Command.CheckStyleInGroup ||
            other.Command.GroupName != object.Command.GroupName) {
            continue;
        }
        other.Command.Checked = false;
        // A control may have no PointerLook; its model flag is still cleared.
        if (auto* look = PointerLook::Of(controls_[i])) {
            look->SetChecked(false);
        }
    }
    object.Command.Checked = true;
    if (auto* look = PointerLook::Of(controls_[index])) {
        look->SetChecked(true);
    }
}

// The order of checks matters. A timed page with ClickContinue closes on any object click, even in
// designer mode. Outside preview, the designer then ignores the click. Only after that do the
// button types, group, sound and action apply.
void TAutoRunForm::ObjectClicked(std::size_t index) {
    if (IsTimedPage() && page_.ClickContinue) {
        close();
        return;
    }
    if (session_.DesignerMode && !Previewing) {
        return;
    }
    const TAutoObject& object = page_.Objects[index];
    std::uint8_t buttonType = 0;
    if (const auto* button = std::get_if<kinds::Button>(&object.Properties)) {
        buttonType = button->ButtonType;
    } else if (const auto* imageButton = std::get_if<kinds::ImageButton>(&object.Properties)) {
        buttonType = imageButton->ButtonType;
    }
    // Types 1 and 2 both close the window; only type 1 sets Accepted, so type 2 leaves it false.
    if (buttonType == 1 || buttonType == 2) {
        Accepted = buttonType == 1;
        close();
        return;
    }
    if (buttonType == 3) {
        SubmitPage(*this);
        return;
    }
    ApplyGroupClick(index);
    PlayEventSound(object.Command.ClickSound);
    // A list's or tree's chosen item picks the action.
    ItemActions* items = ItemActions::Of(controls_[index]);
    // When the control has item actions, ClickedCommand may return nothing, and then no action
    // runs. Without item actions, the object's own command always runs.
    if (const std::optional<TCommand> chosen =
            items ? items->ClickedCommand(object.Command) : object.Command) {
        RunCommand(*chosen);
    }
}

// A background click closes the window only on a timed ClickContinue page or during preview;
// otherwise it does nothing.
void TAutoRunForm::BackgroundClicked() {
    if (IsTimedPage() && page_.ClickContinue) {
        close();
        return;
    }
    if (Previewing) {
        close();
    }
}

// Serves two sources: image1_, the page background, and the registered object controls. Each is
// handled in its own branch.
bool TAutoRunForm::eventFilter(QObject* watched, QEvent* event) {
    // Any left release on the background counts as a click, with no check that the press started
    // there.
    if (watched == image1_) {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            BackgroundClicked();
        } else if (event->type() == QEvent::ContextMenu && !popupMenu1_->isEmpty()) {
            popupMenu1_->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        } else if (event->type() == QEvent::MouseMove) {
            for (QWidget* control : controls_) {
                if (auto* look = PointerLook::Of(control)) {
                    look->SetHover(false);
                }
            }
        }
        // Background events are never consumed, so image1_ still handles them itself.
        return QDialog::eventFilter(watched, event);
    }
    // Paints and the other events of a control pass straight on: a page repaints every
    // control on every frame.
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        break;
    default:
        return QDialog::eventFilter(watched, event);
    }
    // Events from an unknown widget, or from an index beyond page_.Objects, pass on untouched.
    const int found = IndexOf(watched);
    if (found < 0 || static_cast<std::size_t>(found) >= page_.Objects.size()) {
        return QDialog::eventFilter(watched, event);
    }
    const auto index = static_cast<std::size_t>(found);
    const TCommand& command = page_.Objects[index].Command;
    // In the designer, sounds and looks always follow the mouse, but comments and window dragging
    // happen only in preview.
    const bool played = !session_.DesignerMode || Previewing;
    PointerLook* look = PointerLook::Of(controls_[index]);
    switch (event->type()) {
    case QEvent::Enter:
        PlayEventSound(command.MouseEnterSound);
        // Clearing every other control's hover here means at most one control shows the hover
        // look, even when a Leave was missed.
        for (std::size_t i = 0; i < controls_.size(); ++i) {
            if (i == index) {
                continue;
            }
            if (auto* other = PointerLook::Of(controls_[i])) {
                other->SetHover(false);
            }
        }
        if (look) {
            look->SetHover(true);
        }
        if (played) {
            comments_->Show(index);
        }
        break;
    case QEvent::Leave:
        PlayEventSound(command.MouseLeaveSound);
        if (look) {
            look->SetHover(false);
        }
        if (played) {
            comments_->Hide(index);
        }
        break;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The press point is in the control's own coordinates. MouseMove moves the window by the
        // offset from it, which keeps the grabbed point under the pointer.
        mouseDown_ = mouse->position().toPoint();
        doubleClicked_ = false;
        PlayEventSound(command.MouseDownSound);
        if (mouse->button() == Qt::LeftButton) {
            if (look) {
                look->SetPressed(true);
            }
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Dragging requires the left button alone: buttons() must equal LeftButton exactly, so
        // holding another button as well stops the move.
        if (command.WindowMoveHandle && mouse->buttons() == Qt::LeftButton && played) {
            move(pos() + mouse->position().toPoint() - mouseDown_);
        }
        if (look && (mouse->buttons() & Qt::LeftButton)) {
            // A held button keeps the pointer grabbed, so no Leave comes until it is let go:
            // the down look follows the pointer out and back in.
            look->SetHover(controls_[index]->rect().contains(mouse->position().toPoint()));
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        // The release that follows is skipped. The next press resets the flag in any case.
        doubleClicked_ = true;
        break;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        PlayEventSound(command.MouseUpSound);
        if (mouse->button() == Qt::LeftButton) {
            if (look) {
                look->SetPressed(false);
            }
            // std::exchange clears the flag, so only the one release after the double click is
            // skipped.
            if (std::exchange(doubleClicked_, false)) {
                break;
            }
            // A release outside the control cancels the click, as it would for a standard button.
            const bool inside = controls_[index]->rect().contains(mouse->position().toPoint());
            // Buttons and item lists report their clicks themselves.
            if (inside && !qobject_cast<QAbstractButton*>(controls_[index]) &&
                !ItemActions::Of(controls_[index])) {
                ObjectClicked(index);
                // The release is consumed only when it became a click; all other events still
                // reach the control.
                return true;
            }
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace carvelle::ui
