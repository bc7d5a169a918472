#pragma once

#include "project/project_model.h"

#include <functional>
#include <string>

namespace carvelle {

// The extension whose viewer an installer asks about: its file type from the first "." on,
// cut at the first blank and the first "(" (".pdf (Adobe Acrobat Document)" gives ".pdf").
// Empty when the file type has no ".".
std::string ViewerExtension(const std::string& fileType);

// Whether a start-up installer is to run: its program must exist in the project folder; then
// When "Always" runs it, When "If no viewer" only while findOpenCommand (extension -> the
// registered command line, or empty) knows no program for its file type, and any other When
// never.
bool InstallerWanted(const TInstallWare& installer, const std::string& projectFolder,
                     const std::function<std::string(const std::string&)>& findOpenCommand);

} // namespace carvelle
