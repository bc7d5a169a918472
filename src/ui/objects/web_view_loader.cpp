#include "web_view_loader.h"

#include "platform/process_identity.h"

#include <QCoreApplication>
#include <QLibrary>

namespace carvelle::ui {

namespace {

// The engine's sandbox cannot start as root, and a menu's pages need no graphics card (which
// virtual displays lack), unless the user says otherwise.
void PrepareEngineEnvironment() {
    if (RunningAsSuperuser() && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("-gpu")) {
        flags += flags.isEmpty() ? "--disable-gpu" : " --disable-gpu";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    }
}

struct LoadResult {
    const WebViewModuleApi* Api = nullptr;
    QString Error;
};

LoadResult Load() {
    using Entry = const WebViewModuleApi* (*)();
    PrepareEngineEnvironment();
    QStringList tried;
    const QStringList folders{QCoreApplication::applicationDirPath(),
                              QStringLiteral(CARVELLE_MODULE_DIR)};
    for (const QString& folder : folders) {
        QLibrary library(folder + QStringLiteral("/carvelle_webview"));
        if (!library.load()) {
            tried << library.errorString();
            continue;
        }
        if (auto entry = reinterpret_cast<Entry>(library.resolve(CARVELLE_WEB_VIEW_ENTRY))) {
            return {entry(), {}};
        }
        tried << library.errorString();
    }
    return {nullptr, tried.join(QLatin1Char('\n'))};
}

} // namespace

const WebViewModuleApi* WebViewModule(QString* error) {
    static const LoadResult result = Load();
    if (error) {
        *error = result.Error;
    }
    return result.Api;
}

} // namespace carvelle::ui
