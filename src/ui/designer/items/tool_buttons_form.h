#pragma once

#include "item_list_buttons.h"
#include "item_properties_panel.h"
#include "objects/items.h"
#include "ui/designer/actions/action_dialog.h"

#include <QSize>

#include <optional>
#include <vector>

namespace carvelle::ui {

class DropList;

// "Tool Bar Buttons Editor": the page's tool-bar buttons and separators, each row with its
// picture; rows are dragged onto one another to reorder them.
class TToolButtonsForm final : public ActionDialog {
public:
    TToolButtonsForm(QWidget* parent, const ActionDialogContext& context,
                     std::vector<TAuToolButton> buttons, QSize imageSize);

    // The buttons as edited; write them back only when ChangedAndAccepted().
    const std::vector<TAuToolButton>& ToolButtons() const { return buttons_; }

    DropList* List() const { return list_; }
    ItemPropertiesPanel* Panel() const { return panel_; }
    QLineEdit* HintEdit() const { return hint_; }
    QPushButton* AddSeparatorButton() const { return addSeparator_; }
    const ItemListButtons& Buttons() const { return rowButtons_; }

protected:
    bool Commit() override { return true; }

private:
    void Fill(std::optional<std::size_t> selected);
    void ShowSelected();
    std::optional<std::size_t> Selected() const;
    void Append(TAuToolButton button);

    std::vector<TAuToolButton> buttons_;
    QSize imageSize_;
    DropList* list_;
    ItemPropertiesPanel* panel_;
    QLineEdit* hint_;
    QPushButton* addSeparator_;
    ItemListButtons rowButtons_;
};

// A new button as "&Add Button" and "Add Separator" make it.
TAuToolButton NewToolButton(bool separator);

} // namespace carvelle::ui
