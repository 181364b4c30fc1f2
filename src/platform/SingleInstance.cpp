#include "platform/SingleInstance.h"

#ifdef Q_OS_WIN
#include <QLocalServer>
#include <QLocalSocket>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <QDir>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

SingleInstance::SingleInstance(const QString& title, QObject* parent) : QObject(parent)
{
#ifdef Q_OS_WIN
    name_ = "Quorvel-" + title;
#else
    name_ = QString("Quorvel-%1-%2").arg(title).arg(getuid());
    path_ = QDir(QDir::tempPath()).absoluteFilePath(name_);
#endif
}

#ifdef Q_OS_WIN

SingleInstance::~SingleInstance() = default;

bool SingleInstance::AnotherInstanceRuns()
{
    QLocalSocket probe;
    probe.connectToServer(name_);
    if (probe.waitForConnected(500)) {
        // Windows gives the foreground only to the program that has it (this
        // one, just started by the user) or to one it allows.
        AllowSetForegroundWindow(ASFW_ANY);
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
        emit RaiseRequested();
    }
}

#else

namespace {
// The socket's address; false when the path does not fit (then there is no
// single-instance check, which only costs the raise of a second start).
bool socketAddress(const QString& path, sockaddr_un& address)
{
    const QByteArray bytes = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (bytes.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, bytes.constData(), std::size_t(bytes.size()));
    return true;
}
} // namespace

SingleInstance::~SingleInstance()
{
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(QFile::encodeName(path_).constData());
    }
}

bool SingleInstance::AnotherInstanceRuns()
{
    sockaddr_un address;
    if (!socketAddress(path_, address))
        return false;

    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe >= 0) {
        // Connecting to a local socket does not wait: it either is taken at
        // once or refused at once.
        if (::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            static const char kRaise[] = "raise\n";
            (void)::send(probe, kRaise, sizeof kRaise - 1, MSG_NOSIGNAL);
            ::close(probe);
            return true;
        }
        ::close(probe);
    }

    // Nobody answered: a socket file left there is stale (a crashed run), so
    // it is taken over.
    ::unlink(address.sun_path);
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd_ < 0)
        return false;
    // Only this user may connect.
    const mode_t oldMask = ::umask(0077);
    const bool bound = ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(oldMask);
    if (!bound || ::listen(fd_, 8) != 0) {
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SingleInstance::onConnection);
    return false;
}

void SingleInstance::onConnection()
{
    bool any = false;
    for (;;) {
        const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        // The request carries nothing but itself.
        ::close(client);
        any = true;
    }
    if (any)
        emit RaiseRequested();
}

#endif
