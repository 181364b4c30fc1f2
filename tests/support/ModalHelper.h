#pragma once
// Acting on a modal window that exec() is showing: the action runs from the
// event loop as soon as the window is the active modal widget. A guard ends
// any window left open, so a broken window fails the test instead of
// hanging it.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Returns the poll, for a caller that expects no window to stop it.
inline QPointer<QTimer> OnModal(std::function<void(QWidget*)> action, int timeoutMs = 10000)
{
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, action, timeoutMs] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(w);
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
    return timer;
}

inline void StopPoll(QPointer<QTimer> poll)
{
    if (poll) {
        poll->stop();
        poll->deleteLater();
    }
}

// Ends whatever modal dialog is still open after timeoutMs and records a
// failure; cancel it with the returned handle once the test is through.
class ModalGuard {
public:
    explicit ModalGuard(int timeoutMs = 15000)
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "window left open: " << d->objectName().toStdString();
                d->done(99);
            }
        });
        timer_.start(timeoutMs);
    }

private:
    QTimer timer_;
};
