/*
 * Searches an ordered list of folders to load a shared library and call a named entry function, or
 * to find a file beside the modules. The order is the executable's own folder, then any added
 * folders, then the build's module folder.
 */
#include "module_loader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

namespace carvelle::ui {

namespace {

QStringList& ExtraFolders() {
    static QStringList folders;
    return folders;
}

QStringList ModuleFolders() {
    return QStringList{QCoreApplication::applicationDirPath()} + ExtraFolders() +
           QStringList{QStringLiteral(CARVELLE_MODULE_DIR)};
}

} // namespace

const void* LoadModuleEntry(const QString& base, const char* entry, QString* error) {
    using Entry = const void* (*)();
    QStringList reasons;
    for (const QString& folder : ModuleFolders()) {
        QLibrary library(folder + QLatin1Char('/') + base);
        // Each folder's failure reason is collected; the first library that both loads and exports
        // the entry wins.
        if (!library.load()) {
            reasons << library.errorString();
            continue;
        }
        // QLibrary's destructor does not unload the library, so it stays loaded and the returned
        // pointer stays usable.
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

void AddModuleFolder(const QString& folder) {
    // A folder that is already listed is ignored, so adding it twice does not make it searched
    // twice.
    if (!ExtraFolders().contains(folder)) {
        ExtraFolders().append(folder);
    }
}

QString FindBesideModules(const QString& name) {
    for (const QString& folder : ModuleFolders()) {
        const QString path = folder + QLatin1Char('/') + name;
        if (QFileInfo::exists(path)) {
            return path;
        }
    }
    return {};
}

} // namespace carvelle::ui
