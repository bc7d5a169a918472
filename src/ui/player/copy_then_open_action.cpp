#include "copy_then_open_action.h"

#include "actions/copy_then_open.h"
#include "common/native_path.h"
#include "platform/shell.h"
#include "platform/special_folders.h"
#include "ui/common/message_seam.h"
#include "ui/common/model_conversion.h"

namespace carvelle::ui {

namespace {

std::string Native(const std::string& composed) {
    return composed.empty() ? std::string() : FindNativePath(composed).string();
}

} // namespace

bool CopyThenOpen(const std::string& target, const std::string& projectFolder) {
    const std::optional<CopyPlan> plan = PlanCopy(target, projectFolder, SpecialFolderPath);
    if (!plan || plan->TargetFolder.empty()) {
        return false;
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
        CopyIntoTarget(*plan, kind);
    }
    if (!plan->OpenFile.empty()) {
        CurrentShell().Execute({"open", Native(plan->OpenFile), plan->OpenParameters,
                                Native(plan->OpenFolder), 1, false});
    }
    return true;
}

} // namespace carvelle::ui
