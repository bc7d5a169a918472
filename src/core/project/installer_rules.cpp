/*
 * Decides whether a project's start-up installer should run, by checking that its program exists
 * and applying its When rule. For "if no viewer", ViewerExtension takes the extension from the
 * installer's file type, and the caller's lookup reports whether a program is registered for it.
 */
#include "installer_rules.h"

#include "common/native_path.h"
#include "project/project_paths.h"

#include <filesystem>
#include <system_error>

namespace carvelle {

std::string ViewerExtension(const std::string& fileType) {
    // For example, "*.doc(Word)" becomes ".doc(Word)" from the dot on. It has no blank, so it is
    // then cut at "(" to give ".doc".
    const std::size_t dot = fileType.find('.');
    if (dot == std::string::npos) {
        return {};
    }
    std::string extension = fileType.substr(dot);
    extension = extension.substr(0, extension.find(' '));
    return extension.substr(0, extension.find('('));
}

bool InstallerWanted(const TInstallWare& installer, const std::string& projectFolder,
                     const std::function<std::string(const std::string&)>& findOpenCommand) {
    if (installer.Executable.empty()) {
        return false;
    }
    std::error_code error;
    // The executable is resolved against the project folder. An error during the check counts as a
    // missing file.
    if (!std::filesystem::exists(
            FindNativePath(ResolveProjectPath(projectFolder, installer.Executable)), error)) {
        return false;
    }
    switch (installer.When) {
    case InstallWhen::Always:
        return true;
    case InstallWhen::NoViewer: {
        const std::string extension = ViewerExtension(installer.FileType);
        // The installer runs only when a lookup function is given and it returns an empty command
        // for a non-empty extension.
        return !extension.empty() && findOpenCommand && findOpenCommand(extension).empty();
    }
    default:
        return false;
    }
}

} // namespace carvelle
