#pragma once

#include <string>

namespace carvelle::ui {

class TAutoRunForm;

// Runs the action a browser address asks for with a "CMD_" keyword on the window that holds
// the browser; true when the address was such a command and the browser must stay put.
bool RunBrowserCommand(TAutoRunForm& window, const std::string& address);

} // namespace carvelle::ui
