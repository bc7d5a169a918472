#include "web_view_loader.h"

#include "platform/process_identity.h"
#include "ui/common/module_loader.h"

#include <QByteArray>
#include <QCoreApplication>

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
    LoadResult result;
    // The engine crashes in an application that did not ask for shared graphics contexts
    // before it was created; such a program shows the browser's notice instead.
    if (!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts)) {
        result.Error = QStringLiteral("The program was not started with shared OpenGL contexts.");
        return result;
    }
    PrepareEngineEnvironment();
    result.Api = static_cast<const WebViewModuleApi*>(LoadModuleEntry(
        QStringLiteral("carvelle_webview"), CARVELLE_WEB_VIEW_ENTRY, &result.Error));
    return result;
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
