/*
 * Runs one editor that works in two modes, chosen from which alternative the KindProperties
 * variant holds. In tree mode it edits a TreeView's nodes, shown in a QTreeWidget and addressed by
 * index paths. In list mode it edits a ListView's items in a QListWidget, where a path is the
 * single row index. Every change edits view_ through tree_ or listView_ and then calls Fill, which
 * rebuilds the widget, selects a path and calls ShowSelected to load the selected item into the
 * panel. The showing_ flag stops ShowSelected and SubItemsEdited from running while widgets are
 * being filled. In tree mode a nested list-mode instance edits the list items attached to one
 * node.
 */
#include "view_items_form.h"

#include "common/primitives.h"
#include "menu_editor_form.h"
#include "ui/common/message_seam.h"
#include "ui/common/model_conversion.h"
#include "ui/common/transparent_picture.h"
#include "ui/objects/item_rows.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace carvelle::ui {

namespace {

// Objects whose Kind() equals this value are the ones searched for as a TreeView's associated
// ListView.
constexpr std::uint8_t kListViewKind = 22;

// The same decoded picture is turned into an icon by TreeNodeIcon or ListItemIcon, depending on
// which widget will show it.
QIcon ItemIcon(const Picture& picture, QSize size, const QColor& fill, bool tree) {
    const QImage image = DecodeTransparentPicture(picture);
    return QIcon(QPixmap::fromImage(tree ? TreeNodeIcon(image, size, fill)
                                         : ListItemIcon(image, size, fill)));
}

// The rows are added depth first, so the widget's child order matches the order of each node's
// Children vector.
void AddNodeRows(QTreeWidget* view, QTreeWidgetItem* parent, const std::vector<TreeNode>& nodes,
                 QSize size, const QColor& fill) {
    for (const TreeNode& node : nodes) {
        auto* row = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(view);
        row->setText(0, ToQString(node.Item.Caption));
        row->setIcon(0, ItemIcon(node.Item.Icon, size, fill, true));
        AddNodeRows(view, row, node.Children, size, fill);
    }
}

// Walks a path one level at a time, for example {1, 0} takes top-level row 1 and then its child 0.
// An empty path yields null, and so does any index with no row.
QTreeWidgetItem* RowOfPath(QTreeWidget* view, const props::NodePath& path) {
    QTreeWidgetItem* row = nullptr;
    for (const std::size_t index : path) {
        const int i = static_cast<int>(index);
        row = row ? row->child(i) : view->topLevelItem(i);
        if (!row) {
            return nullptr;
        }
    }
    return row;
}

// The caption and text are converted as Latin-1, which suits the literal messages passed below.
void Inform(const char* caption, const char* text) {
    MessageSeam::Show({QString::fromLatin1(caption), QString::fromLatin1(text),
                       MessageIcon::Information, MessageButtons::Ok});
}

} // namespace

TViewItemsForm::TViewItemsForm(QWidget* parent, const ActionDialogContext& context,
                               KindProperties view, std::vector<bool> linked,
                               const std::vector<TAutoObject>& pageObjects)
    : ActionDialog(parent, QString()), context_(context), pageObjects_(pageObjects),
      view_(std::move(view)), linked_(std::move(linked)),
      panel_(new ItemPropertiesPanel(this, QStringLiteral("Item Properties"),
                                     QStringLiteral("Icon:"), context)),
      defaultIcon_(Button(QStringLiteral("Default Icon"))) {
    // Exactly one of tree_ and listView_ is set when view_ holds one of these kinds; both point
    // into view_, which the form owns for its whole life.
    tree_ = std::get_if<kinds::TreeView>(&view_);
    listView_ = std::get_if<kinds::ListView>(&view_);
    const QString caption =
        tree_ ? QStringLiteral("TreeView Item Editor") : QStringLiteral("ListView Item Editor");
    setWindowTitle(caption);
    setAccessibleName(caption);

    buttons_.Add = Button(QStringLiteral("&Add Item"), QStringLiteral("Add Item"));
    buttons_.Delete = Button(QStringLiteral("&Delete Item"), QStringLiteral("Delete Item"));
    buttons_.Clear = Button(QStringLiteral("C&lear"), QStringLiteral("Clear"));
    auto* buttonRow = new QHBoxLayout;
    QWidget* pane = nullptr;
    if (tree_) {
        nodes_ = new QTreeWidget(this);
        nodes_->setHeaderHidden(true);
        nodes_->setAccessibleName(QStringLiteral("Nodes"));
        pane = nodes_;
        addRoot_ = Button(QStringLiteral("Add Root Item"));
        buttonRow->addWidget(addRoot_);
        connect(addRoot_, &QPushButton::clicked, this, [this] { Add(true); });
        connect(nodes_, &QTreeWidget::currentItemChanged, this, &TViewItemsForm::ShowSelected);
    } else {
        // linked_ is padded with false or cut to the item count, so linked_[i] is valid for every
        // item index used by ShowSelected and Delete.
        linked_.resize(listView_ ? listView_->Items.size() : 0, false);
        list_ = new QListWidget(this);
        list_->setAccessibleName(QStringLiteral("Items"));
        pane = list_;
        connect(list_, &QListWidget::currentRowChanged, this, &TViewItemsForm::ShowSelected);
    }
    for (QPushButton* button : {buttons_.Add, buttons_.Delete, buttons_.Clear}) {
        buttonRow->addWidget(button);
    }

    QFormLayout* form = panel_->Form();
    // The button goes into the panel's form, and setParent makes the panel its owner.
    form->addRow(QString(), defaultIcon_);
    defaultIcon_->setParent(panel_);
    form->addRow(
        new QLabel(QStringLiteral("Please do not select too large image for the icon"), panel_));
    // Only tree mode gets the associated-items button; only list mode gets the sub-items box, so
    // each pointer stays null in the other mode.
    if (tree_) {
        associated_ = Button(QStringLiteral("Edit Items display in associated ListView Object..."));
        associated_->setParent(panel_);
        form->addRow(associated_);
        connect(associated_, &QPushButton::clicked, this, &TViewItemsForm::EditAssociatedItems);
    } else {
        subItems_ = new QPlainTextEdit(panel_);
        subItems_->setAccessibleName(QStringLiteral("Sub Items"));
        form->addRow(
            new QLabel(QStringLiteral("Sub Items for Report (one line for one item):"), panel_));
        form->addRow(subItems_);
        connect(subItems_, &QPlainTextEdit::textChanged, this, &TViewItemsForm::SubItemsEdited);
    }

    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(pane, 1);
    left->addLayout(buttonRow);
    body->addLayout(left, 1);
    body->addWidget(panel_, 1);
    layout->addLayout(body);
    AddOkCancel(layout);

    connect(buttons_.Add, &QPushButton::clicked, this, [this] { Add(false); });
    connect(buttons_.Delete, &QPushButton::clicked, this, &TViewItemsForm::Delete);
    connect(buttons_.Clear, &QPushButton::clicked, this, &TViewItemsForm::Clear);
    connect(defaultIcon_, &QPushButton::clicked, this, [this] {
        // Clearing the icon changes the row's picture, so the list is rebuilt while keeping the
        // same path selected.
        if (TListBoxItem* item = SelectedItem()) {
            item->Icon.Clear();
            MarkChanged();
            Fill(SelectedPath());
        }
    });
    panel_->Edited = [this] { MarkChanged(); };
    // Updates only the current row's text in whichever widget exists, without a rebuild.
    panel_->CaptionEdited = [this] {
        const QString text = panel_->CaptionEdit()->text();
        if (nodes_ && nodes_->currentItem()) {
            nodes_->currentItem()->setText(0, text);
        } else if (list_ && list_->currentItem()) {
            list_->currentItem()->setText(text);
        }
    };
    panel_->PictureChosen = [this] { Fill(SelectedPath()); };
    Fill(std::nullopt);
}

void TViewItemsForm::Fill(std::optional<props::NodePath> selected) {
    // showing_ is set across the rebuild so that any ShowSelected call reached during it returns
    // at once; the single call at the end does the work.
    showing_ = true;
    if (tree_) {
        const QSignalBlocker blocker(nodes_);
        const QSize size(IconExtent(tree_->IconWidth), IconExtent(tree_->IconHeight));
        nodes_->setIconSize(size);
        nodes_->clear();
        AddNodeRows(nodes_, nullptr, tree_->Nodes, size, ToQColor(tree_->Color));
        nodes_->expandAll();
        // A path that no longer has a row, such as one beyond the last node, gives null and leaves
        // no current item.
        nodes_->setCurrentItem(selected ? RowOfPath(nodes_, *selected) : nullptr);
    } else if (listView_) {
        const QSignalBlocker blocker(list_);
        const QSize size(IconExtent(listView_->IconWidth), IconExtent(listView_->IconHeight));
        list_->setIconSize(size);
        list_->clear();
        for (const TListBoxItem& item : listView_->Items) {
            list_->addItem(
                new QListWidgetItem(ItemIcon(item.Icon, size, ToQColor(listView_->Color), false),
                                    ToQString(item.Caption)));
        }
        // List mode uses only the first element of the path as the row; an empty path or none
        // clears the selection.
        list_->setCurrentRow(selected && !selected->empty() ? static_cast<int>(selected->front())
                                                            : -1);
    }
    showing_ = false;
    ShowSelected();
}

// In tree mode the path comes from the current row through PathOfRow; in list mode the row must
// also lie within the items, or no path is returned.
std::optional<props::NodePath> TViewItemsForm::SelectedPath() const {
    if (nodes_) {
        if (QTreeWidgetItem* row = nodes_->currentItem()) {
            return PathOfRow(row);
        }
        return std::nullopt;
    }
    const int row = list_->currentRow();
    if (!listView_ || row < 0 || static_cast<std::size_t>(row) >= listView_->Items.size()) {
        return std::nullopt;
    }
    return props::NodePath{static_cast<std::size_t>(row)};
}

TListBoxItem* TViewItemsForm::SelectedItem() {
    const std::optional<props::NodePath> path = SelectedPath();
    if (!path) {
        return nullptr;
    }
    if (tree_) {
        TreeNode* node = props::NodeAt(tree_->Nodes, *path);
        return node ? &node->Item : nullptr;
    }
    // The list-mode path is known to be in range because SelectedPath checked it against Items.
    return &listView_->Items[path->front()];
}

void TViewItemsForm::ShowSelected() {
    // The guard makes calls made while Fill or this method is running do nothing, which also stops
    // the setPlainText below from reaching SubItemsEdited.
    if (showing_) {
        return;
    }
    showing_ = true;
    const std::optional<props::NodePath> path = SelectedPath();
    TListBoxItem* item = SelectedItem();
    const std::size_t count = tree_ ? tree_->Nodes.size() : listView_ ? listView_->Items.size() : 0;
    // The count passed is the number of top-level nodes or list items, and the selected index is
    // the last element of the path.
    buttons_.Enable(count, path ? std::optional<std::size_t>(path->back()) : std::nullopt);
    defaultIcon_->setEnabled(item != nullptr);
    if (associated_) {
        associated_->setEnabled(item != nullptr);
    }
    if (item) {
        // A list item linked to a tree node is shown with the fixed flag set; tree nodes never
        // are.
        const bool fixed = !tree_ && linked_[path->front()];
        panel_->Show(PanelItem{&item->Caption, &item->Icon, &item->Command, fixed});
    } else {
        panel_->Show(std::nullopt);
    }
    if (subItems_) {
        // Stored sub-item text may use CRLF line breaks; they are turned into plain newlines for
        // the text box.
        subItems_->setPlainText(item ? ToQString(item->SubItemsText)
                                           .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                     : QString());
        subItems_->setEnabled(item != nullptr);
    }
    showing_ = false;
}

void TViewItemsForm::SubItemsEdited() {
    if (showing_) {
        return;
    }
    // The text is split on newlines and a trailing empty line is dropped, so "a\nb\n" becomes the
    // two lines "a" and "b" before JoinTextLines joins them.
    if (TListBoxItem* item = SelectedItem()) {
        std::vector<std::string> lines;
        for (const QString& line : subItems_->toPlainText().split('\n')) {
            lines.push_back(FromQString(line));
        }
        if (!lines.empty() && lines.back().empty()) {
            lines.pop_back();
        }
        item->SubItemsText = JoinTextLines(lines);
        MarkChanged();
    }
}

void TViewItemsForm::Add(bool root) {
    if (tree_) {
        // A root node is added at the top level; otherwise AddTreeChild places the node relative
        // to the selected path, which may be none. Either way the new node's path is selected.
        const props::NodePath added = root ? props::AddTreeRoot(tree_->Nodes)
                                           : props::AddTreeChild(tree_->Nodes, SelectedPath());
        MarkChanged();
        Fill(added);
        return;
    }
    // linked_ grows with Items so that both keep the same length; a new item is never linked.
    listView_->Items.push_back(props::NewListItem());
    linked_.push_back(false);
    MarkChanged();
    Fill(props::NodePath{listView_->Items.size() - 1});
}

void TViewItemsForm::Delete() {
    const std::optional<props::NodePath> path = SelectedPath();
    if (!path) {
        return;
    }
    if (tree_) {
        props::DeleteTreeNode(tree_->Nodes, *path);
    } else if (linked_[path->front()]) {
        Inform("Delete Item", "Can not delete the item that is associated with a TreeVeiw item.");
        return;
    } else {
        const auto at = static_cast<std::ptrdiff_t>(path->front());
        listView_->Items.erase(listView_->Items.begin() + at);
        linked_.erase(linked_.begin() + at);
    }
    MarkChanged();
    Fill(std::nullopt);
}

void TViewItemsForm::Clear() {
    if (tree_) {
        tree_->Nodes.clear();
    } else {
        // In list mode Clear removes only the items that RemoveUnlinkedItems treats as unlinked,
        // so linked items remain.
        props::RemoveUnlinkedItems(listView_->Items, linked_);
    }
    MarkChanged();
    Fill(std::nullopt);
}

void TViewItemsForm::EditAssociatedItems() {
    const std::optional<props::NodePath> path = SelectedPath();
    TreeNode* node = path ? props::NodeAt(tree_->Nodes, *path) : nullptr;
    if (!node) {
        return;
    }
    // When no associated ListView is found, the nested editor uses this default-constructed
    // ListView's icon sizes.
    kinds::ListView shown;
    const auto found =
        std::find_if(pageObjects_.begin(), pageObjects_.end(), [this](const TAutoObject& object) {
            return object.Kind() == kListViewKind &&
                   object.Command.Name == tree_->AssociatedListView;
        });
    if (found == pageObjects_.end()) {
        Inform("Associated ListView", "The TreeView has no Associated ListView, you can set the "
                                      "AssociatedListView property of the TreeView.");
    } else {
        // The find matched on kind, so this object's properties are expected to hold the ListView
        // alternative.
        const auto& associated = std::get<kinds::ListView>(found->Properties);
        shown.IconWidth = associated.IconWidth;
        shown.IconHeight = associated.IconHeight;
    }
    shown.Items = node->Item.ListItems;
    // The nested editor's linked flags come from props::LinkedItems, given the node's item count
    // and its child count.
    std::vector<bool> linked = props::LinkedItems(shown.Items.size(), node->Children.size());
    TViewItemsForm nested(this, context_, shown, std::move(linked), pageObjects_);
    // Changes are copied back only when the nested dialog was accepted and it reports a change; a
    // cancelled dialog leaves the node as it was.
    if (nested.exec() == QDialog::Accepted && nested.ChangedAndAccepted()) {
        // The node may have moved in memory while the nested editor ran: look it up again.
        props::NodeAt(tree_->Nodes, *path)->Item.ListItems =
            std::get<kinds::ListView>(nested.View()).Items;
        MarkChanged();
    }
}

} // namespace carvelle::ui
