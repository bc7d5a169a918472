// The main window's template commands: the "Page Templates" dialog, "Load From Template..."
// and the new-project wizard.
#include "designer/new_project.h"
#include "designer/template_library.h"
#include "main_form.h"
#include "new_project_form.h"
#include "select_page_form.h"
#include "template_icons.h"
#include "template_palette.h"
#include "ui/player/auto_run_form.h"

#include <QScrollArea>

#include <QTabBar>
#include <QUndoCommand>
#include <algorithm>

namespace carvelle::ui {

namespace fs = std::filesystem;

namespace {

// One step that swaps a page's content between two snapshots.
class PageContentCommand final : public QUndoCommand {
public:
    PageContentCommand(const QString& text, std::function<void(const TPage&)> apply, TPage before,
                       TPage after)
        : QUndoCommand(text), apply_(std::move(apply)), before_(std::move(before)),
          after_(std::move(after)) {}
    void redo() override { apply_(after_); }
    void undo() override { apply_(before_); }

private:
    std::function<void(const TPage&)> apply_;
    TPage before_;
    TPage after_;
};

} // namespace

fs::path TMainForm::TemplatesFolder() const {
    return fs::path(place_.ProgramFolder) / kTemplatesFolderName;
}

void TMainForm::ManagePageTemplates() {
    if (!CommitPropertyEdit()) {
        return;
    }
    TSelectPageForm form(
        TSelectPageForm::Mode::Manage, 0, TemplatesFolder(), *iconPainter_,
        [this]() -> const TPage* { return loaded_ ? &canvas_->Page() : nullptr; }, this);
    form.exec();
}

std::optional<std::string> TMainForm::ChoosePageTemplate(std::uint8_t pageKind) {
    TSelectPageForm form(TSelectPageForm::Mode::Choose, pageKind, TemplatesFolder(), *iconPainter_,
                         {}, this);
    if (form.exec() != QDialog::Accepted || !form.Chosen()) {
        return std::nullopt;
    }
    return form.Chosen()->string();
}

void TMainForm::ReplaceLoadedPage(const TPage& page, const QString& step) {
    // The page is found by its name when the step is undone or redone: pages may have been
    // added or deleted in between, and a page that is gone is left alone.
    const std::string name = project_.Pages().at(*loaded_).Name;
    const auto apply = [this, name](const TPage& content) {
        const auto& pages = project_.Pages();
        const auto found =
            std::find_if(pages.begin(), pages.end(),
                         [&](const TAutoFormInfo& entry) { return entry.Name == name; });
        if (found == pages.end()) {
            return;
        }
        const int index = static_cast<int>(found - pages.begin());
        if (tabs_->currentIndex() != index) {
            tabs_->setCurrentIndex(index); // switches pages
        }
        canvas_->LoadPageContent(content);
        project_.MarkModified(static_cast<std::size_t>(index));
        ShowLoadedPage();
    };
    undo_.push(new PageContentCommand(step, apply, canvas_->Page(), page));
}

void TMainForm::LoadFromTemplate() {
    if (!CommitPropertyEdit() || !loaded_) {
        return;
    }
    const TPage& current = canvas_->Page();
    const std::optional<std::string> chosen = ChoosePageTemplate(current.PageKind);
    TPage page;
    if (!chosen || !ReadPageFile(*chosen, page)) {
        return;
    }
    // The template gives everything but what makes the page this page.
    page.PageKind = current.PageKind;
    page.PageName = current.PageName;
    page.Caption = current.Caption;
    NameUnnamedObjects(page);
    const QSize area = workArea_->viewport()->size();
    page.Left = std::max(0, (area.width() - page.Width) / 2);
    page.Top = std::max(0, (area.height() - page.Height) / 2);
    ReplaceLoadedPage(page, QStringLiteral("Load From Template"));
}

bool TMainForm::RunNewProjectWizard(const std::string& folder) {
    TNewProjectForm wizard(
        QString::fromStdString(folder),
        [this](PageKind kind) { return ChoosePageTemplate(static_cast<std::uint8_t>(kind)); },
        this);
    if (wizard.exec() != QDialog::Accepted) {
        return false;
    }
    std::vector<TPage> pages;
    if (!MakeNewProjectPages(wizard.Choices(), pages)) {
        return false; // the template's reader said why
    }
    const QSize area = workArea_->viewport()->size();
    for (TPage& page : pages) {
        page.Left = std::max(0, (area.width() - page.Width) / 2);
        page.Top = std::max(0, (area.height() - page.Height) / 2);
    }
    // The page being edited is left as it is: the project it belongs to goes.
    loaded_.reset();
    project_.StartNew(wizard.Folder(), pages);
    ProjectOpened();
    // Nothing is on disk yet: no undo makes this project unmodified.
    undo_.resetClean();
    project_.MarkModified(std::nullopt);
    return true;
}

} // namespace carvelle::ui
