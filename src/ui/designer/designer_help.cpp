/*
 * Opens the designer's help page, the support page and the home page through the shell's "open"
 * verb, and shows the shell's error text when it fails.
 */
#include "designer_help.h"

#include "actions/shell_messages.h"
#include "common/error_report.h"
#include "common/native_path.h"
#include "platform/shell.h"

namespace carvelle::ui {

namespace {

void OpenWithShell(const std::string& file) {
    ShellRequest request;
    request.Verb = "open";
    request.File = file;
    const int result = CurrentShell().Execute(request);
    if (!ShellSucceeded(result)) {
        ShowErrorBox(ShellErrorText(result));
    }
}

} // namespace

void OpenDesignerHelp(const std::string& programFolder) {
    // The help path is the program folder joined to kHelpPage, then converted to the native form.
    OpenWithShell(ToNativePath(programFolder + kHelpPage).string());
}

void OpenSupportPage() {
    OpenWithShell(kSupportAddress);
}

void OpenHomePage() {
    OpenWithShell(kHomePageAddress);
}

} // namespace carvelle::ui
