#pragma once
// One running program per user session: a second start hands its request to
// the first, which restores and raises its main window, and ends.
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
class QWidget;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& title, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when another instance runs; it has been asked to come to the
    // front. Otherwise this instance starts listening and returns false.
    bool AnotherInstanceRuns();
    void SetWindowToRaise(QWidget* window) { window_ = window; }

private:
    void onConnection();
    void raiseWindow();
    QString name_;
#ifdef Q_OS_WIN
    QLocalServer* server_ = nullptr;
#else
    QString path_;
    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
#endif
    QWidget* window_ = nullptr;
};
