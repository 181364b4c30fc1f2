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
