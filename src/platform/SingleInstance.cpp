#include "platform/SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

SingleInstance::SingleInstance(const QString& title, QObject* parent) : QObject(parent)
{
#ifdef Q_OS_WIN
    name_ = "Quorvel-" + title;
#else
    name_ = QString("Quorvel-%1-%2").arg(title).arg(getuid());
#endif
}

bool SingleInstance::AnotherInstanceRuns()
{
    QLocalSocket probe;
    probe.connectToServer(name_);
    if (probe.waitForConnected(500)) {
        probe.write("raise\n");
        probe.waitForBytesWritten(500);
        probe.disconnectFromServer();
        return true;
    }
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name_)) {
        // A stale socket of a crashed run: nobody answered, so take it over.
        QLocalServer::removeServer(name_);
        server_->listen(name_);
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
    return false;
}

void SingleInstance::onConnection()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (window_) {
            window_->showNormal();
            window_->raise();
            window_->activateWindow();
        }
    }
}
