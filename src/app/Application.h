#pragma once
// Creates every window of the program once, in a fixed order, and connects
// the main window to the services the other folders provide.
class TMainWin;
class TtitleDlg;
class TTuerDlg;

struct AppForms {
    TMainWin* MainWin = nullptr;
    TTuerDlg* TuerDlg = nullptr;
    TtitleDlg* titleDlg = nullptr;
};

AppForms& Forms();
void CreateForms();
void DestroyForms();
