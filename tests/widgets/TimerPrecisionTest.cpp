#include "widgets/TForm.h"
#include "widgets/TimerPrecision.h"

#include <QAbstractEventDispatcher>
#include <QTimer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// The step timer runs exactly while its window is shown, and goes with it.
TEST(TimerPrecision, FollowsTheShowingOfItsWindow)
{
    auto* form = new TForm;
    QPointer<TTimerPrecision> keeper = new TTimerPrecision(form);
    EXPECT_FALSE(keeper->IsActive());
    form->show();
    EXPECT_TRUE(keeper->IsActive());
    form->hide();
    EXPECT_FALSE(keeper->IsActive());
    form->show();
    EXPECT_TRUE(keeper->IsActive());
    delete form;
    EXPECT_TRUE(keeper.isNull());

    QWidget shown;
    shown.show();
    TTimerPrecision late(&shown);
    EXPECT_TRUE(late.IsActive()) << "made for a window already shown";
    late.setParent(nullptr);
}

// While it is active, no sleep of the event loop is longer than its step,
// whatever timer is due next: the loop itself holds a precise timer of that
// step, and lets it go when the window hides. (Counting real wake-ups would
// measure the load of the machine instead.)
TEST(TimerPrecision, KeepsAPreciseStepTimerInTheEventLoopWhileShown)
{
    QWidget window;
    auto* keeper = new TTimerPrecision(&window);
    auto* step = keeper->findChild<QTimer*>();
    ASSERT_NE(step, nullptr);
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    EXPECT_TRUE(dispatcher->registeredTimers(step).isEmpty());

    window.show();
    ASSERT_TRUE(keeper->IsActive());
    const auto timers = dispatcher->registeredTimers(step);
    ASSERT_EQ(timers.size(), 1);
    EXPECT_EQ(timers.front().interval, TTimerPrecision::kStepMs);
    EXPECT_EQ(timers.front().timerType, Qt::PreciseTimer);
    EXPECT_LE(dispatcher->remainingTime(timers.front().timerId), TTimerPrecision::kStepMs);

    window.hide();
    EXPECT_FALSE(keeper->IsActive());
    EXPECT_TRUE(dispatcher->registeredTimers(step).isEmpty());
}
