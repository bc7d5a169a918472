#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLocalServer;
class QWidget;

namespace carvelle::ui {

// One designer per user: the first one listens on a local socket named after the program;
// a later one asks it to come to the front and ends.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& name);
    ~SingleInstance() override;
    bool IsFirst() const { return server_ != nullptr; }
    // Brings `window` to the front whenever a later instance starts.
    void RaiseOnRequest(QWidget* window);

private:
    QLocalServer* server_ = nullptr;
    QPointer<QWidget> window_;
};

} // namespace carvelle::ui
