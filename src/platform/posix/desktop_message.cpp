/*
 * Shows an error box before Qt exists by running a desktop dialog program. Without a display
 * variable it gives up at once. Otherwise the candidates are looked up on PATH in order, and only
 * the first one found is run, through RunAndWait, which blocks until the box is closed.
 */
#include "platform/desktop_message.h"

#include "platform/child_process.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace carvelle {

namespace {

std::string FindOnSearchPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    // Without PATH, the two standard binary folders are searched.
    std::string_view rest = path ? path : "/usr/bin:/bin";
    while (true) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        // Only absolute folders: an empty entry would mean the current folder.
        if (!folder.empty() && folder.front() == '/') {
            const std::string candidate = std::string(folder) + "/" + name;
            if (::access(candidate.c_str(), X_OK) == 0) {
                return candidate;
            }
        }
        // The last entry has no colon after it, so once it is checked the search ends with an
        // empty result.
        if (colon == std::string_view::npos) {
            return {};
        }
        rest.remove_prefix(colon + 1);
    }
}

bool HasDisplay() {
    // An X11 or a Wayland display variable that is set and not empty counts as a display.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value && value[0] != '\0') {
            return true;
        }
    }
    return false;
}

} // namespace

bool ShowDesktopMessage(const std::string& caption, const std::string& text) {
    if (!HasDisplay()) {
        return false;
    }
    // zenity reads markup unless told not to; xmessage takes the text as its last arguments.
    const std::vector<std::vector<std::string>> dialogs = {
        {"zenity", "--error", "--no-markup", "--title", caption, "--text", text},
        {"kdialog", "--title", caption, "--error", text},
        {"xmessage", "-center", "-title", caption, "-buttons", "OK", text},
    };
    for (const std::vector<std::string>& dialog : dialogs) {
        const std::string program = FindOnSearchPath(dialog.front());
        if (program.empty()) {
            continue;
        }
        int error = 0;
        // Success only means the program was started and waited for; any exit status, even
        // nonzero, counts as shown, and later candidates are not tried.
        return RunAndWait(program, dialog, error) >= 0;
    }
    return false;
}

} // namespace carvelle
