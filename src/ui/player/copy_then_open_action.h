#pragma once

#include <string>

namespace carvelle::ui {

// "Copy File(s) then Open/Run" for an encoded copy target: tells or asks the user first when
// the set says so, copies unless everything is in place already, then opens the file the set
// names without reporting a failure. False only for a damaged set, a target folder this
// system does not have, a missing source or a question not answered Yes; a failed copy still
// opens.
bool CopyThenOpen(const std::string& target, const std::string& projectFolder);

} // namespace carvelle::ui
