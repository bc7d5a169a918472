/*
 * Provides the object-template palette: a tab bar of template groups above an icon list of the
 * active group's templates. Every change of tab runs ListActive, which rebuilds the list from the
 * folder and fetches each icon from the shared TemplateIconPainter. ListActive also stores the
 * folder and group on the TemplateItemList so that a drag can read the template file. The commands
 * that add or delete groups, templates and items change the folders through the template library
 * and then relist or remove rows. They show an error box on failure.
 */
#include "template_palette.h"

#include "designer/template_library.h"
#include "new_lib_page_form.h"
#include "template_drag.h"
#include "template_icons.h"
#include "ui/common/message_seam.h"
#include "ui/common/model_conversion.h"

#include <QApplication>
#include <QFile>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace carvelle::ui {

namespace fs = std::filesystem;

namespace {

// Each item stores its template's file name here, and the commands read the name from this role
// rather than from the shown text.
constexpr int kNameRole = Qt::UserRole;
// A template larger than this is not a page object anyone drags; it is not read into memory.
constexpr qint64 kMaxDraggedBytes = 256 * 1024 * 1024;

void Fail(const QString& text) {
    MessageSeam::Show({QStringLiteral("Error"), text, MessageIcon::Error, MessageButtons::Ok});
}

// Shows a busy cursor for one scope and restores it on any return path.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TemplateItemList::TemplateItemList(QWidget* parent) : QListWidget(parent) {
    setViewMode(QListView::IconMode);
    setIconSize(QSize(kObjectTemplateIcon.Icon.Width, kObjectTemplateIcon.Icon.Height));
    // Static movement keeps items from being rearranged inside the list. DragOnly means the list
    // starts drags but accepts no drops.
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    // Extended selection allows several items to be selected, which DeleteItems acts on together.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
}

QStringList TemplateItemList::mimeTypes() const {
    return {QString::fromLatin1(kObjectTemplateMime)};
}

// Only the first selected item is carried by the drag. Returning null cancels the drag. That
// happens when the file is larger than 256 MiB or cannot be opened, and a missing file fails at
// open.
QMimeData* TemplateItemList::mimeData(const QList<QListWidgetItem*>& items) const {
    if (items.isEmpty()) {
        return nullptr;
    }
    const fs::path file = Folder / ToFileName(items.front()->data(kNameRole).toString());
    QFile in(FromFileName(file.string()));
    if (in.size() > kMaxDraggedBytes || !in.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    return ObjectTemplateMimeData({in.readAll(), Group, FromFileName(file.string())});
}

TemplatePalette::TemplatePalette(fs::path templates, TemplateIconPainter& painter, QWidget* parent)
    : QWidget(parent), objects_(ObjectTemplatesFolder(templates)), painter_(painter) {
    groups_ = new QTabBar(this);
    groups_->setObjectName(QStringLiteral("Template Groups"));
    groups_->setAccessibleName(groups_->objectName());
    groups_->setExpanding(false);
    items_ = new TemplateItemList(this);
    items_->setObjectName(QStringLiteral("Template Items"));
    items_->setAccessibleName(items_->objectName());
    items_->setToolTip(QStringLiteral("Drag and drop the item to the page"));
    items_->setMinimumHeight(72);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(groups_);
    layout->addWidget(items_, 1);
    // Every tab switch, including one made in code, relists the items.
    connect(groups_, &QTabBar::currentChanged, this, [this](int) { ListActive(); });
}

void TemplatePalette::Fill() {
    {
        // Blocking signals stops each removeTab and addTab call from relisting. The single
        // ListActive call below then lists the final state once.
        const QSignalBlocker quiet(groups_);
        while (groups_->count() > 0) {
            groups_->removeTab(0);
        }
        for (const std::string& group : ListTemplateGroups(objects_)) {
            groups_->addTab(FromFileName(group));
        }
        // An index of -1 means no group, and HasGroup then reports false.
        groups_->setCurrentIndex(groups_->count() > 0 ? 0 : -1);
    }
    ListActive();
}

bool TemplatePalette::HasGroup() const {
    return groups_->currentIndex() >= 0;
}

fs::path TemplatePalette::ActiveFolder() const {
    return objects_ / ToFileName(groups_->tabText(groups_->currentIndex()));
}

void TemplatePalette::ListActive() {
    items_->clear();
    // The tab bar is hidden while there are no groups.
    groups_->setVisible(groups_->count() > 0);
    if (!HasGroup()) {
        // With no group, the stale folder and group are cleared so that a later drag cannot read
        // from them.
        items_->Folder.clear();
        items_->Group.clear();
        return;
    }
    // The cursor shows busy because icons that are missing from the cache are painted and saved
    // while the list is filled.
    const WaitCursor wait;
    const fs::path folder = ActiveFolder();
    items_->Folder = folder;
    items_->Group = groups_->tabText(groups_->currentIndex());
    for (const std::string& name : ListTemplates(folder)) {
        auto* item =
            new QListWidgetItem(QIcon(QPixmap::fromImage(painter_.ObjectIcon(folder, name))),
                                FromFileName(name), items_);
        item->setData(kNameRole, FromFileName(name));
        item->setToolTip(QStringLiteral("Drag and drop the item to the page"));
    }
}

void TemplatePalette::AddGroup() {
    TNewLibPageForm form(objects_, this);
    if (form.exec() != QDialog::Accepted) {
        return;
    }
    const QString name = form.GroupName();
    // Any outcome other than Created, including a group that already exists, shows the error and
    // adds no tab.
    if (CreateTemplateGroup(objects_, ToFileName(name)) != GroupCreation::Created) {
        Fail(QStringLiteral("Create folder \"%1\" failed!")
                 .arg(FromFileName((objects_ / ToFileName(name)).string())));
        return;
    }
    // Selecting the new tab emits currentChanged, which lists the new group, empty or not.
    groups_->setCurrentIndex(groups_->addTab(name)); // lists it
}

void TemplatePalette::DeleteGroup() {
    if (!HasGroup()) {
        return;
    }
    const QString group = groups_->tabText(groups_->currentIndex());
    if (!Confirm(QStringLiteral("Delete object template group \"%1\", continue?").arg(group))) {
        return;
    }
    const GroupDeletion deletion = DeleteTemplateGroup(ActiveFolder());
    switch (deletion.Result) {
    case GroupDeletion::Outcome::ItemFailed:
        Fail(QStringLiteral("Delete object template item \"%1\" failed.")
                 .arg(FromFileName(deletion.FailedItem)));
        // After a failed deletion, part of the group may already be gone, so the list is rebuilt
        // from the folder.
        ListActive();
        return;
    case GroupDeletion::Outcome::GroupFailed:
        Fail(QStringLiteral("Delete object template group \"%1\" failed.").arg(group));
        ListActive();
        return;
    case GroupDeletion::Outcome::Deleted:
        break;
    }
    // The explicit ListActive call that follows keeps the list and the tab bar's visibility in
    // step with the bar, even when the last tab is removed.
    groups_->removeTab(groups_->currentIndex()); // lists the tab that becomes active
    ListActive();
}

void TemplatePalette::AddObjects(const std::vector<TAutoObject>& objects) {
    if (!HasGroup() || objects.empty()) {
        return;
    }
    // AddObjectTemplates writes files under new names, so the whole group is relisted to show
    // their icons.
    AddObjectTemplates(ActiveFolder(), objects); // a failed write has shown its box
    ListActive();
}

void TemplatePalette::DeleteItems() {
    const QList<QListWidgetItem*> selected = items_->selectedItems();
    if (!HasGroup() || selected.isEmpty() ||
        !Confirm(QStringLiteral("Delete object template item, continue?"))) {
        return;
    }
    std::vector<int> rows;
    for (QListWidgetItem* item : selected) {
        rows.push_back(items_->row(item));
    }
    // Rows are removed from highest to lowest so that each takeItem leaves the lower row numbers
    // still valid. For example, rows {1, 4} are removed as 4 and then 1.
    std::sort(rows.rbegin(), rows.rend());
    const fs::path folder = ActiveFolder();
    for (int row : rows) {
        // An item whose file could not be deleted stays in the list.
        if (DeleteTemplate(folder, ToFileName(items_->item(row)->data(kNameRole).toString()))) {
            delete items_->takeItem(row);
        }
    }
}

} // namespace carvelle::ui
