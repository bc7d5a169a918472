/*
 * Shows a tree of stored nodes in a QTreeView whose items keep a pointer back to their node, drawn
 * by a delegate that highlights only a node's text. The constructor copies the nodes into nodes_
 * and builds one item per node recursively, recording each in itemOf_ for SelectNode. Mouse and
 * key handlers limit selection to the icon and text and report clicks, which ClickedCommand turns
 * into the selected node's command. When a list view is paired, each selection change copies the
 * node's list items into that list.
 */
#include "tree_view_control.h"

#include "item_rows.h"
#include "list_box_control.h"
#include "list_view_control.h"
#include "objects/items_io.h"
#include "ui/common/model_conversion.h"
#include "ui/common/transparent_picture.h"
#include "viewport_mouse.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

namespace carvelle::ui {

namespace {

// Holds the node's address; NodeOf reads it back.
constexpr int kNodeRole = Qt::UserRole + 1;
constexpr int kTextPadding = 2;

// A node as the system's tree draws it: icon, 3 pixels, then the text, whose box alone shows
// the selection; a hot-tracked node is underlined under the pointer.
class NodeDelegate final : public QStyledItemDelegate {
public:
    NodeDelegate(QSize iconSize, bool hotTrack, QObject* parent)
        : QStyledItemDelegate(parent), iconSize_(iconSize), hotTrack_(hotTrack) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        const QRect cell = option.rect;
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        // Centres the icon vertically: a 20-high cell and a 16-high icon put it 2 pixels down.
        const int iconTop = cell.top() + (cell.height() - iconSize_.height()) / 2;
        icon.paint(painter, QRect(QPoint(cell.left(), iconTop), iconSize_));
        QFont font = option.font;
        const bool hot = hotTrack_ && (option.state & QStyle::State_MouseOver);
        font.setUnderline(hot);
        const QString text = index.data(Qt::DisplayRole).toString();
        const QRect box = TextBox(cell, QFontMetrics(font), text);
        QColor ink = option.palette.color(QPalette::Text);
        if (option.state & QStyle::State_Selected) {
            // Only the text box is highlighted, not the icon or the rest of the row.
            painter->fillRect(box, option.palette.color(QPalette::Highlight));
            ink = option.palette.color(QPalette::HighlightedText);
        } else if (hot) {
            ink = option.palette.color(QPalette::Link);
        }
        painter->setFont(font);
        painter->setPen(ink);
        painter->drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QFontMetrics metrics(option.font);
        // An icon of 16×16 and text 40 wide give 16 + 3 + 40 + 4 = 63 wide, and the height is the
        // taller of icon and font plus 2.
        const int width = iconSize_.width() + 3 +
                          metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString()) +
                          2 * kTextPadding;
        return {width, std::max(iconSize_.height(), metrics.height()) + 2};
    }

    QRect TextBox(const QRect& cell, const QFontMetrics& metrics, const QString& text) const {
        // Shared by paint and NodeArea, so hit-testing matches what is drawn.
        return {cell.left() + iconSize_.width() + 3, cell.top(),
                metrics.horizontalAdvance(text) + 2 * kTextPadding, cell.height()};
    }

private:
    QSize iconSize_;
    bool hotTrack_;
};

} // namespace

const TreeNode* NodeOf(const QModelIndex& index) {
    // An index without the role yields 0 and so a null node; the pointer stays valid only while
    // nodes_ is left unchanged.
    return reinterpret_cast<const TreeNode*>(index.data(kNodeRole).value<quintptr>());
}

TreeViewControl::TreeViewControl(const kinds::TreeView& model, QWidget* parent)
    : QTreeView(parent), nodes_(model.Nodes), nodesModel_(new QStandardItemModel(this)),
      iconSize_(std::max(1, IconExtent(model.IconWidth)),
                std::max(1, IconExtent(model.IconHeight))),
      fill_(ToQColor(model.Color)), expandLevels_(model.ExpandLevels),
      associatedListView_(model.AssociatedListView) {
    setModel(nodesModel_);
    setHeaderHidden(true);
    setItemDelegate(new NodeDelegate(iconSize_, model.HotTrack, this));
    setIconSize(iconSize_);
    setRootIsDecorated(model.ShowRoot);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFrameShape(model.Border != 0 ? QFrame::StyledPanel : QFrame::NoFrame);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    // Hover must be on for the delegate to see State_MouseOver for hot tracking.
    viewport()->setAttribute(Qt::WA_Hover);
    setFont(ToQFont(model.Font));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, fill_);
    palette.setColor(QPalette::Text, ToQColor(model.Font.Color));
    setPalette(palette);
    // Must be built before AddNodes, which gives it to every node without a picture.
    frame_ = NodeIcon(QImage()); // shared by the nodes without a picture
    // Walks the member nodes_, not the model's, so stored addresses point into this control's own
    // copy.
    AddNodes(nodesModel_->invisibleRootItem(), nodes_, 0);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { ShowNodeItems(); });
    RelayViewportMouse(*this); // the page plays the object's mouse sounds
}

bool TreeViewControl::event(QEvent* event) {
    return EndRelayedMouse(event) || QTreeView::event(event);
}

void TreeViewControl::AddNodes(QStandardItem* parent, const std::vector<TreeNode>& nodes,
                               int level) {
    // BuildTreeIcons: every node's icon inset in a bitmap of the control colour; with expand,
    // the levels above ExpandLevels open.
    for (const TreeNode& node : nodes) {
        auto* item = new QStandardItem(ToQString(node.Item.Caption));
        const QImage picture = DecodeTransparentPicture(node.Item.Icon);
        item->setIcon(picture.isNull() ? frame_ : NodeIcon(picture));
        // Both the item data and itemOf_ hold addresses of elements in nodes_, so nodes_ must not
        // be resized while the items exist.
        item->setData(QVariant::fromValue(reinterpret_cast<quintptr>(&node)), kNodeRole);
        item->setEditable(false);
        parent->appendRow(item);
        itemOf_[&node] = item;
        AddNodes(item, node.Children, level + 1);
        // Set after the children are added; with ExpandLevels 1 the top level opens and deeper
        // levels stay closed.
        setExpanded(item->index(), level < expandLevels_);
    }
}

QIcon TreeViewControl::NodeIcon(const QImage& picture) const {
    return QIcon(QPixmap::fromImage(TreeNodeIcon(picture, iconSize_, fill_)));
}

std::optional<TCommand> TreeViewControl::ClickedCommand(const TCommand& own) {
    // The selected node's command takes precedence over the control's own.
    if (const TreeNode* node = SelectedNode()) {
        return node->Item.Command;
    }
    return own;
}

void TreeViewControl::PairWith(ListViewControl* list) {
    list_ = list;
}

const TreeNode* TreeViewControl::SelectedNode() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? nullptr : NodeOf(selected.first());
}

void TreeViewControl::SelectNode(const TreeNode* node) {
    const auto found = itemOf_.find(node);
    if (found == itemOf_.end()) {
        return;
    }
    const QModelIndex index = found->second->index();
    // Every ancestor is opened so the node is visible before it is selected and scrolled to.
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) {
        expand(up);
    }
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void TreeViewControl::SelectFirstNode() {
    if (nodesModel_->rowCount() > 0) {
        selectionModel()->setCurrentIndex(nodesModel_->index(0, 0),
                                          QItemSelectionModel::ClearAndSelect);
    }
}

QRect TreeViewControl::NodeArea(const QModelIndex& index) const {
    const QRect cell = visualRect(index);
    const auto* delegate = static_cast<const NodeDelegate*>(itemDelegate());
    const QRect text =
        delegate->TextBox(cell, QFontMetrics(font()), index.data(Qt::DisplayRole).toString());
    // Widened left by the icon and its 3-pixel gap, so the icon counts as part of the node.
    return text.adjusted(-(iconSize_.width() + 3), 0, 0, 0);
}

bool TreeViewControl::OnBranch(const QPoint& at) const {
    const QModelIndex index = indexAt(at);
    // Points left of the item's rectangle lie in the indentation, where the expand marks are.
    return index.isValid() && at.x() < visualRect(index).left();
}

void TreeViewControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        const QModelIndexList selected = selectionModel()->selectedIndexes();
        // A press outside the selected node's icon and text clears the selection first, so a click
        // on empty space leaves nothing selected.
        if (!selected.isEmpty() && !NodeArea(selected.first()).contains(at)) {
            selectionModel()->clear();
        }
        // Only a node's icon and text select it, as in the system's tree.
        const QModelIndex under = indexAt(at);
        // Presses on the branch marks go on to QTreeView, so expanding still works.
        if (under.isValid() && !OnBranch(at) && !NodeArea(under).contains(at)) {
            setFocus(Qt::MouseFocusReason);
            return;
        }
    }
    QTreeView::mousePressEvent(event);
}

void TreeViewControl::mouseReleaseEvent(QMouseEvent* event) {
    QTreeView::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    // Reported after QTreeView has updated the selection; a click on empty space reaches
    // ClickedCommand with nothing selected and so gives the control's own command.
    if (event->button() == Qt::LeftButton && viewport()->rect().contains(at) && !OnBranch(at)) {
        ReportClick();
    }
}

void TreeViewControl::keyPressEvent(QKeyEvent* event) {
    // Click keys report a click and are not passed on.
    if (IsClickKey(event->key())) {
        ReportClick();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void TreeViewControl::ShowNodeItems() {
    const TreeNode* node = SelectedNode();
    if (!list_ || !node) {
        return;
    }
    // Copies made through the stored item record, so the list owns items of its own.
    std::vector<TListBoxItem> items;
    std::vector<const TreeNode*> links;
    for (std::size_t i = 0; i < node->Item.ListItems.size(); ++i) {
        MemoryStream stream;
        TListBoxItem copy;
        // A failed write still pushes a default item, keeping items and links the same length.
        if (WriteItem(stream, node->Item.ListItems[i], ItemForm::WithText)) {
            stream.Seek(0);
            ReadItem(stream, copy, ItemForm::WithText);
        }
        items.push_back(std::move(copy));
        // List item i is linked to child i, so 3 items and 2 children give a null third link.
        links.push_back(i < node->Children.size() ? &node->Children[i] : nullptr);
    }
    list_->ShowItems(std::move(items), std::move(links), this);
}

} // namespace carvelle::ui
