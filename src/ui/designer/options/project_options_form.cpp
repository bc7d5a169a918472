/*
 * Edits a copy of the project settings, held in working_, across tabbed pages. Most widgets write
 * straight into working_ from their signals. The tab-sheet lists are the exception: tabs_ and
 * available_ hold the names only while the dialog is open, and Commit turns tabs_'s order into
 * working_.TabSheets. Installers are kept row for row in working_.Installers and the installers_
 * tree. EditProjectOptions copies Settings() back to the caller only when the dialog is accepted
 * and ChangedAndAccepted reports true.
 */
#include "project_options_form.h"

#include "designer/item_lists.h"
#include "designer/project_options_rules.h"
#include "ui/common/model_conversion.h"
#include "ui/designer/actions/install_ware_form.h"
#include "ui/designer/items/clickable_label.h"
#include "ui/designer/items/editor_seams.h"
#include "ui/player/custom_hint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace carvelle::ui {

namespace {

// The list takes the names in vector order, so row n is names[n].
QListWidget* NameList(QWidget* parent, const QString& name, const std::vector<std::string>& names) {
    auto* list = new QListWidget(parent);
    list->setAccessibleName(name);
    for (const std::string& entry : names) {
        list->addItem(ToQString(entry));
    }
    return list;
}

} // namespace

// tabs_ and available_ are created before the pages are built because BuildApplicationPage places
// both lists in its grid. SetChanged(false) runs last, so the dialog starts out unchanged after
// all the building and filling.
TSettingsForm::TSettingsForm(QWidget* parent, const TSettings& settings,
                             const std::vector<TAutoFormInfo>& pages, std::string projectFolder)
    : ActionDialog(parent, QStringLiteral("Project Options")),
      projectFolder_(std::move(projectFolder)), working_(settings), pages_(new QTabWidget(this)) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    const props::TabLists lists = props::TabListsOf(settings.TabSheets, pages);
    tabs_ = NameList(this, QStringLiteral("Tab Sheet List"), lists.Tabs);
    available_ = NameList(this, QStringLiteral("Available Pages"), lists.Available);
    pages_->addTab(BuildApplicationPage(), QStringLiteral("Application"));
    pages_->addTab(BuildStartupPage(), QStringLiteral("AutoRun Startup"));
    pages_->addTab(BuildHintPage(), QStringLiteral("Customized Hint"));
    pages_->setCurrentIndex(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    AddOkCancel(layout);
    // The OK and Cancel buttons made by AddOkCancel are found by object name and get an & prefix,
    // which gives them keyboard accelerators.
    for (const char* name : {"OK", "Cancel"}) {
        auto* button = findChild<QPushButton*>(QString::fromLatin1(name));
        button->setText(QStringLiteral("&") + button->text());
    }
    ApplyStyle();
    FillInstallers();
    ApplyHintCheck();
    SetChanged(false);
}

TSettingsForm::~TSettingsForm() {
    // The designer returns to the platform's hint window and pauses.
    InstallCustomHint(std::nullopt);
}

// The stored value is clamped into the range so an out-of-range setting shows as the nearest
// bound; with range 1 to 10, a value of 12 shows as 10. The value is set before any handler is
// connected, so building the box writes nothing back.
QSpinBox* TSettingsForm::Spin(const QString& name, int low, int high, int value) {
    auto* box = new QSpinBox(this);
    box->setAccessibleName(name);
    box->setRange(low, high);
    box->setValue(std::clamp(value, low, high));
    return box;
}

// The sample shows the font in the font itself, in its colour through the WindowText role, with
// the font's name as its text.
void TSettingsForm::ShowFontSample(QLabel* sample, const Font& font) {
    sample->setFont(ToQFont(font));
    QPalette palette = sample->palette();
    palette.setColor(QPalette::WindowText, ToQColor(font.Color));
    sample->setPalette(palette);
    sample->setText(ToQString(font.Name));
}

QWidget* TSettingsForm::BuildApplicationPage() {
    auto* page = new QWidget(this);
    title_ = Line(QStringLiteral("Application Title"), ToQString(working_.Title));
    style_ = Choice(QStringLiteral("Application Style"),
                    {QStringLiteral("Normal"), QStringLiteral("Tabbed Notebook")});
    // Any Style other than 1 is shown as Normal.
    style_->setCurrentIndex(working_.Style == 1 ? 1 : 0);
    notebook_ = new QGroupBox(QStringLiteral("Tabbed Notebook"), page);
    notebook_->setAccessibleName(QStringLiteral("Tabbed Notebook"));
    auto* tabFontSample = new ClickableLabel(notebook_);
    tabFontSample_ = tabFontSample;
    tabFontSample_->setAccessibleName(QStringLiteral("Tab Font"));
    tabFontSample_->setFrameShape(QFrame::Panel);
    ShowFontSample(tabFontSample_, working_.TabFont);
    QPushButton* tabFont = Button(QStringLiteral("&Select..."), QStringLiteral("Select Tab Font"));
    sheetIcons_ = Check(QStringLiteral("Show Sheet Icons"), working_.ShowSheetIcons);
    iconSize_ = Spin(QStringLiteral("Icon Size"), props::kIconSizeMinimum, props::kIconSizeMaximum,
                     working_.IconSize);
    auto* tabPages = new QGroupBox(QStringLiteral("Tab Pages"), notebook_);
    QPushButton* add = Button(QStringLiteral("Add"));
    QPushButton* remove = Button(QStringLiteral("Remove"));
    QPushButton* up = Button(QStringLiteral("\u25B2"), QStringLiteral("Up"));
    QPushButton* down = Button(QStringLiteral("\u25BC"), QStringLiteral("Down"));

    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(tabFontSample_, 1);
    fontRow->addWidget(tabFont);
    auto* grid = new QGridLayout(tabPages);
    grid->addWidget(new QLabel(QStringLiteral("Tab Sheet List:"), tabPages), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Available Pages:"), tabPages), 0, 2);
    grid->addWidget(tabs_, 1, 0, 4, 1);
    grid->addWidget(add, 1, 1);
    grid->addWidget(remove, 2, 1);
    grid->addWidget(up, 3, 1);
    grid->addWidget(down, 4, 1);
    grid->addWidget(available_, 1, 2, 4, 1);
    auto* notebookForm = new QFormLayout(notebook_);
    notebookForm->addRow(QStringLiteral("Tab Font:"), fontRow);
    notebookForm->addRow(sheetIcons_);
    notebookForm->addRow(QStringLiteral("Icon Size:"), iconSize_);
    notebookForm->addRow(tabPages);
    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("Application Title:"), title_);
    form->addRow(QStringLiteral("Application Style:"), style_);
    form->addRow(notebook_);

    connect(title_, &QLineEdit::textEdited, this,
            [this](const QString& text) { working_.Title = FromQString(text); });
    // activated fires only for a choice the user makes. ApplyStyle then enables the Tabbed
    // Notebook group only for style 1.
    connect(style_, &QComboBox::activated, this, [this](int index) {
        working_.Style = index;
        ApplyStyle();
    });
    const auto chooseTabFont = [this] {
        if (const std::optional<Font> font = EditorSeams::EditFont(this, working_.TabFont)) {
            working_.TabFont = *font;
            ShowFontSample(tabFontSample_, working_.TabFont);
            MarkChanged();
        }
    };
    connect(tabFont, &QPushButton::clicked, this, chooseTabFont);
    // One handler serves both the Select button and a click on the font sample label.
    tabFontSample->Clicked = chooseTabFont;
    connect(sheetIcons_, &QCheckBox::clicked, this,
            [this](bool checked) { working_.ShowSheetIcons = checked; });
    connect(iconSize_, &QSpinBox::valueChanged, this, [this](int value) {
        working_.IconSize = value;
        MarkChanged();
    });
    connect(add, &QPushButton::clicked, this, [this] { MoveTab(true); });
    connect(remove, &QPushButton::clicked, this, [this] { MoveTab(false); });
    connect(up, &QPushButton::clicked, this, [this] { ExchangeTab(true); });
    connect(down, &QPushButton::clicked, this, [this] { ExchangeTab(false); });
    return page;
}

void TSettingsForm::ApplyStyle() {
    notebook_->setEnabled(working_.Style == 1);
}

// The current item is taken out of one list and appended to the end of the other, so the move is
// in place and not a copy. Nothing happens when the source list has no current row.
void TSettingsForm::MoveTab(bool toTabs) {
    QListWidget* from = toTabs ? available_ : tabs_;
    QListWidget* to = toTabs ? tabs_ : available_;
    const int row = from->currentRow();
    if (row < 0) {
        return;
    }
    to->addItem(from->takeItem(row));
    MarkChanged();
}

// Only the texts of the current row and its neighbour are swapped, and the current row then
// follows the text. For example, Down on row 1 swaps rows 1 and 2 and selects row 2.
// props::CanMoveUp and CanMoveDown decide whether the move is allowed.
void TSettingsForm::ExchangeTab(bool up) {
    const int row = tabs_->currentRow();
    const auto count = static_cast<std::size_t>(tabs_->count());
    const std::optional<std::size_t> selected =
        row < 0 ? std::nullopt : std::optional<std::size_t>(row);
    if (up ? !props::CanMoveUp(count, selected) : !props::CanMoveDown(count, selected)) {
        return;
    }
    const int other = up ? row - 1 : row + 1;
    const QString text = tabs_->item(row)->text();
    tabs_->item(row)->setText(tabs_->item(other)->text());
    tabs_->item(other)->setText(text);
    tabs_->setCurrentRow(other);
    MarkChanged();
}

QWidget* TSettingsForm::BuildStartupPage() {
    auto* page = new QWidget(this);
    auto* privilege = new QGroupBox(QStringLiteral("Administrative Privilege"), page);
    administrator_ =
        Check(QStringLiteral("Require Administrative Privilege"), working_.RequireAdministrator);
    administratorMessage_ =
        Line(QStringLiteral("Message"), ToQString(working_.AdministratorMessage));
    auto* privilegeForm = new QFormLayout(privilege);
    privilegeForm->addRow(administrator_);
    privilegeForm->addRow(QStringLiteral("Message:"), administratorMessage_);

    auto* install = new QGroupBox(QStringLiteral("Install Software at Startup"), page);
    installers_ = new QTreeWidget(install);
    installers_->setAccessibleName(QStringLiteral("Installers"));
    installers_->setRootIsDecorated(false);
    installers_->setHeaderLabels(
        {QStringLiteral("Installation Executable File"), QStringLiteral("For File Type")});
    installers_->header()->resizeSection(0, 260);
    installers_->header()->resizeSection(1, 80);
    QPushButton* add = Button(QStringLiteral("&Add..."), QStringLiteral("Add..."));
    QPushButton* edit = Button(QStringLiteral("&Edit..."), QStringLiteral("Edit..."));
    QPushButton* remove = Button(QStringLiteral("&Delete"), QStringLiteral("Delete"));
    QPushButton* clear = Button(QStringLiteral("Clear"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {add, edit, remove, clear}) {
        buttons->addWidget(button);
    }
    auto* installLayout = new QVBoxLayout(install);
    installLayout->addWidget(installers_);
    installLayout->addLayout(buttons);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(privilege);
    layout->addWidget(install, 1);

    connect(administrator_, &QCheckBox::clicked, this,
            [this](bool checked) { working_.RequireAdministrator = checked; });
    connect(administratorMessage_, &QLineEdit::textEdited, this,
            [this](const QString& text) { working_.AdministratorMessage = FromQString(text); });
    // The new installer is appended to working_.Installers and an empty tree item is appended,
    // then ShowInstaller fills in that last row. This keeps the vector and the tree index-aligned.
    connect(add, &QPushButton::clicked, this, [this] {
        InstallWareForm form(this, projectFolder_, std::nullopt);
        if (form.exec() == QDialog::Accepted && form.ChangedAndAccepted()) {
            working_.Installers.push_back(form.Installer());
            new QTreeWidgetItem(installers_);
            ShowInstaller(installers_->topLevelItemCount() - 1);
            MarkChanged();
        }
    });
    connect(edit, &QPushButton::clicked, this, [this] {
        // With no current item the index is -1, which EditInstaller's range check ignores.
        EditInstaller(installers_->indexOfTopLevelItem(installers_->currentItem()));
    });
    connect(installers_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        EditInstaller(installers_->indexOfTopLevelItem(item));
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        const int row = installers_->indexOfTopLevelItem(installers_->currentItem());
        if (row < 0) {
            return;
        }
        // The same row is removed from both working_.Installers and the tree so they stay aligned.
        // The taken item is deleted because takeTopLevelItem hands it back to the caller.
        working_.Installers.erase(working_.Installers.begin() + row);
        delete installers_->takeTopLevelItem(row);
        MarkChanged();
    });
    connect(clear, &QPushButton::clicked, this, [this] {
        if (working_.Installers.empty()) {
            return;
        }
        working_.Installers.clear();
        installers_->clear();
        MarkChanged();
    });
    return page;
}

// One tree item is created per installer, in vector order, and each is filled through
// ShowInstaller.
void TSettingsForm::FillInstallers() {
    installers_->clear();
    for (std::size_t i = 0; i < working_.Installers.size(); ++i) {
        new QTreeWidgetItem(installers_);
        ShowInstaller(static_cast<int>(i));
    }
}

// row must be valid in both working_.Installers and the tree. Column 0 shows the executable;
// column 1 shows the text from props::InstallerFileTypeColumn.
void TSettingsForm::ShowInstaller(int row) {
    const TInstallWare& installer = working_.Installers[static_cast<std::size_t>(row)];
    QTreeWidgetItem* item = installers_->topLevelItem(row);
    item->setText(0, ToQString(installer.Executable));
    item->setText(1, ToQString(props::InstallerFileTypeColumn(installer)));
}

// The installer is edited through a reference into working_ and replaced only when the form is
// accepted and reports a change.
void TSettingsForm::EditInstaller(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= working_.Installers.size()) {
        return;
    }
    TInstallWare& installer = working_.Installers[static_cast<std::size_t>(row)];
    InstallWareForm form(this, projectFolder_, installer);
    if (form.exec() == QDialog::Accepted && form.ChangedAndAccepted()) {
        installer = form.Installer();
        ShowInstaller(row);
        MarkChanged();
    }
}

// tabs_ is read top to bottom, so the order the user arranged becomes TabSheets through
// props::TabSheetsOf. It always returns true, so nothing here holds back acceptance.
bool TSettingsForm::Commit() {
    std::vector<std::string> tabs;
    for (int row = 0; row < tabs_->count(); ++row) {
        tabs.push_back(FromQString(tabs_->item(row)->text()));
    }
    working_.TabSheets = props::TabSheetsOf(tabs);
    return true;
}

// Returns true and overwrites settings only after OK with changes. Cancel, or OK with nothing
// changed, leaves settings untouched and returns false.
bool EditProjectOptions(QWidget* parent, TSettings& settings,
                        const std::vector<TAutoFormInfo>& pages, const std::string& projectFolder) {
    TSettingsForm form(parent, settings, pages, projectFolder);
    if (form.exec() != QDialog::Accepted || !form.ChangedAndAccepted()) {
        return false;
    }
    settings = form.Settings();
    return true;
}

} // namespace carvelle::ui
