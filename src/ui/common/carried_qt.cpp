#include "carried_qt.h"

#include "platform/system_paths.h"

#include <QFileInfo>
#include <QResource>

#include <filesystem>

namespace carvelle::ui {

CarriedQt::CarriedQt() {
    // The folder of the executable file itself, which the run path's $ORIGIN names too.
    const std::filesystem::path conf =
        std::filesystem::path(ExecutablePath()).parent_path() / ".carvelle" / "qt.rcc";
    const QString file = QString::fromStdString(conf.string());
    if (QFileInfo::exists(file) && QResource::registerResource(file)) {
        registered_ = file;
    }
}

CarriedQt::~CarriedQt() {
    if (!registered_.isEmpty()) {
        QResource::unregisterResource(registered_);
    }
}

} // namespace carvelle::ui
