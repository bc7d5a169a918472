/*
 * Edits a copy of a menu tree in a dialog. A DropTree widget mirrors tree_, and the selected
 * node's caption, bitmap and command go to an ItemPropertiesPanel, which gets an extra Short Cut
 * combo in its form. Rows and nodes are linked only by NodePath, the child index at each level:
 * PathOfRow turns a row into a path, RowAt turns a path into a row, and props::NodeAt turns a path
 * into a node. Adding, deleting and dropping change tree_, mark the dialog changed and call
 * Rebuild. Rebuild recreates every row from tree_ and reselects by path, so the rows match tree_
 * after each such change.
 */
#include "menu_editor_form.h"

#include "designer/item_shortcuts.h"
#include "drop_views.h"
#include "ui/common/model_conversion.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace carvelle::ui {

// Walks up to the top, putting each level's index at the front. The third child of the second
// top-level row gives {1, 2}, and a null row gives an empty path.
props::NodePath PathOfRow(QTreeWidgetItem* row) {
    props::NodePath path;
    for (; row; row = row->parent()) {
        const int index = row->parent() ? row->parent()->indexOfChild(row)
                                        : row->treeWidget()->indexOfTopLevelItem(row);
        path.insert(path.begin(), static_cast<std::size_t>(index));
    }
    return path;
}

namespace {

// Adds rows depth first in vector order, so a row's index among its siblings equals its node's
// index; PathOfRow and RowAt rely on this.
void AddRows(QTreeWidgetItem* parent, QTreeWidget* tree,
             const std::vector<props::MenuNode>& nodes) {
    for (const props::MenuNode& node : nodes) {
        auto* row = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        row->setText(0, ToQString(node.Caption));
        AddRows(row, tree, node.Children);
    }
}

} // namespace

TMenuEditorForm::TMenuEditorForm(QWidget* parent, const ActionDialogContext& context,
                                 std::vector<props::MenuNode> tree)
    : ActionDialog(parent, QStringLiteral("Menu Editor")), tree_(std::move(tree)),
      nodes_(new DropTree(this)),
      panel_(new ItemPropertiesPanel(this, QStringLiteral("Menu Item Properties"),
                                     QStringLiteral("Image:"), context)),
      shortCut_(Choice(QStringLiteral("Short Cut"), {}, true)),
      addSub_(Button(QStringLiteral("Add Sub Item"))),
      delete_(Button(QStringLiteral("Delete Item"))) {
    nodes_->setAccessibleName(QStringLiteral("Menu Items"));
    for (const std::string& choice : props::ShortCutChoices()) {
        shortCut_->addItem(ToQString(choice));
    }
    shortCut_->setMaxVisibleItems(16);
    // The combo moves into the panel and becomes the form's second row, after the row at index 0.
    shortCut_->setParent(panel_);
    panel_->Form()->insertRow(1, QStringLiteral("Short Cut:"), shortCut_);
    QPushButton* addRoot = Button(QStringLiteral("Add Root Item"));

    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(nodes_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addRoot);
    buttons->addWidget(addSub_);
    buttons->addWidget(delete_);
    left->addLayout(buttons);
    body->addLayout(left, 1);
    body->addWidget(panel_, 1);
    layout->addLayout(body);
    AddOkCancel(layout);

    connect(addRoot, &QPushButton::clicked, this, [this] { AddNode(false); });
    connect(addSub_, &QPushButton::clicked, this, [this] { AddNode(true); });
    connect(delete_, &QPushButton::clicked, this, &TMenuEditorForm::DeleteNode);
    connect(nodes_, &QTreeWidget::currentItemChanged, this, &TMenuEditorForm::ShowSelected);
    // A drop arrives as the dragged row and the row it landed on; Drop applies it to tree_.
    nodes_->Dropped = [this](QTreeWidgetItem* dragged, QTreeWidgetItem* onto) {
        Drop(dragged, onto);
    };
    // textEdited fires only when the user types, so the setEditText call in ShowSelected does not
    // write a short cut back into the node.
    connect(shortCut_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (const std::optional<props::NodePath> path = SelectedPath()) {
            props::NodeAt(tree_, *path)->ShortCut = props::ShortCutOfText(FromQString(text));
        }
    });
    // Picking a listed entry stores its text through the same ShortCutOfText conversion as typing
    // does.
    connect(shortCut_, &QComboBox::activated, this, [this](int index) {
        if (const std::optional<props::NodePath> path = SelectedPath()) {
            props::NodeAt(tree_, *path)->ShortCut =
                props::ShortCutOfText(FromQString(shortCut_->itemText(index)));
        }
    });
    panel_->Edited = [this] { MarkChanged(); };
    panel_->CaptionEdited = [this] {
        if (QTreeWidgetItem* row = nodes_->currentItem()) {
            row->setText(0, panel_->CaptionEdit()->text());
        }
    };
    Rebuild(std::nullopt);
}

// Goes down from the top level. An index past the children at any level gives null, and so does an
// empty path.
QTreeWidgetItem* TMenuEditorForm::RowAt(const props::NodePath& path) const {
    QTreeWidgetItem* row = nullptr;
    for (const std::size_t index : path) {
        const int i = static_cast<int>(index);
        row = row ? row->child(i) : nodes_->topLevelItem(i);
        if (!row) {
            return nullptr;
        }
    }
    return row;
}

void TMenuEditorForm::Rebuild(const std::optional<props::NodePath>& selected) {
    // Blocking keeps clear() and setCurrentItem from calling ShowSelected on a half-built tree;
    // ShowSelected is called once at the end.
    const QSignalBlocker blocker(nodes_);
    nodes_->clear();
    AddRows(nullptr, nodes_, tree_);
    nodes_->expandAll();
    nodes_->setCurrentItem(selected ? RowAt(*selected) : nullptr);
    ShowSelected();
}

std::optional<props::NodePath> TMenuEditorForm::SelectedPath() const {
    QTreeWidgetItem* row = nodes_->currentItem();
    if (!row) {
        return std::nullopt;
    }
    return PathOfRow(row);
}

void TMenuEditorForm::ShowSelected() {
    const std::optional<props::NodePath> path = SelectedPath();
    // With no node, the sub-item, delete and short-cut controls are disabled, the short-cut text
    // is emptied and the panel is disabled.
    props::MenuNode* node = path ? props::NodeAt(tree_, *path) : nullptr;
    addSub_->setEnabled(node != nullptr);
    delete_->setEnabled(node != nullptr);
    shortCut_->setEnabled(node != nullptr);
    shortCut_->setEditText(node ? ToQString(props::ShortCutText(node->ShortCut)) : QString());
    if (node) {
        panel_->Show(PanelItem{&node->Caption, &node->Bitmap, &node->Command});
    } else {
        panel_->Show(std::nullopt);
    }
}

// A root item resets the path to empty and is appended to tree_. A sub-item needs a selection and
// is appended to that node's children. The new index is then pushed onto the path: adding a second
// child under {0} gives {0, 1}, which Rebuild selects.
void TMenuEditorForm::AddNode(bool underSelected) {
    std::optional<props::NodePath> path = SelectedPath();
    std::vector<props::MenuNode>* siblings = &tree_;
    if (underSelected) {
        if (!path) {
            return;
        }
        siblings = &props::NodeAt(tree_, *path)->Children;
    } else {
        path = props::NodePath{};
    }
    siblings->push_back(props::NewMenuNode());
    path->push_back(siblings->size() - 1);
    MarkChanged();
    Rebuild(path);
}

// The selection is not kept after deleting, because the old path may no longer exist.
void TMenuEditorForm::DeleteNode() {
    if (const std::optional<props::NodePath> path = SelectedPath()) {
        props::RemoveNode(tree_, *path);
        MarkChanged();
        Rebuild(std::nullopt);
    }
}

// Both paths are read from the rows before MoveNodeUnder changes tree_. It gives the moved node's
// new path; when it gives none, the tree and the changed flag are left alone.
void TMenuEditorForm::Drop(QTreeWidgetItem* dragged, QTreeWidgetItem* onto) {
    if (const std::optional<props::NodePath> moved =
            props::MoveNodeUnder(tree_, PathOfRow(dragged), PathOfRow(onto))) {
        MarkChanged();
        Rebuild(moved);
    }
}

} // namespace carvelle::ui
