/*
 * Loads the media module's function table on the first call only, and keeps that result for the
 * process, even when it is null.
 */
#include "media_module.h"

#include "module_loader.h"

namespace carvelle::ui {

const MediaModuleApi* MediaModule() {
    static const auto* api = static_cast<const MediaModuleApi*>(
        LoadModuleEntry(QStringLiteral("carvelle_media"), CARVELLE_MEDIA_ENTRY, nullptr));
    return api;
}

} // namespace carvelle::ui
