#pragma once

#include "objects/command.h"
#include "platform/shell.h"

namespace carvelle::ui {

class TAutoRunForm;

// Carries out an action of a page; true when it was carried out. The page-level actions
// (sub pages, goto, close, exit) are handled here; the others arrive with their own code.
bool RunAction(TAutoRunForm& window, const TCommand& action);

// Opens a file or starts a program, waiting for it to end when the request asks; a failure
// shows the shell's message. True on success.
bool RunProgram(const ShellRequest& request);

} // namespace carvelle::ui
