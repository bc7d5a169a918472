// "Project Options..." in the main window: the dialog's confirmed change as an undoable step.
#include "main_form.h"
#include "ui/designer/options/project_options_form.h"

#include <QUndoCommand>

namespace carvelle::ui {

namespace {

// Replaces the project's settings; undo puts back exactly what was there.
class ChangeSettingsCommand final : public QUndoCommand {
public:
    ChangeSettingsCommand(std::function<void(const TSettings&)> apply, TSettings before,
                          TSettings after)
        : QUndoCommand(QStringLiteral("Change Project Options")), apply_(std::move(apply)),
          before_(std::move(before)), after_(std::move(after)) {}
    void redo() override { apply_(after_); }
    void undo() override { apply_(before_); }

private:
    std::function<void(const TSettings&)> apply_;
    TSettings before_;
    TSettings after_;
};

} // namespace

void TMainForm::ProjectOptions() {
    if (!project_.IsOpen() || !CommitPropertyEdit()) {
        return;
    }
    const TSettings before = project_.Header().Settings;
    TSettings after = before;
    if (!EditProjectOptions(this, after, project_.Pages(), project_.Folder())) {
        return;
    }
    undo_.push(new ChangeSettingsCommand(
        [this](const TSettings& settings) {
            project_.Header().Settings = settings;
            session_.Project.Settings = settings;
            project_.MarkModified(std::nullopt);
            ShowStatus();
        },
        before, std::move(after)));
}

} // namespace carvelle::ui
