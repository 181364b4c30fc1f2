#pragma once
// Keeps the presentation timers of a window on time while it is shown.
//
// Linux lets a poll() sleep overrun by 0.1 % of its length so that it can
// gather wake-ups; the event loop sleeps in poll() until its next timer, so a
// picture due in 3100 ms comes some 3 ms late. While the window is shown, a
// short timer with nothing to do keeps every sleep of the event loop under
// kStepMs, which keeps the overrun to the kernel's minimum (50 us). It costs
// a few dozen empty wake-ups a second, only while such a window is open.
#include <QObject>

class QTimer;
class QWidget;

class TTimerPrecision : public QObject {
    Q_OBJECT
public:
    static constexpr int kStepMs = 20;

    // Becomes a child of window and follows its showing and hiding.
    explicit TTimerPrecision(QWidget* window);

    bool IsActive() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer* step_ = nullptr;
};
