#include "ui/objects/web_view_module.h"

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

using carvelle::ui::BeforeNavigate;

// Chromium refuses some links (an address such as "about:blankCMD_OPEN=…") before any
// navigation is asked for, so a capture-phase listener reports every clicked link's own
// address first, through the console. It takes only links holding a command keyword (the
// player's browser commands); every other link, even one with "CMD_" in its name, navigates.
constexpr auto kLinkMarker = "carvelle-link:";

const char* LinkReporterScript() {
    return R"JS(
document.addEventListener('click', function (event) {
    var node = event.target;
    while (node && !(node.tagName && node.tagName.toLowerCase() === 'a' && node.hasAttribute('href')))
        node = node.parentNode;
    if (!node) return;
    var address = node.getAttribute('href');
    if (!/CMD_(OPEN=|EMAIL=|SOUND=|PRINT=|BROWSE|EXIT|GOTOPAGE=)/.test(address)) return;
    event.preventDefault();
    event.stopPropagation();
    console.info('carvelle-link:' + address);
}, true);
)JS";
}

class CommandPage final : public QWebEnginePage {
public:
    CommandPage(BeforeNavigate beforeNavigate, QObject* parent)
        : QWebEnginePage(parent), beforeNavigate_(std::move(beforeNavigate)) {
        QWebEngineScript script;
        script.setName(QStringLiteral("carvelle-links"));
        script.setSourceCode(QString::fromUtf8(LinkReporterScript()));
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setWorldId(QWebEngineScript::MainWorld);
        script.setRunsOnSubFrames(true);
        scripts().insert(script);
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        const QString address = QUrl::fromPercentEncoding(url.toEncoded());
        return !(beforeNavigate_ && beforeNavigate_(address));
    }

    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                  const QString&) override {
        if (message.startsWith(QLatin1String(kLinkMarker)) && beforeNavigate_) {
            beforeNavigate_(message.mid(static_cast<int>(qstrlen(kLinkMarker))));
        }
    }

private:
    BeforeNavigate beforeNavigate_;
};

QWidget* Create(QWidget* parent, BeforeNavigate beforeNavigate) {
    auto* view = new QWebEngineView(parent);
    view->setPage(new CommandPage(std::move(beforeNavigate), view));
    // A menu's pages and movies start their sound and video by themselves, as on the desktop.
    view->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    return view;
}

void Navigate(QWidget* view, const QString& address) {
    static_cast<QWebEngineView*>(view)->setUrl(QUrl::fromUserInput(address));
}

QString CurrentAddress(QWidget* view) {
    return static_cast<QWebEngineView*>(view)->url().toString();
}

void RunScript(QWidget* view, const QString& script, std::function<void(const QVariant&)> done) {
    static_cast<QWebEngineView*>(view)->page()->runJavaScript(
        script, [done = std::move(done)](const QVariant& result) {
            if (done) {
                done(result);
            }
        });
}

const carvelle::ui::WebViewModuleApi kApi{&Create, &Navigate, &CurrentAddress, &RunScript};

} // namespace

extern "C" Q_DECL_EXPORT const void* carvelle_web_view_module() {
    return &kApi;
}
