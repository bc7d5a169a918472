#pragma once

#include "action_dialog.h"
#include "actions/encoded_targets.h"

class QTreeWidget;

namespace carvelle::ui {

// "Action Group": the actions of an "Action Group", run in list order.
class ActionGroupForm : public ActionDialog {
public:
    ActionGroupForm(QWidget* parent, const ActionDialogContext& context, std::string value);
    const std::string& Value() const { return value_; }

    QTreeWidget* List() const { return list_; }
    void AddAction();
    void EditSelected();

protected:
    bool Commit() override;

private:
    void Fill();

    const ActionDialogContext& context_;
    std::string value_;
    std::vector<ActionRecord> records_;
    QTreeWidget* list_;
};

} // namespace carvelle::ui
