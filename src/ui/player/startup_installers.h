#pragma once

#include "project/open_project.h"

#include <functional>
#include <string>

class QWidget;

namespace carvelle::ui {

// Extension -> the command line registered to open it, or empty.
using OpenCommandLookup = std::function<std::string(const std::string& extension)>;

// Runs the project's start-up installers in order while `owner`, an invisible window, is
// shown: each that is wanted (its program on the medium, and no viewer for its file type when
// it asks), after its prompt, waiting for it to end where it says so. Nothing is reported:
// an installer that fails to start is passed over.
void RunInstallers(const ProjectSession& session, QWidget& owner,
                   const OpenCommandLookup& findOpenCommand);
void RunInstallers(const ProjectSession& session, QWidget& owner);

} // namespace carvelle::ui
