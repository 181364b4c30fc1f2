// A window held from painting is painted when painting resumes, also when a
// paint was asked for while it was held and no expose follows (as on
// Windows, where the system keeps the window's picture when covering
// windows go).
#include "widgets/PaintHold.h"

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
class PaintCount : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
} // namespace

TEST(PaintHold, ResumingPaintsWhatWasAskedForWhileHeld)
{
    QWidget window;
    window.resize(200, 100);
    PaintCount count;
    window.installEventFilter(&count);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    ASSERT_GT(count.paints, 0) << "painted once shown";

    // Asked for just before the hold, as the main window's first paint is
    // before the title screen comes up; the request comes while held.
    count.paints = 0;
    window.update();
    HoldPainting(window);
    QApplication::processEvents();
    EXPECT_EQ(count.paints, 0) << "held";

    ResumePainting(window);
    QApplication::processEvents();
    EXPECT_GT(count.paints, 0) << "painted once resumed, with no expose from the window system";

    // Resuming what is not held paints nothing more.
    count.paints = 0;
    ResumePainting(window);
    EXPECT_EQ(count.paints, 0);
}
