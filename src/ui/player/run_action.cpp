/*
 * Carries out a stored action on a page window. RunAction casts the kind byte to an ActionCode,
 * and Carry dispatches on it. Shell actions go through ShellOpen, which reports failures itself.
 * Page actions, sounds, transport and visibility changes call into the window and its objects, and
 * action groups feed their records back into RunAction. The window is closed afterwards only when
 * the action succeeded, asked to close and its code is listed in ClosesAfterSuccess.
 */
#include "run_action.h"

#include "actions/action_codes.h"
#include "actions/encoded_targets.h"
#include "actions/shell_messages.h"
#include "auto_run_form.h"
#include "common/error_report.h"
#include "copy_then_open_action.h"
#include "launch_slide_show_form.h"
#include "object_actions.h"
#include "platform/shell.h"
#include "please_wait_form.h"
#include "project/project_paths.h"
#include "ui/common/application_title.h"
#include "ui/common/message_seam.h"
#include "ui/common/model_conversion.h"

#include <QApplication>
#include <QFileInfo>

#include <string>

namespace carvelle::ui {

namespace {

// Shell-opens a request and reports a failure with the shell's text. A request that waits for
// its program runs behind the "Please Wait..." window.
bool ShellOpen(ShellRequest request, bool email = false) {
    // The active window is the parent of the wait window, or no parent when no window is active.
    const int result = request.Wait ? RunWithPleaseWait(request, QApplication::activeWindow())
                                    : CurrentShell().Execute(request);
    if (ShellSucceeded(result)) {
        return true;
    }
    // Email failures show a fixed text instead of the shell's error text.
    ShowErrorBox(email ? kNoEmailProgramText : ShellErrorText(result));
    return false;
}

// Native, as the file system names it: stored paths are Windows-1252, names on disk need not be.
std::string Resolved(const TAutoRunForm& window, const std::string& relative) {
    return NativeProjectPath(window.ProjectFolder(), relative);
}

// Only these codes honour CloseAfterAction. Codes that close the window themselves, or that return
// false, never close it a second time.
bool ClosesAfterSuccess(ActionCode code) {
    switch (code) {
    case ActionCode::OpenRunFile:
    case ActionCode::VisitWebsite:
    case ActionCode::SendEmail:
    case ActionCode::PrintDocument:
    case ActionCode::BrowseFolder:
    case ActionCode::ShowPicture:
    case ActionCode::LaunchMediaFile:
    case ActionCode::LaunchSlideShow:
    case ActionCode::ShowMessage:
    case ActionCode::CopyFilesThenOpen:
        return true;
    default:
        return false;
    }
}

void ShowAtDesignTime() {
    MessageSeam::Show({QStringLiteral("Click action"),
                       QStringLiteral("The page can not be shown at design time"),
                       MessageIcon::Information, MessageButtons::Ok});
}

// Every entry runs, waiting where it asks to; the list succeeds when all did.
bool RunFileList(TAutoRunForm& window, const TCommand& action) {
    // The call comes before `&& all`, so every entry still runs after an earlier one has failed;
    // `all && ShellOpen(...)` would skip the rest.
    bool all = true;
    for (const FileListEntry& entry : ParseFileList(action.Target)) {
        all = ShellOpen({"open", Resolved(window, entry.File), entry.Parameters,
                         entry.StartFolder.empty() ? window.ProjectFolder()
                                                   : Resolved(window, entry.StartFolder),
                         action.ShowCommand, entry.Wait}) &&
              all;
    }
    return all;
}

PageControls Controls(const TAutoRunForm& window) {
    // The lambda holds the window by reference, so the PageControls must not outlive the window.
    return {window.Page().Objects, [&window](std::size_t i) { return window.ObjectControl(i); }};
}

bool ApplyVisibility(TAutoRunForm& window, const std::string& target) {
    bool complete = false;
    // The parser sets `complete`, which becomes the action's success.
    const VisibilitySet set = ParseVisibilitySet(target, complete);
    using Change = TAutoRunForm::ObjectChange;
    // Groups are changed before single objects, so a single-object change is applied after its
    // group's change.
    window.ChangeObjects(set.ShowGroups, true, Change::Show);
    window.ChangeObjects(set.HideGroups, true, Change::Hide);
    window.ChangeObjects(set.EnableGroups, true, Change::Enable);
    window.ChangeObjects(set.DisableGroups, true, Change::Disable);
    window.ChangeObjects(set.ShowObjects, false, Change::Show);
    window.ChangeObjects(set.HideObjects, false, Change::Hide);
    window.ChangeObjects(set.EnableObjects, false, Change::Enable);
    window.ChangeObjects(set.DisableObjects, false, Change::Disable);
    return complete;
}

// Each record runs on this window; a record that is not a number ends the group.
void RunActionGroup(TAutoRunForm& window, const std::string& target) {
    for (const ActionRecord& record : ParseActionList(target)) {
        const std::optional<std::int32_t> code = ParseDecimal(record.Code);
        const std::optional<std::int32_t> show = ParseDecimal(record.ShowCommand);
        // Both the code and the show command must parse as decimals.
        if (!code || !show) {
            // Records before the bad one have already run.
            return;
        }
        TCommand action;
        // The kind is one byte, as in every stored record.
        action.ActionKind = static_cast<std::uint8_t>(*code);
        action.ShowCommand = *show;
        action.Target = record.Target;
        action.Parameters = record.Parameters;
        action.Folder = record.Folder;
        action.CloseAfterAction = record.CloseAfter;
        // The result is ignored, and each record may close the window through its own CloseAfter;
        // a nested group recurses here.
        RunAction(window, action);
    }
}

bool Carry(TAutoRunForm& window, ActionCode code, const TCommand& action) {
    switch (code) {
    case ActionCode::OpenRunFile:
        if (IsFileList(action.Target)) {
            return RunFileList(window, action);
        }
        // A single target never waits, and starts in Folder or in the project folder when Folder
        // is empty.
        return ShellOpen(
            {"open", Resolved(window, action.Target), action.Parameters,
             action.Folder.empty() ? window.ProjectFolder() : Resolved(window, action.Folder),
             action.ShowCommand, false});
    case ActionCode::VisitWebsite:
        return ShellOpen({"open", action.Target, "", "", action.ShowCommand, false});
    case ActionCode::SendEmail:
        return ShellOpen(
            {"open", "mailto:" + action.Target, action.Parameters, "", action.ShowCommand, false},
            true);
    case ActionCode::PlaySound: {
        const QString file = ProjectFilePath(window.ProjectFolder(), action.Target);
        // A missing sound file is reported and the action fails.
        if (!QFileInfo::exists(file)) {
            ShowErrorBox("The specified file was not found.");
            return false;
        }
        window.PlayActionSound(file);
        return true;
    }
    case ActionCode::PrintDocument:
        return ShellOpen({"print", Resolved(window, action.Target), action.Parameters, "",
                          action.ShowCommand, false});
    case ActionCode::ShowSubPage: {
        // In designer mode, outside a preview, sub pages and goto are refused with a message.
        if (window.Session().DesignerMode && !window.Previewing) {
            ShowAtDesignTime();
            return false;
        }
        bool exitRequested = false;
        if (window.ShowSubPage(action.Target, TAutoRunForm::LoadMode::Whole, &exitRequested) &&
            exitRequested) {
            // "Exit" deep in a chain of sub pages closes every page up to the main window.
            window.ExitRequested = true;
            window.close();
        }
        // Always false, so CloseAfterAction never closes the window after a sub page.
        return false;
    }
    case ActionCode::BrowseFolder:
        return ShellOpen(
            {"explore",
             action.Target.empty() ? window.ProjectFolder() : Resolved(window, action.Target),
             action.Parameters, "", action.ShowCommand, false});
    case ActionCode::CloseWindow:
        // Clearing ExitRequested makes this close end only this page, not the run.
        window.ExitRequested = false;
        window.close();
        return true;
    case ActionCode::Exit:
        window.ExitRequested = true;
        window.close();
        return true;
    case ActionCode::StopSound:
        window.StopActionSound();
        return true;
    case ActionCode::StopAllSound:
        window.StopAllSound();
        return true;
    case ActionCode::GotoPage:
        if (window.Session().DesignerMode && !window.Previewing) {
            ShowAtDesignTime();
        } else {
            window.RequestGoto(action.Target);
        }
        // The goto is only requested, and false keeps this window open.
        return false;
    case ActionCode::ShowPicture:
    case ActionCode::LaunchMediaFile:
    case ActionCode::LaunchSlideShow:
        return ShowFullScreen(&window, window.ProjectFolder(), code, action.Target);
    case ActionCode::CopyFilesThenOpen:
        return CopyThenOpen(action.Target, window.ProjectFolder());
    case ActionCode::Play:
    case ActionCode::Stop:
    case ActionCode::Pause:
    case ActionCode::Previous:
    case ActionCode::Next:
    case ActionCode::FirstBack:
    case ActionCode::LastStep:
        return RunTransport(Controls(window), code, action.Target);
    case ActionCode::LoadFileWithObject:
        return LoadFileWithObject(Controls(window), window.ProjectFolder(), action.Target);
    case ActionCode::ShowMessage:
        MessageSeam::Show({ApplicationTitle(), ToQString(action.Target), MessageIcon::Information,
                           MessageButtons::Ok});
        return true;
    case ActionCode::ShowHideObjects:
        return ApplyVisibility(window, action.Target);
    case ActionCode::ActionGroup:
        RunActionGroup(window, action.Target);
        // False, so the group's own CloseAfter never applies.
        return false;
    case ActionCode::Minimize:
        // Every visible top-level widget is minimised, background windows included.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible()) {
                top->showMinimized();
            }
        }
        return true;
    default:
        // Unknown codes do nothing and count as failed.
        return false;
    }
}

} // namespace

bool RunAction(TAutoRunForm& window, const TCommand& action) {
    const auto code = static_cast<ActionCode>(action.ActionKind);
    const bool done = Carry(window, code, action);
    // A failed action never closes the window.
    if (done && action.CloseAfterAction && ClosesAfterSuccess(code)) {
        window.close();
    }
    return done;
}

bool RunProgram(const ShellRequest& request) {
    return ShellOpen(request);
}

} // namespace carvelle::ui
