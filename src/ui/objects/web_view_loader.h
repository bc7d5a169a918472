#pragma once

#include "ui/objects/web_view_module.h"

namespace carvelle::ui {

// The web browser module, loaded on first use from beside the executable (or from the build
// folder); null when it is missing or does not load. The error says why.
const WebViewModuleApi* WebViewModule(QString* error = nullptr);

} // namespace carvelle::ui
