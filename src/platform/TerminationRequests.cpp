/*
 * Turns the system's requests to end the program into the requested signal. With POSIX signals,
 * onSignal only writes a byte to a pipe; a QSocketNotifier on the read end then calls onReadable
 * from the event loop, where emitting is allowed. On Windows an event filter watches for the end
 * of the session instead. The pipe and the flags belong to the process, because a signal handler
 * has no object to work on.
 */
#include "platform/TerminationRequests.h"

#ifdef _WIN32
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {
#ifndef _WIN32
// Made by the first object and kept open for later ones; -1 means not made yet.
int pipeFds[2] = {-1, -1};
std::atomic<int> lastSignal{0};
std::atomic<bool> endAtOnce{false};
const int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

extern "C" void onSignal(int sig)
{
    // _exit skips exit handlers and static destructors, which must not run inside a signal
    // handler.
    if (endAtOnce.load())
        _exit(0);
    // write may change errno, and the interrupted code may be just about to read it.
    const int saved = errno;
    // Stored before the byte is written, so whoever the byte wakes finds the number in place.
    lastSignal.store(sig);
    const char byte = static_cast<char>(sig);
    // Only async-signal-safe calls here; a full pipe already holds a request.
    ssize_t n = ::write(pipeFds[1], &byte, 1);
    (void)n;
    errno = saved;
}
#endif
} // namespace

#ifdef _WIN32
// Sees the window messages before Qt does. Agreeing to the end is left to Qt
// (it asks the session manager); the end itself is ours.
class TerminationRequests::SessionEndFilter : public QAbstractNativeEventFilter {
public:
    explicit SessionEndFilter(TerminationRequests* owner) : owner_(owner) {}
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "windows_generic_MSG" || done_)
            return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message == WM_ENDSESSION && msg->wParam != FALSE) {
            // Sent to every top-level window: the first one ends the program.
            done_ = true;
            // Emits before the filter returns, because Windows may end the process once this
            // message has been handled.
            owner_->SessionEnds();
        }
        return false;
    }

private:
    TerminationRequests* owner_;
    bool done_ = false;
};
#else
class TerminationRequests::SessionEndFilter {};
#endif

void TerminationRequests::SessionEnds()
{
    emit requested();
}

TerminationRequests::TerminationRequests(QObject* parent) : QObject(parent)
{
#ifdef _WIN32
    sessionEnd_ = std::make_unique<SessionEndFilter>(this);
    // The filter is installed only if the application object exists by now.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installNativeEventFilter(sessionEnd_.get());
#else
    if (pipeFds[0] < 0) {
        // Without a pipe no handlers are installed, and the signals keep the action they had.
        if (::pipe(pipeFds) != 0)
            return;
        // Non-blocking at both ends: the handler must not hang on a full pipe, and the loop in
        // onReadable ends when the pipe is empty. Programs started from here do not inherit the
        // ends.
        for (int fd : pipeFds) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    notifier_ = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationRequests::onReadable);
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    // Comes last, since onSignal needs the pipe from its first call on.
    for (int sig : kSignals)
        ::sigaction(sig, &sa, nullptr);
#endif
}

TerminationRequests::~TerminationRequests()
{
#ifdef _WIN32
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(sessionEnd_.get());
#else
    struct sigaction sa {};
    // From here on these signals end the process by default again.
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    for (int sig : kSignals)
        ::sigaction(sig, &sa, nullptr);
#endif
}

int TerminationRequests::LastSignal()
{
#ifndef _WIN32
    return lastSignal.load();
#else
    return 0;
#endif
}

void TerminationRequests::EndAtOnceFromNowOn()
{
#ifndef _WIN32
    endAtOnce.store(true);
#endif
}

void TerminationRequests::onReadable()
{
#ifndef _WIN32
    char buffer[64];
    bool any = false;
    // Empties the pipe, so requests that piled up become one: SIGTERM and then SIGINT before the
    // loop runs leave two bytes, but requested is emitted once and LastSignal gives SIGINT.
    while (::read(pipeFds[0], buffer, sizeof buffer) > 0)
        any = true;
    if (any)
        emit requested();
#endif
}
