// The property grid in the main window: what it edits, and what follows a change.
#include "grid/value_edit.h"
#include "main_form.h"
#include "object_selector.h"
#include "ui/common/model_conversion.h"
#include "ui/player/auto_run_form.h"

#include <QTabBar>

namespace carvelle::ui {

namespace fs = std::filesystem;

void TMainForm::ShowGridTarget(int index) {
    valueEdit_->SetProjectFolder(project_.Folder());
    valueEdit_->SetPageList(&project_.Header().Pages);
    TPage& page = canvas_->Page();
    if (!loaded_ || index < 0) {
        valueEdit_->Clear();
        return;
    }
    if (index >= 1 && static_cast<std::size_t>(index) <= page.Objects.size()) {
        const std::size_t object = static_cast<std::size_t>(index) - 1;
        props::RowTarget target = props::ObjectTarget(page, page.Objects[object]);
        // "Goto Page" and "Show Sub Page" offer the project's pages but this one.
        target.PageList = &project_.Header().Pages;
        target.EditedPage = loaded_;
        valueEdit_->SetTarget(target, {loaded_, object});
        return;
    }
    valueEdit_->SetTarget(props::PageTarget(page, &project_.Header().Pages, loaded_),
                          {loaded_, std::nullopt});
}

void TMainForm::PropertyChanged(const GridChange& change) {
    if (!loaded_) {
        return;
    }
    project_.MarkModified(loaded_);
    if (change.OldPageName) {
        // The old name's working copy goes; the next save renames the page file.
        fs::path old = project_.WorkingCopyFile(*loaded_);
        old.replace_filename(*change.OldPageName + ".pg");
        std::error_code ec;
        fs::remove(old, ec);
        tabs_->setTabText(static_cast<int>(*loaded_), ToQString(project_.Pages()[*loaded_].Name));
    }
    ReloadCanvas();
    if (change.Groups) {
        RebuildGroupList();
    }
    if (change.Name || change.Groups || change.OldPageName) {
        const int index = selector_->currentIndex();
        const QSignalBlocker quiet(selector_);
        selector_->Fill(canvas_->Page(), [this](std::size_t i) {
            const QWidget* control = canvas_->ObjectControl(i);
            return control && control->isHidden();
        });
        selector_->setCurrentIndex(index);
    }
    ShowStatus();
}

void TMainForm::ReloadCanvas() {
    // The controls are built anew from the edited page; objects hidden by their group stay so.
    std::vector<bool> hidden;
    for (std::size_t i = 0; i < canvas_->Page().Objects.size(); ++i) {
        const QWidget* control = canvas_->ObjectControl(i);
        hidden.push_back(control && control->isHidden());
    }
    // Loaded from itself, the page keeps its objects where the grid points at them.
    canvas_->LoadPageContent(canvas_->Page());
    for (std::size_t i = 0; i < hidden.size(); ++i) {
        if (QWidget* control = canvas_->ObjectControl(i)) {
            control->setHidden(hidden[i]);
        }
    }
    RenderPicture();
}

TPage* TMainForm::PageForUndo(std::optional<std::size_t> page) {
    if (!page || *page >= project_.Pages().size()) {
        return nullptr;
    }
    if (loaded_ != page) {
        // A step of another page is undone where it was made.
        tabs_->setCurrentIndex(static_cast<int>(*page));
        if (loaded_ != page) {
            return nullptr;
        }
    }
    return &canvas_->Page();
}

} // namespace carvelle::ui
