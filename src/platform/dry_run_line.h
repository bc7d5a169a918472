#pragma once

#include "platform/shell.h"

#include <string>

namespace carvelle {

// The dry run's line for a request, line feed included (format in platform/shell.h).
std::string DryRunLine(const ShellRequest& request);

} // namespace carvelle
