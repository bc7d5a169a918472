#pragma once

#include "item_actions.h"
#include "objects/kinds.h"

#include <QPointer>
#include <QWidget>

class QAbstractItemView;
class QStandardItemModel;

namespace carvelle::ui {

class TreeViewControl;

// ListView: author-defined items in one of four view styles (large icons, small icons, list,
// report with columns). An item that stands for a node of the paired tree view selects that
// node when clicked instead of running an action.
class ListViewControl final : public QWidget, public ItemActions {
    Q_OBJECT
public:
    ListViewControl(const kinds::ListView& model, QWidget* parent);
    std::optional<TCommand> ClickedCommand(const TCommand& own) override;

    // ShowNodeItems: shows `items` in place of the current ones; item i stands for links[i]
    // of `tree` where that is not null.
    void ShowItems(std::vector<TListBoxItem> items, std::vector<const TreeNode*> links,
                   TreeViewControl* tree);

    QAbstractItemView* View() const { return view_; }
    std::size_t ItemCount() const { return items_.size(); }
    // The item shown in a row of the view, and its icon as built.
    int ItemOfRow(int row) const;
    QImage ItemIcon(std::size_t item) const;
    const TreeNode* LinkOf(std::size_t item) const;

protected:
    bool event(QEvent* event) override;

private:
    void BuildListIcons();
    int SelectedItem() const;

    kinds::ListView model_;
    QStandardItemModel* itemsModel_;
    QAbstractItemView* view_;
    std::vector<TListBoxItem> items_;
    std::vector<const TreeNode*> links_;
    std::vector<QImage> icons_;
    QPointer<TreeViewControl> tree_;
};

} // namespace carvelle::ui
