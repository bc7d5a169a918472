#pragma once

#include "item_list_buttons.h"
#include "item_properties_panel.h"
#include "objects/kinds.h"
#include "ui/designer/actions/action_dialog.h"
#include "ui/objects/item_rows.h"

#include <QImage>

#include <optional>
#include <vector>

class QListWidget;

namespace carvelle::ui {

// "List Item Editor": the items of a ListBox or DropDownList, shown as the object draws them.
class TListItemsForm final : public ActionDialog {
public:
    TListItemsForm(QWidget* parent, const ActionDialogContext& context,
                   std::vector<TListBoxItem> items, const ItemRowLook& look);

    // The items as edited; write them back only when ChangedAndAccepted().
    const std::vector<TListBoxItem>& Items() const { return items_; }

    QListWidget* Preview() const { return preview_; }
    ItemPropertiesPanel* Panel() const { return panel_; }
    const ItemListButtons& Buttons() const { return buttons_; }

protected:
    bool Commit() override { return true; }

private:
    void Fill(std::optional<std::size_t> selected);
    void ShowSelected();
    std::optional<std::size_t> Selected() const;
    void Move(bool up);

    std::vector<TListBoxItem> items_;
    std::vector<QImage> icons_;
    QListWidget* preview_;
    ItemPropertiesPanel* panel_;
    ItemListButtons buttons_;
};

// How a ListBox or DropDownList draws its rows.
ItemRowLook RowLookOf(const KindProperties& properties);

} // namespace carvelle::ui
