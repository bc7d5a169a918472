#include "browser_command.h"

#include "actions/browser_command.h"
#include "auto_run_form.h"
#include "run_action.h"

#include <QTimer>

namespace carvelle::ui {

bool RunBrowserCommand(TAutoRunForm& window, const std::string& address) {
    const auto action = BrowserCommandAction(address);
    if (!action) {
        return false;
    }
    // The browser asks from inside its own event handling: the action (which may open a
    // modal page or close this window) runs once that has returned.
    QTimer::singleShot(0, &window, [&window, command = *action] { RunAction(window, command); });
    return true;
}

} // namespace carvelle::ui
