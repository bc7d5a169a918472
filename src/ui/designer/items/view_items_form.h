#pragma once

#include "designer/item_trees.h"
#include "item_list_buttons.h"
#include "item_properties_panel.h"
#include "objects/object_record.h"
#include "ui/designer/actions/action_dialog.h"

#include <optional>
#include <vector>

class QListWidget;
class QPlainTextEdit;
class QTreeWidget;

namespace carvelle::ui {

// "ListView Item Editor" or "TreeView Item Editor": the items of a ListView, or the nodes of a
// TreeView with the list items each node gives its paired ListView.
class TViewItemsForm final : public ActionDialog {
public:
    // `view` is a ListView's or TreeView's properties; `linked` marks the ListView items that
    // stand for tree nodes; `pageObjects` are searched for a TreeView's associated ListView.
    TViewItemsForm(QWidget* parent, const ActionDialogContext& context, KindProperties view,
                   std::vector<bool> linked, const std::vector<TAutoObject>& pageObjects);

    // The object's properties as edited; write them back only when ChangedAndAccepted().
    const KindProperties& View() const { return view_; }
    bool IsTree() const { return tree_ != nullptr; }

    QListWidget* ListItems() const { return list_; }
    QTreeWidget* TreeNodes() const { return nodes_; }
    ItemPropertiesPanel* Panel() const { return panel_; }
    QPlainTextEdit* SubItemsBox() const { return subItems_; }
    QPushButton* AddRootButton() const { return addRoot_; }
    QPushButton* DefaultIconButton() const { return defaultIcon_; }
    QPushButton* AssociatedButton() const { return associated_; }
    const ItemListButtons& Buttons() const { return buttons_; }

protected:
    bool Commit() override { return true; }

private:
    void Fill(std::optional<props::NodePath> selected);
    void ShowSelected();
    std::optional<props::NodePath> SelectedPath() const;
    TListBoxItem* SelectedItem();
    void Add(bool root);
    void Delete();
    void Clear();
    void EditAssociatedItems();
    void SubItemsEdited();

    const ActionDialogContext& context_;
    const std::vector<TAutoObject>& pageObjects_;
    KindProperties view_;
    kinds::ListView* listView_ = nullptr;
    kinds::TreeView* tree_ = nullptr;
    std::vector<bool> linked_;
    bool showing_ = false;
    QListWidget* list_ = nullptr;
    QTreeWidget* nodes_ = nullptr;
    ItemPropertiesPanel* panel_;
    QPlainTextEdit* subItems_ = nullptr;
    QPushButton* addRoot_ = nullptr;
    QPushButton* defaultIcon_;
    QPushButton* associated_ = nullptr;
    ItemListButtons buttons_;
};

} // namespace carvelle::ui
