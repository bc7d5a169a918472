/*
 * Builds the HTML page that hosts Ruffle. Its template is filled with the player's public folder,
 * the context-menu settings, the script address and the movie address, each quoted for the place
 * it goes. RuffleFolder finds the player's files beside the program's modules, unless an override
 * set through OverrideRuffleFolder is held in the function-local static.
 */
#include "flash_player_page.h"

#include "ui/common/module_loader.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace carvelle::ui {

namespace {

// Created on first use. A nullopt value means there is no override; any string, including an empty
// one, is returned as the folder.
std::optional<QString>& Override() {
    static std::optional<QString> folder;
    return folder;
}

// A JavaScript string literal that is safe inside a <script> element.
QString JsString(const QString& text) {
    // QJsonDocument serialises only arrays and objects, so the text is wrapped in a one-element
    // array and mid(1, size-2) strips the brackets. For example, ["a\"b"] becomes "a\"b", keeping
    // its quotes. JSON escapes quotes, backslashes and control characters. The extra replacements
    // escape '<' so that a "</script>" inside the text cannot end the element, and escape U+2028
    // and U+2029, which older JavaScript reads as line breaks inside strings.
    QString literal =
        QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact));
    literal = literal.mid(1, literal.size() - 2);
    literal.replace(QLatin1Char('<'), QLatin1String("\\u003c"));
    literal.replace(QChar(0x2028), QLatin1String("\\u2028"));
    literal.replace(QChar(0x2029), QLatin1String("\\u2029"));
    return literal;
}

QString FileAddress(const QString& path) {
    // FullyEncoded percent-encodes characters such as spaces, so a folder name with a space gives
    // %20 in the address.
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

// The player fetches its WebAssembly and the movie, and pages opened from files may not use
// fetch on file addresses; such requests go through XMLHttpRequest, which they may use.
constexpr auto kPageTemplate = R"HTML(<!DOCTYPE html>
<html><head><meta charset="utf-8">
<style>html,body{margin:0;width:100%;height:100%;overflow:hidden;background:transparent}
ruffle-player{display:block;width:100%;height:100%}</style>
<script>
window.carvelleFlash = {state: 'loading'};
(function () {
  var nativeFetch = window.fetch.bind(window);
  window.fetch = function (input, init) {
    var address = new URL(input instanceof Request ? input.url : String(input), document.baseURI).href;
    if (!/^file:/i.test(address)) return nativeFetch(input, init);
    return new Promise(function (resolve, reject) {
      var request = new XMLHttpRequest();
      request.open('GET', address);
      request.responseType = 'arraybuffer';
      request.onload = function () {
        var type = /\.wasm$/i.test(address) ? 'application/wasm' : 'application/x-shockwave-flash';
        resolve(new Response(request.response, {status: 200, headers: {'Content-Type': type}}));
      };
      request.onerror = function () { reject(new TypeError('cannot read ' + address)); };
      request.send();
    });
  };
})();
window.RufflePlayer = window.RufflePlayer || {};
window.RufflePlayer.config = {
  publicPath: %1, autoplay: 'on', unmuteOverlay: 'hidden', splashScreen: false,
  letterbox: 'off', contextMenu: %2, menu: %3, preferredRenderer: 'canvas',
  warnOnUnsupportedContent: false, showSwfDownload: false, polyfills: false
};
</script>
<script src=%4></script>
</head><body>
<script>
(function () {
  var movie = %5;
  var player = window.RufflePlayer.newest().createPlayer();
  document.body.appendChild(player);
  if (!movie) { window.carvelleFlash.state = 'empty'; return; }
  player.addEventListener('loadeddata', function () { window.carvelleFlash.state = 'playing'; });
  player.load({url: movie}).catch(function () { window.carvelleFlash.state = 'failed'; });
})();
</script>
</body></html>
)HTML";

} // namespace

// An override wins even when it is empty; an empty override makes the player count as missing.
QString RuffleFolder() {
    if (Override()) {
        return *Override();
    }
    const QString folder = FindBesideModules(QStringLiteral("ruffle"));
    // The folder counts only when ruffle.js is in it; otherwise the result is empty, which
    // CreatePlayer treats as a missing player.
    return QFileInfo::exists(folder + QLatin1String("/ruffle.js")) ? folder : QString();
}

void OverrideRuffleFolder(std::optional<QString> folder) {
    Override() = std::move(folder);
}

QString FlashPlayerPageHtml(const FlashPageSettings& settings) {
    // The trailing slash is needed because the public path is passed as is, and the script address
    // is built by appending "ruffle.js" to it.
    const QString folder = FileAddress(settings.RuffleFolder) + QLatin1Char('/');
    // Gives bare JavaScript booleans for the menu setting (%3), while %2 gets quoted 'on' or
    // 'off'.
    const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    // Calling arg with several arguments fills %1 to %5 in a single pass, so a % inside a
    // substituted path is not read again as a placeholder. The script address goes into an HTML
    // attribute, so it is HTML-escaped and put in double quotes instead of going through JsString.
    // An empty movie becomes '', which the page reports as state 'empty'.
    return QString::fromUtf8(kPageTemplate)
        .arg(JsString(folder),
             settings.ContextMenu ? QStringLiteral("'on'") : QStringLiteral("'off'"),
             flag(settings.ContextMenu),
             QLatin1Char('"') + (folder + QLatin1String("ruffle.js")).toHtmlEscaped() +
                 QLatin1Char('"'),
             settings.Movie.isEmpty() ? QStringLiteral("''")
                                      : JsString(FileAddress(settings.Movie)));
}

} // namespace carvelle::ui
