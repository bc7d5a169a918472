/*
 * Shows page templates one tab at a time in an icon list. In choose mode it returns a template's
 * file; in manage mode it adds, renames, deletes and previews templates. ListTab rebuilds the list
 * from the current tab's folder whenever the tab changes or a folder change is made, and
 * UpdateButtons follows the selection. Each item keeps its file name as it is on disk under
 * kNameRole. A rename compares that stored name with the edited text, and every template path is
 * built from TabFolder plus the stored name converted back to native encoding.
 */
#include "select_page_form.h"

#include "designer/template_library.h"
#include "project/open_project.h"
#include "template_icons.h"
#include "ui/common/message_seam.h"
#include "ui/player/auto_run_form.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace carvelle::ui {

namespace fs = std::filesystem;

namespace {

// The name as it is on disk, kept apart from the display text that in-place editing changes.
constexpr int kNameRole = Qt::UserRole;

// Shown and Native convert file names through QFile's name codec in both directions, so a name
// shown here maps back to the same native bytes.
QString Shown(const std::string& name) {
    return QFile::decodeName(QByteArray::fromStdString(name));
}

std::string Native(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

bool Confirm(const QString& text) {
    return MessageSeam::Show({QStringLiteral("Confirm"), text, MessageIcon::Question,
                              MessageButtons::YesNo}) == MessageAnswer::Yes;
}

} // namespace

TSelectPageForm::TSelectPageForm(Mode mode, std::uint8_t pageKind, fs::path templates,
                                 TemplateIconPainter& painter, CurrentPage currentPage,
                                 QWidget* parent)
    : QDialog(parent), mode_(mode), templates_(std::move(templates)), painter_(painter),
      currentPage_(std::move(currentPage)) {
    setObjectName(QStringLiteral("SelectPageForm"));
    setWindowTitle(QStringLiteral("Page Templates"));
    setAccessibleName(windowTitle());

    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("Template Tabs"));
    tabs_->setAccessibleName(tabs_->objectName());
    for (int tab = 0; tab < kPageTemplateTabCount; ++tab) {
        tabs_->addTab(QString::fromLatin1(PageTemplateTabName(tab)));
    }
    items_ = new QListWidget(this);
    items_->setObjectName(QStringLiteral("Templates"));
    items_->setAccessibleName(items_->objectName());
    items_->setViewMode(QListView::IconMode);
    items_->setIconSize(QSize(kPageTemplateIcon.Icon.Width, kPageTemplateIcon.Icon.Height));
    items_->setResizeMode(QListView::Adjust);
    items_->setMovement(QListView::Static);
    items_->setMinimumSize(560, 300);
    items_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("Item Count"));
    count_->setAccessibleName(count_->objectName());
    tabName_ = new QLabel(this);
    tabName_->setObjectName(QStringLiteral("Tab Name"));
    tabName_->setAccessibleName(tabName_->objectName());

    auto* buttons = new QHBoxLayout;
    const auto add = [&](const QString& caption, auto slot) {
        auto* button = new QPushButton(caption, this);
        // The object name is the caption without '&', so "&Preview..." becomes "Preview...", the
        // key that Button and UpdateButtons look up.
        button->setObjectName(QString(caption).remove(QLatin1Char('&')));
        button->setAccessibleName(button->objectName());
        connect(button, &QPushButton::clicked, this, slot);
        buttons->addWidget(button);
        buttons_[button->objectName()] = button;
        return button;
    };
    // Hidden buttons are still created, so UpdateButtons can call Button for them in either mode
    // without getting null.
    const bool manage = mode_ == Mode::Manage;
    add(QStringLiteral("&Add"), &TSelectPageForm::AddCurrentPage)->setVisible(manage);
    add(QStringLiteral("&Rename"), &TSelectPageForm::RenameSelected)->setVisible(manage);
    add(QStringLiteral("&Delete"), &TSelectPageForm::DeleteSelected)->setVisible(manage);
    add(QStringLiteral("&Preview..."), &TSelectPageForm::PreviewSelected);
    buttons->addStretch(1);
    QPushButton* ok = add(QStringLiteral("&OK"), &TSelectPageForm::Accept);
    ok->setDefault(true);
    add(QStringLiteral("&Cancel"), &QDialog::reject)->setVisible(!manage);

    auto* footer = new QHBoxLayout;
    footer->addWidget(count_);
    footer->addStretch(1);
    footer->addWidget(tabName_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(items_, 1);
    layout->addLayout(footer);
    layout->addLayout(buttons);

    connect(tabs_, &QTabBar::currentChanged, this, [this](int) { ListTab(); });
    connect(items_, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(items_, &QListWidget::itemDoubleClicked, this, [this] {
        if (mode_ == Mode::Choose) {
            Accept();
        }
    });
    connect(items_, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { ItemRenamed(item); });

    // Manage opens on tab 0 and choose opens on the page kind's tab; currentChanged fires only
    // when the index changes, hence the direct ListTab call when the tab is already current.
    const int first = manage ? 0 : PageTemplateTabOf(pageKind);
    if (tabs_->currentIndex() == first) {
        ListTab();
    } else {
        tabs_->setCurrentIndex(first); // lists it
    }
}

QPushButton* TSelectPageForm::Button(const QString& caption) const {
    const auto it = buttons_.find(caption);
    return it != buttons_.end() ? it->second : nullptr;
}

fs::path TSelectPageForm::TabFolder() const {
    return PageTemplatesFolder(templates_, tabs_->currentIndex());
}

void TSelectPageForm::ListTab() {
    // Set while items are built, so itemChanged signals from setData and setFlags are not taken as
    // renames.
    listing_ = true;
    items_->clear();
    const fs::path folder = TabFolder();
    for (const std::string& name : ListTemplates(folder)) {
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(painter_.PageIcon(folder, name))),
                                         Shown(name), items_);
        item->setData(kNameRole, Shown(name));
        // Only manage mode makes items editable, which is what RenameSelected's editItem needs.
        item->setFlags(item->flags() |
                       (mode_ == Mode::Manage ? Qt::ItemIsEditable : Qt::NoItemFlags));
    }
    count_->setText(QStringLiteral("%1 item(s)").arg(items_->count()));
    tabName_->setText(tabs_->tabText(tabs_->currentIndex()));
    listing_ = false;
    UpdateButtons();
}

void TSelectPageForm::UpdateButtons() {
    // The current item can remain after the selection is cleared, so both the item and its
    // selection are checked.
    const bool selected = items_->currentItem() && items_->currentItem()->isSelected();
    Button(QStringLiteral("Preview..."))->setEnabled(selected);
    Button(QStringLiteral("Rename"))->setEnabled(selected);
    Button(QStringLiteral("Delete"))->setEnabled(selected);
    // Add is enabled only when a callback exists and returns a page; an empty callback keeps it
    // disabled.
    Button(QStringLiteral("Add"))->setEnabled(currentPage_ && currentPage_());
    if (mode_ == Mode::Choose) {
        Button(QStringLiteral("OK"))->setEnabled(selected);
    }
}

void TSelectPageForm::Accept() {
    if (mode_ == Mode::Manage) {
        accept();
        return;
    }
    QListWidgetItem* item = items_->currentItem();
    if (!item || !item->isSelected()) {
        return;
    }
    // chosen_ is set only here, so Chosen stays empty after a cancel or an accept in manage mode.
    chosen_ = TabFolder() / Native(item->data(kNameRole).toString());
    accept();
}

void TSelectPageForm::AddCurrentPage() {
    const TPage* page = currentPage_ ? currentPage_() : nullptr;
    if (!page || !Confirm(QStringLiteral("Add current page as a template, continue?"))) {
        return;
    }
    AddPageTemplate(TabFolder(), *page); // a failed write has shown its box
    // Relisting shows the new template and drops any selection that is gone.
    ListTab();
}

void TSelectPageForm::RenameSelected() {
    if (QListWidgetItem* item = items_->currentItem()) {
        items_->editItem(item);
    }
}

void TSelectPageForm::ItemRenamed(QListWidgetItem* item) {
    if (listing_) {
        return;
    }
    // from is the last name known on disk and to is the edited text; equal names mean no rename,
    // for example when only the icon or flags changed.
    const QString from = item->data(kNameRole).toString();
    const QString to = item->text();
    if (from == to) {
        return;
    }
    // Blocking signals keeps the restored text on failure, and the setData on success, from
    // re-entering ItemRenamed.
    const QSignalBlocker quiet(items_);
    if (!RenameTemplate(TabFolder(), Native(from), Native(to))) {
        item->setText(from);
        MessageSeam::Show({QStringLiteral("Error"), QStringLiteral("Rename failed."),
                           MessageIcon::Error, MessageButtons::Ok});
        return;
    }
    // Storing the new name makes later renames, deletes and previews use the renamed file.
    item->setData(kNameRole, to);
}

void TSelectPageForm::DeleteSelected() {
    QListWidgetItem* item = items_->currentItem();
    if (!item || !Confirm(QStringLiteral("Delete selected item, continue?"))) {
        return;
    }
    DeleteTemplate(TabFolder(), Native(item->data(kNameRole).toString()));
    // The list is rebuilt from the folder, so it shows what is on disk whatever DeleteTemplate
    // did.
    ListTab();
}

void TSelectPageForm::PreviewSelected() {
    QListWidgetItem* item = items_->currentItem();
    if (!item) {
        return;
    }
    TPage page;
    // A template that cannot be read is skipped without a message.
    if (!ReadPageFile((TabFolder() / Native(item->data(kNameRole).toString())).string(), page)) {
        return;
    }
    ProjectSession session; // a template belongs to no project
    session.DesignerMode = true;
    TAutoRunForm preview(session, this);
    preview.setObjectName(QStringLiteral("TemplatePreview"));
    // Previewing is set before the content is loaded; the preview then runs modally until closed.
    preview.Previewing = true;
    preview.LoadPageContent(page);
    preview.exec();
}

} // namespace carvelle::ui
