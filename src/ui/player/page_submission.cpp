/*
 * Handles the page's submit step and the moving of focus between edit boxes. SubmitPage takes a
 * snapshot of each object's control state and hands it to JudgeSubmission. It then acts on the
 * verdict: it shows an agreement's error, counts an Edit failure that may close the page, or opens
 * the selections and closes the page as accepted. AttachEditAutoAdvance connects each
 * SecurityEdit's text changes to AdvancesFocus, which decides from the text length whether the
 * focus moves on.
 */
#include "page_submission.h"

#include "actions/submission_rules.h"
#include "auto_run_form.h"
#include "run_action.h"
#include "ui/common/message_seam.h"
#include "ui/common/model_conversion.h"
#include "ui/objects/security_edit.h"

#include <QAbstractButton>

namespace carvelle::ui {

namespace {

// One entry per page object, at the same index as Objects. Line edits give Text and buttons give
// Checked; any other control, or none, leaves a default entry.
std::vector<EntryState> CurrentEntries(const TAutoRunForm& window) {
    std::vector<EntryState> entries(window.Page().Objects.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        QWidget* control = window.ObjectControl(i);
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            entries[i].Text = FromQString(edit->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            entries[i].Checked = button->isChecked();
        }
    }
    return entries;
}

// A modal information box with a single OK button.
void ShowInformation(const std::string& caption, const std::string& text) {
    MessageSeam::Show(
        {ToQString(caption), ToQString(text), MessageIcon::Information, MessageButtons::Ok});
}

void EditFailed(TAutoRunForm& window, std::size_t index) {
    // std::get requires the object at `index` to be an Edit; for any other kind it throws
    // std::bad_variant_access.
    const auto& edit = std::get<kinds::Edit>(window.Page().Objects[index].Properties);
    // Passed in place of the control's count when the control is not a SecurityEdit.
    std::int32_t spareCount = 0;
    auto* control = qobject_cast<SecurityEdit*>(window.ObjectControl(index));
    const FailureReply reply =
        CountEditFailure(edit, control ? control->FailureCount() : spareCount);
    ShowInformation(reply.Caption, reply.Message);
    // Accepted is set before close so that anything reading it after the close sees a rejected
    // page.
    if (reply.ClosesPage) {
        window.Accepted = false;
        window.close();
    }
}

void OpenSelections(const TAutoRunForm& window, const std::vector<EntryState>& entries) {
    const std::string& folder = window.ProjectFolder();
    // SelectionsToOpen picks the indexes from the objects and the snapshot. Each one opens its
    // SelectFile with show command 1, starting in SelectFolder or in the project folder when that
    // is empty, and waits only when SelectWait is "Y".
    for (const std::size_t index : SelectionsToOpen(window.Page().Objects, entries)) {
        const TCommand& command = window.Page().Objects[index].Command;
        // A file that cannot be opened is reported and the page still passes.
        RunProgram({"open", FromQString(ProjectFilePath(folder, command.SelectFile)),
                    command.SelectParameters,
                    command.SelectFolder.empty()
                        ? folder
                        : FromQString(ProjectFilePath(folder, command.SelectFolder)),
                    1, command.SelectWait == "Y"});
    }
}

} // namespace

void SubmitPage(TAutoRunForm& window) {
    // One snapshot is used both for judging and for choosing what to open, so the two always
    // agree.
    const std::vector<EntryState> entries = CurrentEntries(window);
    const SubmissionVerdict verdict = JudgeSubmission(window.Page().Objects, entries);
    switch (verdict.Outcome) {
    case SubmissionOutcome::NotChecked: {
        const auto& object = window.Page().Objects[verdict.Object];
        // Only kinds derived from kinds::Agreement carry an error caption and message; for any
        // other kind nothing is shown, and the page stays open either way.
        std::visit(
            [](const auto& block) {
                if constexpr (std::is_base_of_v<kinds::Agreement,
                                                std::remove_cvref_t<decltype(block)>>) {
                    ShowInformation(block.ErrorCaption, block.ErrorMessage);
                }
            },
            object.Properties);
        return;
    }
    case SubmissionOutcome::EditFailed:
        EditFailed(window, verdict.Object);
        return;
    case SubmissionOutcome::Passed:
        // Selections open before the page closes, and a failed open does not stop the acceptance.
        OpenSelections(window, entries);
        window.Accepted = true;
        window.close();
        return;
    }
}

void AttachEditAutoAdvance(TAutoRunForm& window) {
    for (std::size_t i = 0; i < window.Page().Objects.size(); ++i) {
        auto* edit = qobject_cast<SecurityEdit*>(window.ObjectControl(i));
        if (!edit) {
            continue;
        }
        // The connection's context is the edit, so the handler is dropped with the edit; the
        // captured index ties it to its object.
        TAutoRunForm* page = &window;
        QObject::connect(edit, &QLineEdit::textChanged, edit, [page, edit, i](const QString& text) {
            // The length is counted in QString units (UTF-16) and compared by AdvancesFocus
            // against the object at `i`.
            if (AdvancesFocus(page->Page().Objects, i, static_cast<std::size_t>(text.size()))) {
                edit->MoveFocusOn();
            }
        });
    }
}

} // namespace carvelle::ui
