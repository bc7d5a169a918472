#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace carvelle::tool {

// carvelle-tool new PROJECT [--pages KIND,...] [--template KIND=FILE]... [--force]: the
// new-project wizard's project written into PROJECT's source folder.
int NewProjectCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

inline constexpr const char* kNewProjectUsage =
    "  new PROJECT [--pages KIND,...] [--template KIND=FILE]... [--force]\n"
    "                              a new project of the main page and the pages named (KIND:\n"
    "                              splash, background, agreement, security, exit), each\n"
    "                              blank or from a page template; --force replaces a project\n";

} // namespace carvelle::tool
