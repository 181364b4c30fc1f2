#pragma once
// The start, run once the main window is first shown: installation paths
// and media, the display checks, the scaling of every window, the title
// screen (with the jingle and the windows not needed before it), the door
// screen and what follows a login. Every step is a modal window; a failed
// step closes the main window without a closing of the run.
#include <string>

class TMainWin;
class tClosingSequence;

class tStartSequence {
public:
    tStartSequence(TMainWin& win, tClosingSequence& closing) : win_(win), closing_(closing) {}

    // Returns whether a detective logged in.
    bool Run();
    // Fewer than 65536 colours, or a screen below 800 x 600: the user is
    // asked whether to start anyway; anything but Yes closes.
    void CheckColorDepth(int bitsPerPixel);
    void CheckScreenSize(int width, int height);
    // The detective is in: the title, the date check that may switch saving
    // off, the run's results and the earlier sessions' totals.
    void AfterLogin();

private:
    // The start-anyway question; false (and the window closing) unless Yes.
    bool startAnyway(const std::string& text);
    void closeMediaPlayer();

    TMainWin& win_;
    tClosingSequence& closing_;
};
