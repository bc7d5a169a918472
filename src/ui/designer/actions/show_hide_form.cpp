/*
 * Builds the dialog that edits a visibility set: eight checkable lists of the page's object names
 * or distinct group names, ticked where the stored set names them. ListsOf, kLabels and lists_
 * share one index order, so the constructor and Commit address the same list at each position.
 * Commit reads the ticked names into a new set, encodes it, and replaces the value only when the
 * encoding differs.
 */
#include "show_hide_form.h"

#include "actions/encoded_targets.h"
#include "ui/common/model_conversion.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace carvelle::ui {

namespace {

// The order must match kLabels and the constructor's index < 4 test: the four group lists come
// first, then the four object lists.
std::array<std::vector<std::string>*, 8> ListsOf(VisibilitySet& set) {
    return {&set.ShowGroups,  &set.HideGroups,  &set.EnableGroups,  &set.DisableGroups,
            &set.ShowObjects, &set.HideObjects, &set.EnableObjects, &set.DisableObjects};
}

// Parallel to ListsOf: each label names the list at the same index.
const std::array<const char*, 8> kLabels{"Show Group:",
                                         "Hide Group:",
                                         "Enable Group:",
                                         "Disable Group:",
                                         "Check Objects to Show:",
                                         "Check Objects to Hide:",
                                         "Check Objects to Enable:",
                                         "Check Objects to Disable:"};

} // namespace

ShowHideForm::ShowHideForm(QWidget* parent, const ActionDialogContext& context, std::string value)
    : ActionDialog(parent, QStringLiteral("Show/Hide Enabe/Disable Objects")),
      value_(std::move(value)) {
    QStringList objects;
    QStringList groups;
    // Object names are added once per object, repeats included. Group names are added once each,
    // in first-seen order, and empty group names are skipped.
    for (const PageObjectRef& object : context.Objects) {
        objects << ToQString(object.Name);
        const QString group = ToQString(object.GroupName);
        if (!group.isEmpty() && !groups.contains(group)) {
            groups << group;
        }
    }
    bool complete = false;
    // Stored names that match no object or group get no item, so they disappear when Commit
    // re-encodes the lists.
    VisibilitySet stored = ParseVisibilitySet(value_, complete);
    const auto storedLists = ListsOf(stored);

    auto* byObject = new QGroupBox(QStringLiteral("By Object Name"), this);
    auto* byGroup = new QGroupBox(QStringLiteral("By Group Name"), this);
    auto* objectGrid = new QGridLayout(byObject);
    auto* groupGrid = new QGridLayout(byGroup);
    // Indices 0–3 fill columns 0–3 of the group box, and indices 4–7 fill columns 0–3 of the
    // object box, through index % 4.
    for (int index = 0; index < 8; ++index) {
        const bool isGroup = index < 4;
        QWidget* box =
            ListBox(index, QString::fromLatin1(kLabels[static_cast<std::size_t>(index)]),
                    isGroup ? groups : objects, *storedLists[static_cast<std::size_t>(index)]);
        (isGroup ? groupGrid : objectGrid)->addWidget(box, 0, index % 4);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(byObject);
    layout->addWidget(byGroup);
    AddOkCancel(layout);
}

QWidget* ShowHideForm::ListBox(int index, const QString& label, const QStringList& names,
                               const std::vector<std::string>& ticked) {
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* list = new QListWidget(box);
    list->setAccessibleName(label);
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(name, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item is ticked only when its name appears in the stored vector exactly, case
        // included.
        const bool on = std::find(ticked.begin(), ticked.end(), FromQString(name)) != ticked.end();
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    // Recorded by index, so Commit and List can reach every list; the constructor's loop fills all
    // eight.
    lists_[static_cast<std::size_t>(index)] = list;
    auto* buttons = new QHBoxLayout;
    // Makes the two buttons, each capturing its own list. Their accessible names read like "Check
    // All Show Group:".
    for (const bool check : {true, false}) {
        const QString text = check ? QStringLiteral("Check All") : QStringLiteral("Uncheck All");
        QPushButton* button = Button(text, text + ' ' + label);
        connect(button, &QPushButton::clicked, this, [list, check] {
            for (int row = 0; row < list->count(); ++row) {
                list->item(row)->setCheckState(check ? Qt::Checked : Qt::Unchecked);
            }
        });
        buttons->addWidget(button);
    }
    layout->addWidget(new QLabel(label, box));
    layout->addWidget(list);
    layout->addLayout(buttons);
    return box;
}

bool ShowHideForm::Commit() {
    VisibilitySet set;
    const auto lists = ListsOf(set);
    // No entry of lists_ is null here, since the constructor filled all eight.
    for (std::size_t index = 0; index < lists.size(); ++index) {
        const QListWidget* list = lists_[index];
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->checkState() == Qt::Checked) {
                lists[index]->push_back(FromQString(list->item(row)->text()));
            }
        }
    }
    const std::string encoded = BuildVisibilitySet(set);
    // Commit always returns true, so OK closes the dialog even when nothing changed.
    SetChanged(encoded != value_);
    if (Changed()) {
        value_ = encoded;
    }
    return true;
}

} // namespace carvelle::ui
