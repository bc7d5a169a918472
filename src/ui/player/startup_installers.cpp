/*
 * Walks the project's installers in stored order, passing over each one that InstallerWanted
 * rejects or whose prompt the user declines, and starts the rest through the shell with every path
 * taken below the project folder. An installer marked to wait goes through RunAndWait; the others
 * go to the current shell without waiting. The two-argument form passes FindOpenCommand as the
 * lookup, so a caller can supply its own.
 */
#include "startup_installers.h"

#include "platform/file_associations.h"
#include "platform/shell.h"
#include "project/installer_rules.h"
#include "project/project_paths.h"
#include "ui/common/message_seam.h"
#include "ui/common/model_conversion.h"

namespace carvelle::ui {

namespace {

// False when the user chose to skip it.
bool PromptPassed(const TInstallWare& installer) {
    // An installer without a prompt always runs.
    if (!installer.Prompt) {
        return true;
    }
    MessageRequest request{ToQString(installer.PromptCaption), ToQString(installer.PromptMessage),
                           MessageIcon::Question, MessageButtons::YesNo};
    // When skipping is not allowed, the question becomes a notice with only OK, and the installer
    // runs once it is closed.
    if (!installer.AllowSkip) {
        request.icon = MessageIcon::Information;
        request.buttons = MessageButtons::Ok;
        MessageSeam::Show(request);
        return true;
    }
    return MessageSeam::Show(request) == MessageAnswer::Yes;
}

} // namespace

void RunInstallers(const ProjectSession& session, QWidget& /*owner*/,
                   const OpenCommandLookup& findOpenCommand) {
    const std::string& folder = session.ProjectFolder;
    for (const TInstallWare& installer : session.Project.Settings.Installers) {
        // InstallerWanted is checked first, so the prompt appears only for installers that would
        // run.
        if (!InstallerWanted(installer, folder, findOpenCommand) || !PromptPassed(installer)) {
            continue;
        }
        // An empty start folder falls back to the project folder itself.
        ShellRequest request{"open",
                             NativeProjectPath(folder, installer.Executable),
                             installer.Parameters,
                             installer.StartFolder.empty()
                                 ? folder
                                 : NativeProjectPath(folder, installer.StartFolder),
                             1,
                             false};
        // Only a waited installer has its verb changed to "Open"; neither call's result is
        // checked.
        if (installer.Wait) {
            request.Verb = "Open";
            RunAndWait(request);
        } else {
            CurrentShell().Execute(request);
        }
    }
}

void RunInstallers(const ProjectSession& session, QWidget& owner) {
    RunInstallers(session, owner, FindOpenCommand);
}

} // namespace carvelle::ui
