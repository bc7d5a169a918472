#pragma once

#include "item_actions.h"
#include "objects/kinds.h"

#include <QIcon>
#include <QPointer>
#include <QTreeView>

#include <unordered_map>

class QStandardItem;
class QStandardItemModel;

namespace carvelle::ui {

class ListViewControl;

// TreeView: author-defined nodes with icons; the selected node chooses the action. Paired with
// a list view, it shows the selected node's list items there, as a file explorer does.
class TreeViewControl final : public QTreeView, public ItemActions {
    Q_OBJECT
public:
    TreeViewControl(const kinds::TreeView& model, QWidget* parent);
    std::optional<TCommand> ClickedCommand(const TCommand& own) override;

    // While played, the selection fills this list view (may be null).
    void PairWith(ListViewControl* list);
    void SelectNode(const TreeNode* node);
    void SelectFirstNode();
    const TreeNode* SelectedNode() const;
    // The node's icon and text area: its text widened to the left by the icon width + 3.
    QRect NodeArea(const QModelIndex& index) const;
    QStandardItemModel* Nodes() const { return nodesModel_; }
    const std::string& AssociatedListView() const { return associatedListView_; }

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AddNodes(QStandardItem* parent, const std::vector<TreeNode>& nodes, int level);
    void ShowNodeItems();
    bool OnBranch(const QPoint& at) const;
    QIcon NodeIcon(const QImage& picture) const;

    std::vector<TreeNode> nodes_;
    QStandardItemModel* nodesModel_;
    std::unordered_map<const TreeNode*, QStandardItem*> itemOf_;
    QSize iconSize_;
    QColor fill_;
    QIcon frame_;
    int expandLevels_;
    std::string associatedListView_;
    QPointer<ListViewControl> list_;
};

// The node a model index stands for.
const TreeNode* NodeOf(const QModelIndex& index);

} // namespace carvelle::ui
