#pragma once

#include "designer/item_trees.h"
#include "designer/menu_tree.h"
#include "item_properties_panel.h"
#include "ui/designer/actions/action_dialog.h"

#include <optional>
#include <vector>

class QComboBox;
class QTreeWidgetItem;

namespace carvelle::ui {

class DropTree;

// "Menu Editor": a menu bar or right-click menu as a tree of items with caption, short-cut,
// bitmap and action. Nodes are dragged onto others to nest them.
class TMenuEditorForm final : public ActionDialog {
public:
    TMenuEditorForm(QWidget* parent, const ActionDialogContext& context,
                    std::vector<props::MenuNode> tree);

    // The menu as edited; write it back only when ChangedAndAccepted().
    const std::vector<props::MenuNode>& Tree() const { return tree_; }

    DropTree* Nodes() const { return nodes_; }
    ItemPropertiesPanel* Panel() const { return panel_; }
    QComboBox* ShortCutBox() const { return shortCut_; }
    // The row of the node at `path`, or null.
    QTreeWidgetItem* RowAt(const props::NodePath& path) const;

protected:
    bool Commit() override { return true; }

private:
    void Rebuild(const std::optional<props::NodePath>& selected);
    void ShowSelected();
    std::optional<props::NodePath> SelectedPath() const;
    void AddNode(bool underSelected);
    void DeleteNode();
    void Drop(QTreeWidgetItem* dragged, QTreeWidgetItem* onto);

    std::vector<props::MenuNode> tree_;
    DropTree* nodes_;
    ItemPropertiesPanel* panel_;
    QComboBox* shortCut_;
    QPushButton* addSub_;
    QPushButton* delete_;
};

// The path of a tree widget row: its index at each level from the top.
props::NodePath PathOfRow(QTreeWidgetItem* row);

} // namespace carvelle::ui
