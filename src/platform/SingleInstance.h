#pragma once
// One running program per user session: a second start hands its request to
// the first and ends; the first says so with RaiseRequested, and the
// program restores and raises its main window.
//
// On Linux this is a plain Unix domain socket watched by the event loop: Qt
// Network's local socket would bring Qt Network and, with it, Kerberos and
// the proxy library into every start. The socket lies where Qt's local
// socket put it (the temporary folder), so that a running older version and
// a new one still find each other.
#include <QObject>
#include <QString>

class QLocalServer;
class QSocketNotifier;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& title, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when another instance runs; it has been asked to come to the
    // front. Otherwise this instance starts listening and returns false.
    bool AnotherInstanceRuns();

signals:
    // A second start asked this one to come to the front. On Windows that
    // start has allowed this program to take the foreground.
    void RaiseRequested();

private:
    void onConnection();
    QString name_;
#ifdef Q_OS_WIN
    QLocalServer* server_ = nullptr;
#else
    QString path_;
    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
#endif
};
