// The project's life cycle in the main window: new, open, save, save as, close, and adding
// and deleting pages.
#include "common/error_report.h"
#include "common/native_path.h"
#include "designer/project_folders.h"
#include "designer/template_library.h"
#include "grid/value_edit.h"
#include "kind_icons.h"
#include "main_form.h"
#include "new_page_form.h"
#include "ui/common/message_seam.h"
#include "ui/common/model_conversion.h"
#include "ui/common/picker_seam.h"
#include "ui/player/auto_run_form.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QTabBar>

namespace carvelle::ui {

namespace fs = std::filesystem;

namespace {

// Yes/No question by default; callers pass other buttons or icons where needed.
MessageAnswer Ask(const QString& caption, const QString& text,
                  MessageButtons buttons = MessageButtons::YesNo,
                  MessageIcon icon = MessageIcon::Question) {
    return MessageSeam::Show({caption, text, icon, buttons});
}

void Tell(const QString& caption, const QString& text) {
    MessageSeam::Show({caption, text, MessageIcon::Information, MessageButtons::Ok});
}

bool HasProjectFile(const std::string& folder) {
    std::error_code ec;
    return fs::is_regular_file(ToNativePath(folder + kSourceFolderName + "\\" + kSourceFileName),
                               ec);
}

// Trailing slashes and backslashes are dropped so folders compare equal: "C:\proj\\" becomes
// "C:\proj". At least one character is kept, so "/" stays "/".
std::string WithoutTrailingSeparator(std::string folder) {
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) {
        folder.pop_back();
    }
    return folder;
}

// The hourglass while the disk works.
class WaitCursor {
public:
    // The cursor is restored in the destructor, so it comes back however the scope is left.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

bool TMainForm::CommitPropertyEdit() {
    return valueEdit_->CommitEdit();
}

// Yes saves to the current folder and lets the caller go on only if the save worked; No drops the
// changes; Cancel, or any other answer, stops the caller.
bool TMainForm::ConfirmLeavingProject() {
    if (!project_.IsOpen() || !project_.Modified()) {
        return true;
    }
    switch (Ask(QStringLiteral("Confirm"), QStringLiteral("Save changes to file?"),
                MessageButtons::YesNoCancel)) {
    case MessageAnswer::Yes:
        return SaveProject(project_.Folder());
    case MessageAnswer::No:
        return true;
    default:
        return false;
    }
}

// The grid is committed before asking, so a pending value counts as a change and a refused one
// stops the close.
bool TMainForm::CanClose() {
    return CommitPropertyEdit() && ConfirmLeavingProject();
}

// Returns an empty string when the author cancels or declines; a source folder inside a project is
// replaced by the project folder only if the author agrees.
QString TMainForm::PickProjectFolder(const QString& start) {
    const QString picked =
        PickerSeam::PickFolder(this, QStringLiteral("Select Project Folder"), start);
    if (picked.isEmpty()) {
        return {};
    }
    const std::optional<fs::path> project = ProjectOfSourceFolder(picked.toStdString());
    if (!project) {
        return picked;
    }
    const QString question =
        QStringLiteral("The folder you selected \"%1\" is autorun source folder and the parent "
                       "folder of it is the project, select the parent folder?")
            .arg(picked);
    if (Ask(QStringLiteral("Project Folder"), question, MessageButtons::YesNo,
            MessageIcon::Information) != MessageAnswer::Yes) {
        return {};
    }
    return QString::fromStdString(project->string());
}

bool TMainForm::OpenFolder(const std::string& folder) {
    // Both checks must pass; the project file is tested first so a folder without one is not
    // handed to Open.
    if (!HasProjectFile(folder) || !project_.Open(folder)) {
        return false;
    }
    ProjectOpened();
    return true;
}

// Undo history is cleared because its steps point at the previous project's pages; the tabs are
// rebuilt before the commands are updated, so they see the new page set.
void TMainForm::ProjectOpened() {
    session_.ProjectFolder = project_.Folder();
    session_.Project = project_.Header();
    loaded_.reset();
    undo_.clear();
    RebuildTabs();
    UpdateCommands();
    ShowStatus();
}

void TMainForm::RebuildTabs() {
    {
        // Tabs are removed and added with signals blocked so each one does not start its own page
        // switch; the one switch runs after the block ends.
        const QSignalBlocker quiet(tabs_);
        while (tabs_->count() > 0) {
            tabs_->removeTab(0);
        }
        for (const TAutoFormInfo& page : project_.Pages()) {
            tabs_->addTab(QIcon(PageKindImage(page.Kind)), ToQString(page.Name));
        }
        tabs_->setCurrentIndex(tabs_->count() > 0 ? 0 : -1);
    }
    SwitchPage();
}

bool TMainForm::OpenProjectFolder() {
    return ChooseProjectFolder() == FolderChoice::Opened;
}

// Opened means the chosen folder is now the open project; Declined means the author chose a folder
// but no project opened there; Cancelled means the choice was called off.
TMainForm::FolderChoice TMainForm::ChooseProjectFolder() {
    if (!CommitPropertyEdit() || !ConfirmLeavingProject()) {
        return FolderChoice::Cancelled;
    }
    const QString start = project_.IsOpen() ? QString::fromStdString(project_.Folder())
                                            : QString::fromStdString(session_.ProjectFolder);
    const QString picked = PickProjectFolder(start);
    if (picked.isEmpty()) {
        return FolderChoice::Cancelled;
    }
    const std::string folder = WithoutTrailingSeparator(picked.toStdString());
    // The wizard may or may not open a project, so the result is read from the project's folder
    // afterwards: Opened only if it is now the chosen folder.
    const auto opened = [&] {
        return project_.IsOpen() && project_.Folder() == folder ? FolderChoice::Opened
                                                                : FolderChoice::Declined;
    };
    if (HasProjectFile(folder)) {
        // A project that cannot be read leaves the open one as it was.
        if (OpenFolder(folder)) {
            return FolderChoice::Opened;
        }
        if (Ask(QStringLiteral("Information"), QStringLiteral("Create new project?")) ==
            MessageAnswer::Yes) {
            RunNewProjectWizard(folder);
        }
        return opened();
    }
    if (Ask(QStringLiteral("Information"),
            QStringLiteral("The project file does not exist. Create new project?")) ==
        MessageAnswer::Yes) {
        RunNewProjectWizard(folder);
    }
    return opened();
}

// The loop ends when a project opens or the choice is Cancelled.
void TMainForm::ChooseProjectAtStart() {
    // A folder the author declined to make a project of is no reason to end the designer:
    // the picker comes back until a project opens or the author cancels it.
    while (!project_.IsOpen() && ChooseProjectFolder() == FolderChoice::Declined) {
    }
}

void TMainForm::NewProject() {
    if (!CommitPropertyEdit() || !ConfirmLeavingProject()) {
        return;
    }
    RunNewProjectWizard({});
}

// The loaded page is passed so its unsaved content is written too. Undo is marked clean only on
// success, while the session copy of the header is refreshed either way.
bool TMainForm::SaveProject(const std::string& folder) {
    bool saved = false;
    {
        const WaitCursor wait;
        saved = project_.Save(folder, loaded_, loaded_ ? &canvas_->Page() : nullptr);
    }
    if (saved) {
        undo_.setClean();
    }
    session_.Project = project_.Header();
    ShowStatus();
    return saved;
}

bool TMainForm::Save() {
    if (!CommitPropertyEdit() || !project_.IsOpen()) {
        return false;
    }
    return SaveProject(project_.Folder());
}

bool TMainForm::SaveProjectAs() {
    if (!CommitPropertyEdit() || !project_.IsOpen()) {
        return false;
    }
    const QString caption = QStringLiteral("Save As");
    // Save As copies the folder on disk, so unsaved changes must be saved first or the copy would
    // miss them.
    if (project_.Modified()) {
        if (Ask(caption, QStringLiteral("The current project need be saved, continue?")) !=
                MessageAnswer::Yes ||
            !SaveProject(project_.Folder())) {
            return false;
        }
    }
    const QString picked = PickProjectFolder(QString());
    if (picked.isEmpty()) {
        return false;
    }
    const std::string folder = WithoutTrailingSeparator(picked.toStdString());
    // Copying a project into its own folder tree is refused before anything is written.
    if (LiesWithin(ToNativePath(folder), ToNativePath(project_.Folder()))) {
        Tell(caption, QStringLiteral("Selected folder can not be in the current project folder."));
        return false;
    }
    // An empty folder needs no question; a project folder or any other non-empty folder needs a
    // Yes.
    switch (DescribeSaveAsTarget(ToNativePath(folder))) {
    case SaveAsTarget::Project:
        if (Ask(caption, QStringLiteral("The selected folder is a project folder, the project "
                                        "files exist, overwrite it?")) != MessageAnswer::Yes) {
            return false;
        }
        break;
    case SaveAsTarget::Other:
        if (Ask(caption, QStringLiteral("The selected folder is not empty, continue?")) !=
            MessageAnswer::Yes) {
            return false;
        }
        break;
    case SaveAsTarget::Empty:
        break;
    }
    std::error_code error;
    bool copied = false;
    {
        const WaitCursor wait;
        copied = CopyFolderTree(ToNativePath(project_.Folder()), ToNativePath(folder), error);
    }
    if (!copied) {
        std::error_code ec;
        // The system's error text is shown only when both folders exist and an error code was set;
        // the general failure message always follows.
        const bool bothExist = fs::is_directory(ToNativePath(project_.Folder()), ec) &&
                               fs::is_directory(ToNativePath(folder), ec);
        if (bothExist && error) {
            ShowErrorBox(SystemErrorText(error.value()));
        }
        ShowErrorBox("Copy files to the project folder \"" + folder + "\" failed!");
        return false;
    }
    // Only after a full copy does the open project move to the new folder, which also becomes the
    // default folder in the settings file.
    project_.MoveTo(folder);
    session_.ProjectFolder = folder;
    WriteDefaultProjectFolder(SettingsFile(), folder);
    ShowStatus();
    return true;
}

void TMainForm::AddPage() {
    if (!CommitPropertyEdit() || !project_.IsOpen()) {
        return;
    }
    bool templates = false;
    // Stops at the first template tab holding any template; the flag tells the dialog whether
    // creating from a template is offered.
    for (int tab = 0; tab < kPageTemplateTabCount && !templates; ++tab) {
        templates = !ListTemplates(PageTemplatesFolder(TemplatesFolder(), tab)).empty();
    }
    TNewPageForm form([this](PageKind kind) { return project_.CanAddKind(kind); }, templates,
                      loaded_.has_value(), this);
    // The kind is checked again after the dialog, so a kind the project cannot take adds nothing.
    if (form.exec() != QDialog::Accepted || !project_.CanAddKind(form.Kind())) {
        return;
    }
    TPage content;
    if (form.How() == TNewPageForm::Creation::FromTemplate) {
        const std::optional<std::string> chosen =
            ChoosePageTemplate(static_cast<std::uint8_t>(form.Kind()));
        if (!chosen || !ReadPageFile(*chosen, content)) {
            return;
        }
        NameUnnamedObjects(content);
    } else if (form.How() == TNewPageForm::Creation::Duplicate && loaded_) {
        content = canvas_->Page();
        for (TAutoObject& object : content.Objects) {
            object.Selected = false;
        }
    }
    // New pages are centred the same way SwitchPage centres an untouched page.
    const QSize area = workArea_->viewport()->size();
    content.Left = std::max(0, (area.width() - content.Width) / 2);
    content.Top = std::max(0, (area.height() - content.Height) / 2);
    const std::size_t index = project_.AddPage(form.Kind(), std::move(content));
    const TAutoFormInfo entry = project_.Pages()[index];
    TPage added;
    // The page is read back as the project stored it, and that stored form is the snapshot undo
    // keeps.
    project_.LoadPage(index, added);
    {
        // The tab is added and made current with signals blocked, then the one explicit switch
        // below loads it.
        const QSignalBlocker quiet(tabs_);
        tabs_->addTab(QIcon(PageKindImage(entry.Kind)), ToQString(entry.Name));
        tabs_->setCurrentIndex(static_cast<int>(index));
    }
    SwitchPage();
    undo_.push(new PageListCommand(*this, PageListCommand::Change::Add, index, entry,
                                   TakeSnapshot(added)));
}

void TMainForm::DeletePage() {
    const int index = tabs_->currentIndex();
    if (!CommitPropertyEdit() || !project_.IsOpen() || index < 0) {
        return;
    }
    const TAutoFormInfo entry = project_.Pages().at(static_cast<std::size_t>(index));
    // The main page cannot be deleted.
    if (entry.Kind == static_cast<std::uint8_t>(PageKind::MainPage)) {
        Tell(QStringLiteral("Information"), QStringLiteral("Main page can not be deleted."));
        return;
    }
    const QString question =
        QStringLiteral("Delete \"%1\" page. Continue? ").arg(ToQString(entry.Name));
    if (Ask(QStringLiteral("Confirm"), question, MessageButtons::YesNo, MessageIcon::Information) !=
        MessageAnswer::Yes) {
        return;
    }
    // What undo puts back: the page's content as it is now, unsaved edits included.
    TPage content;
    // The loaded page is taken from the canvas, so undo restores unsaved edits; any other page is
    // read from the project, and deletion stops if it cannot be read.
    if (loaded_ == static_cast<std::size_t>(index)) {
        content = canvas_->Page();
    } else if (!project_.LoadPage(static_cast<std::size_t>(index), content)) {
        return;
    }
    for (TAutoObject& object : content.Objects) {
        object.Selected = false;
    }
    // The page is removed before the step is pushed, and the snapshot holds its content with no
    // object selected.
    RemovePageAt(static_cast<std::size_t>(index));
    undo_.push(new PageListCommand(*this, PageListCommand::Change::Delete,
                                   static_cast<std::size_t>(index), entry, TakeSnapshot(content)));
}

} // namespace carvelle::ui
