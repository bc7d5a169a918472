#pragma once

#include "item_actions.h"
#include "objects/kinds.h"

#include <QComboBox>
#include <QPointer>
#include <QWidget>

#include <memory>

class QAbstractItemView;
class QFileIconProvider;
class QFileSystemModel;
class QModelIndex;
class QSortFilterProxyModel;
class QTreeView;

namespace carvelle::ui {

// ApplyShellRoot: the project folder, or the project folder followed directly by `root` when
// that folder exists (so a root is written with a leading backslash). A native path.
QString ShellRootPath(const std::string& projectFolder, const std::string& root);
// The text of a shell tree's first node: `root` without leading and trailing backslashes, or
// "CDROM" when that leaves nothing.
QString ShellRootCaption(const std::string& root);

class ShellListViewControl;
class ShellComboBoxControl;

// ShellTreeView: the folders below the root, the root itself as the first node. Folders load
// in the background, so a large folder does not hold up the page. The page hears the mouse on
// the folders, as on the other views: sounds, the object's click and the window drag.
class ShellTreeViewControl final : public QWidget {
    Q_OBJECT
public:
    ShellTreeViewControl(const kinds::ShellTreeView& model, const std::string& projectFolder,
                         QWidget* parent);
    ~ShellTreeViewControl() override;

    QString RootPath() const { return rootPath_; }
    // The folder of the selected node; empty without one.
    QString SelectedFolder() const;
    // Selects a folder at or below the root; false for any other.
    bool SelectFolder(const QString& path);
    void LinkList(ShellListViewControl* list);
    void LinkCombo(ShellComboBoxControl* combo);
    QTreeView* View() const { return view_; }
    QFileSystemModel* Files() const { return files_; }
    const std::string& ShellListView() const { return listName_; }

protected:
    bool event(QEvent* event) override;

private:
    void FolderSelected();

    QString rootPath_;
    std::string listName_;
    std::unique_ptr<QFileIconProvider> icons_;
    QFileSystemModel* files_;
    QSortFilterProxyModel* proxy_;
    QTreeView* view_;
    QPointer<ShellListViewControl> list_;
    QPointer<ShellComboBoxControl> combo_;
};

// ShellListView: the files and folders of one folder. A double click or Enter opens a file
// through the shell and enters a folder.
class ShellListViewControl final : public QWidget {
    Q_OBJECT
public:
    ShellListViewControl(const kinds::ShellListView& model, const std::string& projectFolder,
                         QWidget* parent);
    ~ShellListViewControl() override;

    QString Folder() const { return folder_; }
    void ShowFolder(const QString& path);
    // The tree that follows this list into the folders it enters.
    void LinkTree(ShellTreeViewControl* tree);
    QAbstractItemView* View() const { return view_; }
    QFileSystemModel* Files() const { return files_; }

protected:
    bool event(QEvent* event) override;

private:
    void Open(const QModelIndex& index);

    QString folder_;
    std::unique_ptr<QFileIconProvider> icons_;
    QFileSystemModel* files_;
    QAbstractItemView* view_;
    QPointer<ShellTreeViewControl> tree_;
};

// ShellComboBox: the root, the folders down to the current one and its subfolders; choosing
// one makes it current, and the linked tree follows. The choice is the object's click: a press
// that only opens the drop-down is none.
class ShellComboBoxControl final : public QComboBox, public ItemActions {
    Q_OBJECT
public:
    ShellComboBoxControl(const kinds::ShellComboBox& model, const std::string& projectFolder,
                         QWidget* parent);
    ~ShellComboBoxControl() override;

    QString Folder() const { return folder_; }
    void ShowFolder(const QString& path);
    void LinkTree(ShellTreeViewControl* tree);
    const std::string& ShellTreeView() const { return treeName_; }
    // The object's own action: the folders carry none.
    std::optional<TCommand> ClickedCommand(const TCommand& own) override { return own; }

private:
    void Refill();

    QString rootPath_;
    QString rootCaption_;
    QString folder_;
    std::string treeName_;
    std::unique_ptr<QFileIconProvider> icons_;
    QFileSystemModel* files_;
    QPointer<ShellTreeViewControl> tree_;
};

} // namespace carvelle::ui
