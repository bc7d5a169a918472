#pragma once

#include <string>

namespace carvelle {

// Shows `text` in a box titled `caption` through a dialog program of the desktop (zenity,
// kdialog or xmessage, the first found on the search path), for a program that runs before
// any Qt is there, and waits until it is closed. False when there is no display or no such
// program.
bool ShowDesktopMessage(const std::string& caption, const std::string& text);

} // namespace carvelle
