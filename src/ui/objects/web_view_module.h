#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class QWidget;

namespace carvelle::ui {

// Asked with the raw address of every navigation and clicked link; true cancels it.
using BeforeNavigate = std::function<bool(const QString& address)>;

// The web browser lives in a module of its own: the browser engine is large, and only pages
// that hold a browser should pay for loading it.
struct WebViewModuleApi {
    QWidget* (*Create)(QWidget* parent, BeforeNavigate beforeNavigate);
    void (*Navigate)(QWidget* view, const QString& address);
    QString (*CurrentAddress)(QWidget* view);
    // Runs a script in the page the view shows; `done` receives its result.
    void (*RunScript)(QWidget* view, const QString& script,
                      std::function<void(const QVariant&)> done);
};

} // namespace carvelle::ui

#define CARVELLE_WEB_VIEW_ENTRY "carvelle_web_view_module"
