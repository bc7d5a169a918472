#pragma once

#include "object_operations.h"
#include "objects/kinds.h"

#include <QWidget>

#include <functional>
#include <string>

class QLabel;

namespace carvelle::ui {

// The web browser of a played Explorer object. The browser engine starts only when the
// object first navigates; a missing engine leaves a white panel saying why. A file loaded into
// it is shown in the browser.
class ExplorerControl final : public QWidget, public ObjectOperations {
    Q_OBJECT
public:
    ExplorerControl(const kinds::Explorer& model, std::string projectFolder, QWidget* parent);

    // Asked for every address the browser is about to open; true when it was a command and
    // the browser must stay where it is.
    void SetCommandHandler(std::function<bool(const std::string& address)> handler);

    // Goes to the object's own target, as when its page is shown.
    void NavigateTarget();
    void LoadFile(const QString& file) override;

    // The browser's address (empty before the first navigation or without an engine).
    QString CurrentAddress() const;
    QWidget* Browser() const { return browser_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void NavigateTo(const std::string& address);
    void Show(const QString& address);
    bool EnsureBrowser();

    kinds::Explorer model_;
    std::string projectFolder_;
    std::function<bool(const std::string&)> commandHandler_;
    QWidget* browser_ = nullptr;
    QLabel* notice_ = nullptr;
};

} // namespace carvelle::ui
