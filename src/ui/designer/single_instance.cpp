#include "single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

namespace carvelle::ui {

namespace {

constexpr int kAnswerMs = 500;

QString SocketName(const QString& name) {
    QString plain = name;
    plain.replace(QLatin1Char(' '), QLatin1Char('-'));
    // One per user: the home folder tells users apart.
    return plain + QStringLiteral("-") + QString::number(qHash(QDir::homePath()), 16);
}

} // namespace

SingleInstance::SingleInstance(const QString& name) {
    const QString socketName = SocketName(name);
    QLocalSocket probe;
    probe.connectToServer(socketName);
    if (probe.waitForConnected(kAnswerMs)) {
        probe.write("raise\n");
        probe.waitForBytesWritten(kAnswerMs);
        probe.disconnectFromServer();
        return;
    }
    // Nobody answers: a socket left by a designer that crashed is removed first.
    QLocalServer::removeServer(socketName);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // Without the socket the designer still runs; a later one just cannot find it.
    server_->listen(socketName);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            if (window_) {
                window_->showNormal();
                window_->raise();
                window_->activateWindow();
            }
        }
    });
}

SingleInstance::~SingleInstance() = default;

void SingleInstance::RaiseOnRequest(QWidget* window) {
    window_ = window;
}

} // namespace carvelle::ui
