#pragma once

#include <string>

namespace carvelle {

// The installed family the system's font configuration draws for `family` (for "Arial", a
// metric-compatible face such as "Liberation Sans" or "Nimbus Sans" where one is installed);
// `family` itself when it is installed, empty when nothing can be found.
std::string SubstituteFontFamily(const std::string& family);

} // namespace carvelle
