#pragma once

#include "open_project.h"
#include "project_model.h"

#include <string>

namespace carvelle {

// {"Source", "Settings", "Installers", "Pages"} of an opened project, every stored field under
// its name in the order it is stored.
std::string ProjectInfoJson(ProjectSource source, const ProjectHeader& header);

} // namespace carvelle
