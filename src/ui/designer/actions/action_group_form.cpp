/*
 * Hosts the list editor for an action group. The encoded list in value_ is parsed into records_,
 * and the tree widget mirrors it one row per record. Add, Edit, Delete and Clear change records_
 * first and then call Fill to rebuild every row, so row and record indices stay in step. Add and
 * Edit open ActionEditorForm on a single record. Commit re-encodes records_ and replaces value_
 * only when the text differs.
 */
#include "action_group_form.h"

#include "action_editor_form.h"
#include "actions/action_names.h"
#include "ui/common/model_conversion.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace carvelle::ui {

namespace {

// Maps a record's decimal code to a byte, using 255 for anything unparsable or out of range. For
// example, "7" gives 7, while "300" or "-1" gives 255.
std::uint8_t CodeOf(const ActionRecord& record) {
    const std::int32_t code = ParseDecimal(record.Code).value_or(-1);
    return code >= 0 && code <= 255 ? static_cast<std::uint8_t>(code) : 255;
}

} // namespace

ActionGroupForm::ActionGroupForm(QWidget* parent, const ActionDialogContext& context,
                                 std::string value)
    : ActionDialog(parent, QStringLiteral("Action Group")), context_(context),
      value_(std::move(value)), records_(ParseActionList(value_)), list_(new QTreeWidget(this)) {
    list_->setAccessibleName(QStringLiteral("Actions"));
    list_->setHeaderLabels({QStringLiteral("Action"), QStringLiteral("Settings")});
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { EditSelected(); });
    QPushButton* add = Button(QStringLiteral("Add"));
    QPushButton* edit = Button(QStringLiteral("Edit"));
    QPushButton* remove = Button(QStringLiteral("Delete"));
    QPushButton* clear = Button(QStringLiteral("Clear"));
    connect(add, &QPushButton::clicked, this, &ActionGroupForm::AddAction);
    connect(edit, &QPushButton::clicked, this, &ActionGroupForm::EditSelected);
    // Walks rows from last to first so that erasing a record never shifts the index of a row still
    // to be checked. Fill then rebuilds the tree from what remains.
    connect(remove, &QPushButton::clicked, this, [this] {
        for (int row = list_->topLevelItemCount() - 1; row >= 0; --row) {
            if (list_->topLevelItem(row)->isSelected()) {
                records_.erase(records_.begin() + row);
            }
        }
        Fill();
    });
    connect(clear, &QPushButton::clicked, this, [this] {
        records_.clear();
        Fill();
    });
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {add, edit, remove, clear}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    AddOkCancel(layout);
    Fill();
}

void ActionGroupForm::Fill() {
    list_->clear();
    for (const ActionRecord& record : records_) {
        // The same clamped code names the action and formats its settings, so an unknown code
        // still gets a row.
        const std::uint8_t code = CodeOf(record);
        list_->addTopLevelItem(new QTreeWidgetItem(
            {ToQString(ActionName(code)), ToQString(TargetSummary(code, record.Target))}));
    }
}

void ActionGroupForm::AddAction() {
    // A new action starts as code "0" with show command "1". It is only appended if the editor
    // reports a change and OK, so an untouched default is never added.
    ActionRecord record;
    record.Code = "0";
    record.ShowCommand = "1";
    ActionEditorForm editor(this, context_, record);
    if (editor.exec() == QDialog::Accepted && editor.ChangedAndAccepted()) {
        records_.push_back(editor.Record());
        Fill();
        // Fill cleared the tree, so the new last row is selected again here.
        list_->setCurrentItem(list_->topLevelItem(list_->topLevelItemCount() - 1));
    }
}

void ActionGroupForm::EditSelected() {
    // Uses the current item, not the selection, so with several rows selected only the focused one
    // is edited.
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    if (row < 0) {
        return;
    }
    // A reference into records_, replaced in place. Fill runs only after the assignment, and the
    // row is reselected afterwards because Fill drops the current item.
    auto& record = records_[static_cast<std::size_t>(row)];
    ActionEditorForm editor(this, context_, record);
    if (editor.exec() == QDialog::Accepted && editor.ChangedAndAccepted()) {
        record = editor.Record();
        Fill();
        list_->setCurrentItem(list_->topLevelItem(row));
    }
}

bool ActionGroupForm::Commit() {
    // Compares the encoded texts, so deleting an action and adding an identical one back counts as
    // no change. Always returns true, since there is nothing to refuse.
    const std::string encoded = BuildActionList(records_);
    SetChanged(encoded != value_);
    if (Changed()) {
        value_ = encoded;
    }
    return true;
}

} // namespace carvelle::ui
