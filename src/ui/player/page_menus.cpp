/*
 * Builds menu bars and menus from stored menu items and takes them down again. FillMenu walks the
 * items recursively and turns each one into a separator, a submenu or a plain action. A plain
 * action hands its Hint string to `run` when clicked. Radio items are gathered into one
 * QActionGroup per GroupIndex, and checkable items keep the mark they should show in a dynamic
 * property. KeepCheckMarks uses that property after each click to put the marks back, or to record
 * them anew for items that check themselves. ClearMenu deletes the submenus, actions and groups
 * owned by the menu.
 */
#include "page_menus.h"

#include "ui/common/model_conversion.h"
#include "ui/common/stored_shortcut.h"
#include "ui/common/transparent_picture.h"

#include <QActionGroup>
#include <QMenu>

#include <algorithm>
#include <map>

namespace carvelle::ui {

namespace {

// Name of the dynamic property that holds the check mark an action should keep showing after a
// click.
constexpr const char* kShownChecked = "shownChecked";

// A click toggles only items that check themselves; any other keeps the marks of its group
// as they were.
void KeepCheckMarks(QAction* action, bool autoCheck) {
    QObject::connect(action, &QAction::triggered, action, [action, autoCheck] {
        // Without a group, only the clicked action has its mark put back.
        QList<QAction*> scope{action};
        if (QActionGroup* group = action->actionGroup()) {
            scope = group->actions();
        }
        // Qt has already flipped the mark of a self-checking item before `triggered` fires, so
        // recording every member makes that flip the state that stays.
        if (autoCheck) {
            for (QAction* member : scope) {
                member->setProperty(kShownChecked, member->isChecked());
            }
            return;
        }
        // The checked one first, so an exclusive group releases the clicked item.
        std::stable_partition(scope.begin(), scope.end(), [](QAction* member) {
            return member->property(kShownChecked).toBool();
        });
        for (QAction* member : scope) {
            member->setChecked(member->property(kShownChecked).toBool());
        }
    });
}

} // namespace

void FillMenu(QWidget& menu, const std::vector<TMenuItem>& items,
              const std::function<void(const std::string& action)>& run) {
    // Keyed by GroupIndex and local to this call, so a recursive call for a submenu starts its own
    // groups, even for equal indexes.
    std::map<std::uint8_t, QActionGroup*> radioGroups;
    for (const TMenuItem& item : items) {
        QAction* action = nullptr;
        // A caption of "-" makes a separator; every other field of that item is ignored.
        if (item.Caption == "-") {
            action = new QAction(&menu);
            action->setSeparator(true);
            menu.addAction(action);
            continue;
        }
        // An item with sub-items becomes a submenu filled with the same `run`; its action is the
        // submenu's own and runs nothing.
        if (!item.Items.empty()) {
            auto* sub = new QMenu(ToQString(item.Caption), &menu);
            FillMenu(*sub, item.Items, run);
            action = sub->menuAction();
        } else {
            action = new QAction(ToQString(item.Caption), &menu);
            // The Hint is copied into the handler, so it no longer depends on `items` after
            // FillMenu returns.
            const std::string compact = item.Hint;
            QObject::connect(action, &QAction::triggered, &menu, [run, compact] { run(compact); });
        }
        action->setEnabled(item.Enabled);
        action->setShortcut(StoredShortCut(item.ShortCut));
        const QImage bitmap = DecodeTransparentPicture(item.Bitmap);
        if (!bitmap.isNull()) {
            action->setIcon(QIcon(QPixmap::fromImage(bitmap)));
        }
        if (item.RadioItem) {
            // operator[] inserts a null pointer for a new index, so the first radio item of an
            // index creates the group; indexes 2, 2 and 5 give two groups.
            QActionGroup*& group = radioGroups[item.GroupIndex];
            if (!group) {
                group = new QActionGroup(&menu);
                // ExclusiveOptional lets a group have no checked member, which an all-unchecked
                // start and the restored marks depend on.
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            }
            group->addAction(action);
        }
        // Submenu entries never become checkable; other items are checkable only when they are
        // checked, check themselves or are radio items.
        if (item.Items.empty() && (item.Checked || item.AutoCheck || item.RadioItem)) {
            action->setCheckable(true);
            action->setChecked(item.Checked);
            action->setProperty(kShownChecked, item.Checked);
            KeepCheckMarks(action, item.AutoCheck);
        }
        menu.addAction(action);
        // Only a QMenu has a default action, so Default is ignored on a menu bar.
        if (auto* popup = qobject_cast<QMenu*>(&menu); popup && item.Default) {
            popup->setDefaultAction(action);
        }
    }
}

void ClearMenu(QWidget& menu) {
    for (QAction* action : menu.actions()) {
        menu.removeAction(action);
        // Deleting a submenu parented to this menu also deletes its menuAction, so that action is
        // not deleted a second time.
        if (QMenu* sub = action->menu(); sub && sub->parent() == &menu) {
            delete sub; // takes its own action with it
        } else if (action->parent() == &menu) {
            delete action;
        }
    }
    // Groups go after their actions; groups inside submenus were already deleted along with those
    // submenus.
    qDeleteAll(menu.findChildren<QActionGroup*>(QString(), Qt::FindDirectChildrenOnly));
}

} // namespace carvelle::ui
