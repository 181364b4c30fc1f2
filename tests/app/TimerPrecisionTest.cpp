#include "app/ui/TForm.h"
#include "app/ui/TimerPrecision.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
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
// whatever timer is due next.
TEST(TimerPrecision, KeepsTheEventLoopsSleepsShort)
{
    QWidget window;
    auto* keeper = new TTimerPrecision(&window);
    window.show();
    ASSERT_TRUE(keeper->IsActive());
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    int wakeUps = 0;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [&] { ++wakeUps; });
    auto idle = [] {
        QEventLoop loop;
        QTimer::singleShot(200, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    };
    idle();
    EXPECT_GE(wakeUps, 200 / TTimerPrecision::kStepMs - 2);
    window.hide();
    QCoreApplication::processEvents();
    wakeUps = 0;
    idle();
    EXPECT_LT(wakeUps, 200 / TTimerPrecision::kStepMs / 2);
}
