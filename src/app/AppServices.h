#pragma once
// What the main window asks of the rest of the program. The application
// fills these in when it creates its windows; tests fill in their own.
#include <functional>
#include <string>

struct AppServices {
    // The title screen; whenShown runs once it is on screen.
    std::function<int(const std::function<void()>& whenShown)> showTitle;
    // The door screen; 1 when a detective logged in.
    std::function<int()> showDoorScreen;
    // Places the door screen's Exit button (left, top).
    std::function<void(int left, int top)> placeDoorScreenExit;
    std::function<bool()> writeSessionResults;
    std::function<bool()> saveUserFile;
    // Both of the above, and what follows when they fail: the failure told,
    // the results kept, another try offered when mayAsk. Used instead of
    // them when set.
    std::function<bool(bool mayAsk)> closeOutSession;
    // Puts the run's results so far into the detective's journal.
    std::function<void()> journalSession;
    // Closing has begun: a further request to end ends the process at once.
    std::function<void()> closingBegins;
    // Ends the process now, without unwinding.
    std::function<void()> endAtOnce;
    // Leaves every event loop; QCoreApplication::exit when not set.
    std::function<void()> quit;
    std::function<void()> showCredits;
    std::function<void()> showDailyResults;
    std::function<void()> showExport;
    // The tips window, for the "&Tipps" button of the result graphs.
    std::function<void()> showTips;
    std::function<void(const std::string& wavFile)> playJingle;
    std::function<void()> closeMediaPlayer;
    // Makes the windows not needed before the title screen, once; the
    // start makes them while the title screen is up.
    std::function<void()> createRemainingWindows;
};

AppServices& Services();
