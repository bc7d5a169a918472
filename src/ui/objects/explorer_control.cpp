/*
 * Shows a web or local address in the control through a browser widget that a separately loaded
 * web view module creates on first use. Addresses starting with a slash or backslash are resolved
 * to a native file and turned into file URLs; others pass through as given. When the module cannot
 * be loaded, a word-wrapped notice with the load error as its tooltip fills the control instead.
 * The browser hands addresses to the handler set through SetCommandHandler.
 */
#include "explorer_control.h"

#include "actions/browser_command.h"
#include "common/native_path.h"
#include "ui/common/model_conversion.h"
#include "ui/objects/web_view_loader.h"

#include <QLabel>
#include <QUrl>

namespace carvelle::ui {

namespace {

// A target that names a place on this machine rather than a web address.
bool IsLocalPath(const std::string& address) {
    return !address.empty() && (address.front() == '\\' || address.front() == '/');
}

} // namespace

ExplorerControl::ExplorerControl(const kinds::Explorer& model, std::string projectFolder,
                                 QWidget* parent)
    : QWidget(parent), model_(model), projectFolder_(std::move(projectFolder)) {
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

void ExplorerControl::SetCommandHandler(std::function<bool(const std::string&)> handler) {
    commandHandler_ = std::move(handler);
}

void ExplorerControl::NavigateTarget() {
    NavigateTo(ExplorerAddress(model_.ExplorerType, model_.Target, projectFolder_));
}

void ExplorerControl::NavigateTo(const std::string& address) {
    // An empty address does nothing and leaves any current page.
    if (address.empty()) {
        return;
    }
    Show(IsLocalPath(address)
             ? QUrl::fromLocalFile(QString::fromStdString(FindNativePath(address).string()))
                   .toString()
             : ToQString(address));
}

void ExplorerControl::LoadFile(const QString& file) {
    Show(QUrl::fromLocalFile(file).toString());
}

void ExplorerControl::Show(const QString& address) {
    if (EnsureBrowser()) {
        WebViewModule()->Navigate(browser_, address);
    }
}

bool ExplorerControl::EnsureBrowser() {
    if (browser_) {
        return true;
    }
    QString error;
    const WebViewModuleApi* module = WebViewModule(&error);
    if (!module) {
        // The notice is made only once, so repeated failures do not stack labels; each failure
        // still returns false.
        if (!notice_) {
            notice_ =
                new QLabel(tr("Web pages cannot be shown: the browser module is missing."), this);
            notice_->setObjectName(QStringLiteral("browserNotice"));
            notice_->setWordWrap(true);
            notice_->setToolTip(error);
            notice_->setGeometry(rect());
            notice_->show();
        }
        return false;
    }
    browser_ = module->Create(this, [this](const QString& address) {
        // With no handler set every address gives false; the handler gets the address as a
        // std::string.
        return commandHandler_ && commandHandler_(FromQString(address));
    });
    browser_->setObjectName(QStringLiteral("browser"));
    browser_->setGeometry(rect());
    browser_->show();
    return true;
}

QString ExplorerControl::CurrentAddress() const {
    return browser_ ? WebViewModule()->CurrentAddress(browser_) : QString();
}

void ExplorerControl::resizeEvent(QResizeEvent*) {
    // Browser and notice both fill the control, so each follows its size.
    if (browser_) {
        browser_->setGeometry(rect());
    }
    if (notice_) {
        notice_->setGeometry(rect());
    }
}

} // namespace carvelle::ui
