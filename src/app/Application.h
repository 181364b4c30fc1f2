#pragma once
// Creates every window of the program once, in a fixed order, and connects
// the main window to the services the other folders provide.
class TMainWin;
class TtitleDlg;
class TTuerDlg;
class TTagDlg;
class TExportDlg;
class TCreditDlg;

struct AppForms {
    TMainWin* MainWin = nullptr;
    TTuerDlg* TuerDlg = nullptr;
    TTagDlg* TagDlg = nullptr;
    TCreditDlg* CreditDlg = nullptr;
    TtitleDlg* titleDlg = nullptr;
    TExportDlg* ExportDlg = nullptr;
};

AppForms& Forms();
void CreateForms();
void DestroyForms();
