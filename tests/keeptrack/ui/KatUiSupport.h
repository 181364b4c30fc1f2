#pragma once
// Helpers of the keep-track window tests: a polling driver that acts on
// whichever modal window is active, and small fixtures.
#include "support/WaitFor.h"
#include "widgets/TForm.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace katui {

// Calls step every few milliseconds while a modal show runs.
class Poller {
public:
    explicit Poller(std::function<void()> step, int intervalMs = 5)
    {
        timer_.setInterval(intervalMs);
        QObject::connect(&timer_, &QTimer::timeout, [step] { step(); });
        timer_.start();
    }
    ~Poller() { timer_.stop(); }

private:
    QTimer timer_;
};

// Shows a form modally and runs action once it is up.
inline int RunModal(TForm& form, std::function<void()> action)
{
    QTimer::singleShot(0, &form, [action] { action(); });
    return form.ShowModal();
}

// Clicks a radio button on its indicator, where a click always hits.
inline void ClickRadio(QRadioButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

using ::WaitFor;

} // namespace katui
