#pragma once

#include "objects/command.h"
#include "platform/shell.h"

class QWidget;

namespace carvelle::ui {

class TAutoRunForm;

// Carries out an action of a page; true when it was carried out. The page-level actions
// (sub pages, goto, close, exit) are handled here; the others arrive with their own code.
bool RunAction(TAutoRunForm& window, const TCommand& action);

// Opens or starts what the request names; with its Wait behind the "Please Wait..." window
// until the program has ended. A failure shows the shell's text; true on success.
bool RunProgram(QWidget* owner, const ShellRequest& request);

} // namespace carvelle::ui
