#pragma once
// Requests to end the program that come from outside its windows: SIGTERM
// (logout, shutdown, kill), SIGHUP (the terminal went away) and SIGINT
// (Ctrl+C). The signal handler only writes a byte into a pipe; the window
// thread reads it through a socket notifier and emits requested(), so the
// program ends from its event loop as if asked there. Without POSIX
// signals (Windows) nothing is installed: there a shutdown asks the main
// window to close.
#include <QObject>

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

signals:
    void requested();

private:
    void onReadable();
    QSocketNotifier* notifier_ = nullptr;
};
