#pragma once

#include "objects/command.h"

#include <optional>
#include <string>
#include <string_view>

namespace carvelle {

// The action a browser address asks for through a "CMD_" keyword, run with empty parameters
// and folder, a normal window and no close-after; nothing when the address has no keyword
// and the browser may go there.
std::optional<TCommand> BrowserCommandAction(std::string_view address);

// Where an Explorer object goes for its type and target: a target starting with a backslash
// is below the project folder unless it is a web address. Empty when there is nowhere to go.
std::string ExplorerAddress(std::uint8_t explorerType, const std::string& target,
                            const std::string& projectFolder);

} // namespace carvelle
