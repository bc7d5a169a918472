#pragma once

#include "project/project_model.h"

#include <optional>
#include <string>

namespace carvelle {

// Rules of the designer's action and installer dialogs that do not depend on a window.

// Whether a file entry names "autorun.exe" itself (with or without a leading backslash, any
// letter case): the published menu must not start itself.
bool IsAutorunExe(const std::string& file);

// "The file can not be \"autorun.exe\"."
std::string AutorunRefusal();

// The folder part of a project-relative file, with its trailing backslash ("\docs\a.exe" gives
// "\docs\", "a.exe" gives "").
std::string FolderOfFile(const std::string& file);

// A path as the choosers return it: `chosen` relative to `projectFolder` with a leading
// backslash ("\" for the folder itself); nothing when it lies outside. Letter case is ignored
// and either kind of separator is accepted; the result uses backslashes.
std::optional<std::string> ProjectRelativePath(const std::string& projectFolder,
                                               const std::string& chosen);

// The copy set's message type as stored: "0" for OK, "1" for anything else.
std::string CopyMessageTypeText(int index);

// Installer entry checks, in the order they are made on OK.
enum class InstallerRefusal { None, Autorun, NoExecutable, NoFileType };
InstallerRefusal CheckInstaller(const std::string& executable, bool fileTypeEnabled,
                                const std::string& fileType);
std::string InstallerRefusalText(InstallerRefusal refusal, const std::string& executable);

// The entry as stored: executable and start folder trimmed with a leading backslash, the file
// type trimmed with a leading ".", the uninterpreted fields emptied.
TInstallWare StoredInstaller(TInstallWare installer);

} // namespace carvelle
