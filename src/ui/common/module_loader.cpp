#include "module_loader.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

namespace carvelle::ui {

const void* LoadModuleEntry(const QString& base, const char* entry, QString* error) {
    using Entry = const void* (*)();
    QStringList reasons;
    const QStringList folders{QCoreApplication::applicationDirPath(),
                              QStringLiteral(CARVELLE_MODULE_DIR)};
    for (const QString& folder : folders) {
        QLibrary library(folder + QLatin1Char('/') + base);
        if (!library.load()) {
            reasons << library.errorString();
            continue;
        }
        if (auto function = reinterpret_cast<Entry>(library.resolve(entry))) {
            return function();
        }
        reasons << library.errorString();
    }
    if (error) {
        *error = reasons.join(QLatin1Char('\n'));
    }
    return nullptr;
}

} // namespace carvelle::ui
