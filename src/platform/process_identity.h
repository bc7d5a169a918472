#pragma once

namespace carvelle {

// Whether the program runs with the system administrator's rights (some engines, such as
// the web browser's sandbox, refuse to start so unless told).
bool RunningAsSuperuser();

} // namespace carvelle
