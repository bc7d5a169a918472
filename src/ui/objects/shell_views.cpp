/*
 * Builds a page's three shell views over file system models that load in the background, each kept
 * to a root made from the project folder. The tree shows the root as its first node through a
 * filtering proxy. When its current node changes, it pushes that folder to a linked list and combo
 * box. The list and combo box in turn make a linked tree select the folder they enter or choose.
 * Paths pass through Clean before they are compared.
 */
#include "shell_views.h"

#include "actions/shell_messages.h"
#include "common/error_report.h"
#include "common/native_path.h"
#include "item_rows.h"
#include "platform/shell.h"
#include "ui/common/model_conversion.h"
#include "view_look.h"
#include "viewport_mouse.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <filesystem>

namespace carvelle::ui {

namespace {

// Each combo entry keeps its full path under this role, since its shown text is an indented
// caption.
constexpr int kPathRole = Qt::UserRole + 1;

// Gives an absolute path without '.', '..' or doubled separators, so paths can be compared as
// text.
QString Clean(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// A prefix test on whole path parts: with root "/p", "/p/q" passes but "/pq" does not. A '/' is
// appended unless the root already ends in one, as "/" does.
bool AtOrBelow(const QString& path, const QString& root) {
    return path == root || path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + '/');
}

// Works for any model with a Font and a Color: Color fills the base, and the font's colour draws
// the text.
template <typename Model> void ApplyLook(QWidget& widget, const Model& model) {
    widget.setFont(ToQFont(model.Font));
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, ToQColor(model.Color));
    palette.setColor(QPalette::Text, ToQColor(model.Font.Color));
    widget.setPalette(palette);
    widget.setFocusPolicy(Qt::ClickFocus); // no tab stop
}

// The listing is read-only, sorted by name and leaves out "." and ".."; the icon provider stays
// owned by the caller.
QFileSystemModel* FileModel(QFileIconProvider& icons, QDir::Filters filter, QObject* parent) {
    auto* files = new QFileSystemModel(parent);
    files->setIconProvider(&icons);
    files->setFilter(filter | QDir::NoDotAndDotDot);
    files->setReadOnly(true);
    files->sort(0);
    return files;
}

// The tree shows the root folder itself as its first node: in the root's parent only the root
// passes, captioned with the stored root.
class RootNodeProxy final : public QSortFilterProxyModel {
public:
    RootNodeProxy(QFileSystemModel& files, QString root, QString caption, QObject* parent)
        : QSortFilterProxyModel(parent), files_(files), root_(std::move(root)),
          caption_(std::move(caption)) {}

    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole && index.column() == 0 &&
            files_.filePath(mapToSource(index)) == root_) {
            return caption_;
        }
        return QSortFilterProxyModel::data(index, role);
    }

protected:
    // Rows under the root, or under any folder below it, all pass. Above the root, only the root
    // and the folders on its way up pass. That keeps the root's parent reachable as the view's
    // root index, holding just the root.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const QString parentPath = files_.filePath(parent);
        if (!AtOrBelow(parentPath, root_)) {
            return files_.filePath(files_.index(row, 0, parent)) == root_ ||
                   AtOrBelow(root_, files_.filePath(files_.index(row, 0, parent)));
        }
        return true;
    }
    bool filterAcceptsColumn(int column, const QModelIndex&) const override { return column == 0; }

private:
    QFileSystemModel& files_;
    QString root_;
    QString caption_;
};

} // namespace

// The root is appended with no separator added. When the root is empty, or the result is not an
// existing folder, the project folder is used.
QString ShellRootPath(const std::string& projectFolder, const std::string& root) {
    const QString project = QString::fromStdString(FindNativePath(projectFolder).string());
    if (!root.empty()) {
        const std::filesystem::path folder = FindNativePath(projectFolder + root);
        std::error_code error;
        if (std::filesystem::is_directory(folder, error)) {
            return Clean(QString::fromStdString(folder.string()));
        }
    }
    return Clean(project);
}

// Example: "\Media\Clips\" trims to "Media\Clips", and "\\" trims to nothing.
QString ShellRootCaption(const std::string& root) {
    std::size_t first = root.find_first_not_of('\\');
    if (first == std::string::npos) {
        return QStringLiteral("CDROM");
    }
    const std::size_t last = root.find_last_not_of('\\');
    return ToQString(root.substr(first, last - first + 1));
}

ShellTreeViewControl::ShellTreeViewControl(const kinds::ShellTreeView& model,
                                           const std::string& projectFolder, QWidget* parent)
    : QWidget(parent), rootPath_(ShellRootPath(projectFolder, model.Root)),
      listName_(model.ShellListView), icons_(std::make_unique<QFileIconProvider>()),
      files_(FileModel(*icons_, QDir::AllDirs | QDir::Drives, this)),
      proxy_(new RootNodeProxy(*files_, rootPath_, ShellRootCaption(model.Root), this)),
      view_(new QTreeView(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    proxy_->setSourceModel(files_);
    view_->setModel(proxy_);
    view_->setHeaderHidden(true);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setFrameShape(model.Border != 0 ? QFrame::StyledPanel : QFrame::NoFrame);
    // The system's shell tree underlines the folder under the pointer when hot tracking.
    ViewLook look;
    look.HotTrack = model.HotTrack;
    look.HotTrackStyles = kinds::HotTrackStyle::UnderlineHot;
    ApplyViewLook(*view_, look);
    setFocusProxy(view_);
    ApplyLook(*this, model);
    RelayViewportMouse(*view_, *this);
    // The root's parent is listed (in the background) only to hold the root as first node.
    const QString parentPath = QFileInfo(rootPath_).dir().absolutePath();
    files_->setRootPath(parentPath);
    view_->setRootIndex(proxy_->mapFromSource(files_->index(parentPath)));
    const QModelIndex rootNode = proxy_->mapFromSource(files_->index(rootPath_));
    // The root starts selected and open. The signal is connected only afterwards, so linked views
    // get this folder when LinkList or LinkCombo runs.
    view_->setCurrentIndex(rootNode);
    view_->expand(rootNode);
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { FolderSelected(); });
}

ShellTreeViewControl::~ShellTreeViewControl() = default;

bool ShellTreeViewControl::event(QEvent* event) {
    return EndRelayedMouse(event) || QWidget::event(event);
}

QString ShellTreeViewControl::SelectedFolder() const {
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? files_->filePath(proxy_->mapToSource(current)) : QString();
}

bool ShellTreeViewControl::SelectFolder(const QString& path) {
    const QString folder = Clean(path);
    if (!AtOrBelow(folder, rootPath_)) {
        return false;
    }
    const QModelIndex index = proxy_->mapFromSource(files_->index(folder));
    // An invalid index means the model does not know the folder or the proxy filtered it out.
    if (!index.isValid()) {
        return false;
    }
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) {
        view_->expand(up);
    }
    view_->setCurrentIndex(index);
    view_->scrollTo(index);
    return true;
}

void ShellTreeViewControl::LinkList(ShellListViewControl* list) {
    list_ = list;
    FolderSelected();
}

void ShellTreeViewControl::LinkCombo(ShellComboBoxControl* combo) {
    combo_ = combo;
    FolderSelected();
}

void ShellTreeViewControl::FolderSelected() {
    const QString folder = SelectedFolder();
    if (folder.isEmpty()) {
        return;
    }
    // Views already on the folder are skipped, so a list or combo box that made the tree select it
    // is not reloaded.
    if (list_ && list_->Folder() != folder) {
        list_->ShowFolder(folder);
    }
    if (combo_ && combo_->Folder() != folder) {
        combo_->ShowFolder(folder);
    }
}

ShellListViewControl::ShellListViewControl(const kinds::ShellListView& model,
                                           const std::string& projectFolder, QWidget* parent)
    : QWidget(parent), icons_(std::make_unique<QFileIconProvider>()),
      files_(FileModel(*icons_, QDir::AllEntries, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // ViewStyle 3 is the report view, a flat tree that does not expand. Other styles use a list
    // view styled by ApplyListViewStyle, with 32-pixel icons for style 0 and 16-pixel icons
    // otherwise.
    if (model.ViewStyle == 3) {
        auto* report = new QTreeView(this);
        report->setRootIsDecorated(false);
        report->setItemsExpandable(false);
        report->setUniformRowHeights(true);
        view_ = report;
    } else {
        auto* list = new QListView(this);
        ApplyListViewStyle(*list, model.ViewStyle);
        list->setIconSize(model.ViewStyle == 0 ? QSize(32, 32) : QSize(16, 16));
        view_ = list;
    }
    layout->addWidget(view_);
    view_->setModel(files_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setFrameShape(model.Border != 0 ? QFrame::StyledPanel : QFrame::NoFrame);
    ViewLook look;
    look.HotTrack = model.HotTrack;
    look.HotTrackStyles = model.HotTrackStyles;
    ApplyViewLook(*view_, look);
    setFocusProxy(view_);
    ApplyLook(*this, model);
    RelayViewportMouse(*view_, *this);
    connect(view_, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { Open(index); });
    ShowFolder(ShellRootPath(projectFolder, model.Root));
}

ShellListViewControl::~ShellListViewControl() = default;

bool ShellListViewControl::event(QEvent* event) {
    return EndRelayedMouse(event) || QWidget::event(event);
}

void ShellListViewControl::ShowFolder(const QString& path) {
    folder_ = Clean(path);
    files_->setRootPath(folder_);
    view_->setRootIndex(files_->index(folder_));
}

void ShellListViewControl::LinkTree(ShellTreeViewControl* tree) {
    tree_ = tree;
}

void ShellListViewControl::Open(const QModelIndex& index) {
    if (!index.isValid()) {
        return;
    }
    const QString path = files_->filePath(index);
    // A folder is entered and the linked tree, if any, moves to it; SelectFolder refuses folders
    // outside the tree's root.
    if (files_->isDir(index)) {
        ShowFolder(path);
        if (tree_) {
            tree_->SelectFolder(path);
        }
        return;
    }
    ShellRequest request;
    request.File = path.toStdString();
    // Any other entry goes to the shell, and a result the shell does not count as success is shown
    // in an error box.
    const int result = CurrentShell().Execute(request);
    if (!ShellSucceeded(result)) {
        ShowErrorBox(ShellErrorText(result));
    }
}

ShellComboBoxControl::ShellComboBoxControl(const kinds::ShellComboBox& model,
                                           const std::string& projectFolder, QWidget* parent)
    : QComboBox(parent), rootPath_(ShellRootPath(projectFolder, model.Root)),
      rootCaption_(ShellRootCaption(model.Root)), treeName_(model.ShellTreeView),
      icons_(std::make_unique<QFileIconProvider>()),
      files_(FileModel(*icons_, QDir::AllDirs, this)) {
    ApplyLook(*this, model);
    // At least one row shows in the drop-down, even for a DropDownCount of 0 or less.
    setMaxVisibleItems(std::max(1, model.DropDownCount));
    setModel(new QStandardItemModel(this));
    // A folder's rows arrive after it loads, so the entries are rebuilt when the current folder
    // finishes loading; other folders are ignored.
    connect(files_, &QFileSystemModel::directoryLoaded, this, [this](const QString& path) {
        if (Clean(path) == folder_) {
            Refill();
        }
    });
    // activated fires only when the user chooses an entry. The folder and the tree follow the
    // choice first, and then it is reported as the object's click.
    connect(this, &QComboBox::activated, this, [this](int row) {
        const QString chosen = itemData(row, kPathRole).toString();
        ShowFolder(chosen);
        if (tree_) {
            tree_->SelectFolder(chosen);
        }
        ReportClick();
    });
    ShowFolder(rootPath_);
}

ShellComboBoxControl::~ShellComboBoxControl() = default;

void ShellComboBoxControl::ShowFolder(const QString& path) {
    const QString folder = Clean(path);
    // A path outside the root shows the root instead.
    folder_ = AtOrBelow(folder, rootPath_) ? folder : rootPath_;
    files_->setRootPath(folder_);
    Refill();
}

void ShellComboBoxControl::LinkTree(ShellTreeViewControl* tree) {
    tree_ = tree;
}

// Example: with root "/p" and folder "/p/a/b", the rows are the root (row 0), "  a", then "    b"
// (row 2, made current), then each subfolder of b indented six spaces. With the folder at the
// root, row 0 stays current.
void ShellComboBoxControl::Refill() {
    auto* entries = static_cast<QStandardItemModel*>(model());
    entries->clear();
    int depth = 0;
    auto add = [&](const QString& path, const QString& caption) {
        auto* entry = new QStandardItem(icons_->icon(QFileInfo(path)),
                                        QString(depth * 2, QLatin1Char(' ')) + caption);
        entry->setData(path, kPathRole);
        entries->appendRow(entry);
        return entries->rowCount() - 1;
    };
    // The root, then every folder on the way down to the current one, then its subfolders.
    add(rootPath_, rootCaption_);
    int current = 0;
    // The part of the folder below the root; ShowFolder has made folder_ start with rootPath_.
    const QString below = folder_.mid(rootPath_.size());
    QString path = rootPath_;
    for (const QString& part : below.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path += QLatin1Char('/') + part;
        ++depth;
        current = add(path, part);
    }
    ++depth;
    const QModelIndex parent = files_->index(folder_);
    // A folder that has not loaded yet has no rows here; the directoryLoaded handler calls Refill
    // again once it has.
    for (int row = 0; row < files_->rowCount(parent); ++row) {
        const QModelIndex child = files_->index(row, 0, parent);
        add(files_->filePath(child), files_->fileName(child));
    }
    setCurrentIndex(current);
}

} // namespace carvelle::ui
