#pragma once
// How the run ends: the user closing the main window, a request from
// outside (a signal, the end of the desktop session) or the application
// quitting. Each writes the detective's results at most once, unless the
// run saves nothing, nobody logged in or the start failed.
class tClosingSequence {
public:
    // Set by the start sequence.
    bool ClosingOnError() const { return closingOnError_; }
    void SetClosingOnError(bool v) { closingOnError_ = v; }
    bool NoSave() const { return noSave_; }
    void SetNoSave(bool v) { noSave_ = v; }
    bool NotLoggedIn() const { return notLoggedIn_; }
    void SetNotLoggedIn(bool v) { notLoggedIn_ = v; }
    // The program ends without a closing (nobody logged in).
    void SetTerminating() { terminating_ = true; }

    // The main window is about to close: writes the results and shows the
    // credits, the first time only. Always lets the window close.
    bool CloseQuery();
    // Writes the results without questions or credits and leaves every
    // event loop; a second request while closing ends the process at once.
    void EndOnRequest();
    // The application is quitting: writes the results when no closing did.
    void FinishBeforeQuit();
    // A series joined the results: they go to the detective's journal at
    // once, unless this run saves nothing or has closed.
    void SeriesKept();

private:
    // mayAsk: the user may be asked to try again when writing fails.
    void writeResults(bool mayAsk);

    bool closingOnError_ = false;
    bool noSave_ = false;
    bool notLoggedIn_ = true;
    bool closingDone_ = false;
    bool terminating_ = false;
};
