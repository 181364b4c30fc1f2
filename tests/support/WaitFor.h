#pragma once
// Waits until cond holds or the time is up, handling events meanwhile in
// short steps, so that the timers under test stay on time.
#include <QElapsedTimer>
#include <QTest>

#include <functional>

inline bool WaitFor(const std::function<bool()>& cond, int timeoutMs = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!cond()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QTest::qWait(2);
    }
    return true;
}
