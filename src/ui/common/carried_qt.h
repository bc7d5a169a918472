#pragma once

namespace carvelle::ui {

// A medium's player carries its Qt in the hidden ".carvelle" folder beside it: its run path
// already loaded the libraries from there, and this registers the compiled qt.conf lying there
// so that Qt takes its plugins, helper process and data from the same folder, not from a Qt
// the system may have of another version. Nothing happens where the folder is missing (the
// designer, a build's own programs). Call before the application object exists.
void UseCarriedQt();

} // namespace carvelle::ui
