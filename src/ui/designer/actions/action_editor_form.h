#pragma once

#include "action_dialog.h"
#include "actions/encoded_targets.h"

#include <optional>

class QLabel;

namespace carvelle::ui {

// Opens the dialog of a kind whose target is edited as a whole (file list, slide show, copy,
// load, show/hide); the new target when OK was pressed after a change, else nothing.
std::optional<std::string> EditActionSettings(QWidget* parent, const ActionDialogContext& context,
                                              std::uint8_t kind, const std::string& target);

// "Action Editor": one action of a group, its kind and its target.
class ActionEditorForm : public ActionDialog {
public:
    ActionEditorForm(QWidget* parent, const ActionDialogContext& context, ActionRecord record);
    // The action as edited; the one it was opened on unless OK was pressed after a change.
    const ActionRecord& Record() const { return ChangedAndAccepted() ? record_ : original_; }

    QComboBox* KindBox() const { return kind_; }
    QLabel* TargetLabel() const { return targetLabel_; }
    QLineEdit* TargetEdit() const { return targetEdit_; }
    QComboBox* TargetList() const { return targetList_; }
    QPushButton* MoreButton() const { return more_; }

protected:
    bool Commit() override;

private:
    std::uint8_t Kind() const;
    void KindChosen();
    void ShowTarget();
    void More();
    QStringList TargetChoices() const;

    const ActionDialogContext& context_;
    ActionRecord original_;
    ActionRecord record_;
    QComboBox* kind_;
    QLabel* targetLabel_;
    QLineEdit* targetEdit_;
    QComboBox* targetList_;
    QPushButton* more_;
};

} // namespace carvelle::ui
