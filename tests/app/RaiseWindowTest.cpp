#include "app/RaiseWindow.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

// A second start finds the running program's main window in whatever state
// the user left it; afterwards it is shown, neither hidden nor minimised.
TEST(RaiseWindow, BringsTheWindowBackWhateverItsState)
{
    struct Case {
        const char* name;
        std::function<void(QWidget&)> leave;
    };
    const Case cases[] = {
        {"never shown", [](QWidget&) {}},
        {"hidden", [](QWidget& w) { w.show(), w.hide(); }},
        {"minimised", [](QWidget& w) { w.showMinimized(); }},
        {"shown", [](QWidget& w) { w.show(); }},
    };
    for (const Case& c : cases) {
        QWidget window;
        window.resize(200, 100);
        c.leave(window);
        RaiseToFront(&window);
        EXPECT_TRUE(window.isVisible()) << c.name;
        EXPECT_FALSE(window.isMinimized()) << c.name;
        EXPECT_EQ(window.size(), QSize(200, 100)) << c.name;
    }
    // No window yet (a request before the main window exists) is no fault.
    RaiseToFront(nullptr);
}
