#include "copy_then_open_action.h"

#include "actions/copy_then_open.h"
#include "actions/shell_messages.h"
#include "common/error_report.h"
#include "common/native_path.h"
#include "platform/shell.h"
#include "platform/special_folders.h"
#include "project/folder_tokens.h"
#include "ui/common/message_seam.h"
#include "ui/common/model_conversion.h"

namespace carvelle::ui {

namespace {

std::string Native(const std::string& composed) {
    return composed.empty() ? std::string() : FindNativePath(composed).string();
}

// A token whose folder this system does not have, or cannot make, is said, not passed over
// in silence: the user would wait for a copy that never comes.
bool ReportFolderNotFound(const CopyPlan& plan) {
    ShowErrorBox("\"" + plan.TargetToken + "\", " + ShellErrorText(ShellResult::PathNotFound));
    return false;
}

} // namespace

bool CopyThenOpen(const std::string& target, const std::string& projectFolder) {
    // A token stands for its folder's place: a folder of the user's own is made when the copy
    // goes ahead.
    const std::optional<CopyPlan> plan = PlanCopy(target, projectFolder, SpecialFolderPlace);
    if (!plan) {
        return false;
    }
    if (plan->TargetFolder.empty()) {
        return plan->TargetToken.empty() ? false : ReportFolderNotFound(*plan);
    }
    const CopySourceKind kind = SourceKindOf(*plan);
    if (kind == CopySourceKind::Missing) {
        return false;
    }
    if (CopyNeeded(*plan, kind)) {
        if (plan->ShowMessage && plan->MessageType == "0") {
            MessageSeam::Show({ToQString(plan->MessageCaption), ToQString(plan->MessageText),
                               MessageIcon::Information, MessageButtons::Ok});
        } else if (plan->ShowMessage && plan->MessageType == "1" &&
                   MessageSeam::Show({ToQString(plan->MessageCaption), ToQString(plan->MessageText),
                                      MessageIcon::Question, MessageButtons::YesNo}) !=
                       MessageAnswer::Yes) {
            return false;
        }
        if (!plan->TargetToken.empty() && !MakeSpecialFolder(FindFolderToken(plan->TargetToken))) {
            return ReportFolderNotFound(*plan);
        }
        CopyIntoTarget(*plan, kind);
    }
    if (!plan->OpenFile.empty()) {
        CurrentShell().Execute({"open", Native(plan->OpenFile), plan->OpenParameters,
                                Native(plan->OpenFolder), 1, false});
    }
    return true;
}

} // namespace carvelle::ui
