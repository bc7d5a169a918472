#pragma once

#include <string>

namespace carvelle {

// Whether a page name makes one plain file name for its page file: not empty, not "." or
// "..", no path separator, drive colon, wildcard or control character, and no trailing blank
// or full stop. The designer refuses typing any other, and opening a project refuses one
// stored, so no page file is ever read, written or deleted outside the project's folder.
bool IsUsablePageName(const std::string& name);

} // namespace carvelle
