#pragma once
// Requests to end the program that come from outside its windows: SIGTERM
// (logout, shutdown, kill), SIGHUP (the terminal went away) and SIGINT
// (Ctrl+C). The signal handler only writes a byte into a pipe; the window
// thread reads it through a socket notifier and emits requested(), so the
// program ends from its event loop as if asked there. On Windows the end
// of the session is the request: WM_ENDSESSION, after every program has
// agreed through WM_QUERYENDSESSION. Windows ends the process as soon as
// that message is answered, so requested() is emitted within it and its
// receivers have finished by the time the answer goes back.
#include <QObject>
#include <memory>

class QSocketNotifier;

class TerminationRequests : public QObject {
    Q_OBJECT
public:
    explicit TerminationRequests(QObject* parent = nullptr);
    ~TerminationRequests() override;

    // The number of the last signal received (0 before any).
    static int LastSignal();
    // From now on a request ends the process at once, in the signal
    // handler itself: the program is closing and has put everything it
    // must keep on disk.
    static void EndAtOnceFromNowOn();

    // The end of the desktop session (on Windows WM_ENDSESSION): the
    // request, at once.
    void SessionEnds();

signals:
    void requested();

private:
    void onReadable();
    QSocketNotifier* notifier_ = nullptr;
    class SessionEndFilter;
    std::unique_ptr<SessionEndFilter> sessionEnd_;
};
