/*
 * Runs an idle 20 ms timer that starts and stops with the window's show and hide events.
 */
#include "widgets/TimerPrecision.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

TTimerPrecision::TTimerPrecision(QWidget* window) : QObject(window)
{
    step_ = new QTimer(this);
    step_->setTimerType(Qt::PreciseTimer);
    step_->setInterval(kStepMs);
    window->installEventFilter(this);
    // A window already on screen sends no new Show event, so the timer is started here.
    if (window->isVisible())
        step_->start();
}

bool TTimerPrecision::IsActive() const
{
    return step_->isActive();
}

bool TTimerPrecision::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent()) {
        if (event->type() == QEvent::Show)
            step_->start();
        else if (event->type() == QEvent::Hide)
            step_->stop();
    }
    return QObject::eventFilter(watched, event);
}
