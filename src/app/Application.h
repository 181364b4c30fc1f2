#pragma once
// The application object: creates every window of the program once, in a
// fixed order, owns them and connects them. Each window has its field here,
// named like its form; only the application's wiring and the door chains it
// hands to the main window use them, and the program's start and the tests
// get them from the call that creates them. Everything else, the main
// window, its start and its closing included, asks for windows through the
// services (AppServices.h), which the application builds from these fields.
class TMainWin;
class TWortDlg;
class TAbfragDlg;
class TTeleInfoDlg;
class TTeleGraphDlg;
class TLevelDlg;
class TBMPPresentDlg;
class TTelDlg;
class TLevelKatDlg;
class TBmpKatDlg;
class TBmpAbfragDlg;
class TSndBmpInfDlg;
class TTuerDlg;
class TBmpSndGraphDlg;
class TTagDlg;
class TCreditDlg;
class TChooseModeDlg;
class TtitleDlg;
class TExportDlg;
class TGraphDlg;
class TXErklaerDlg;
class TBmpErkl2Dlg;
class TBmpErklaerDlg;
class TXErklaer2Dlg;
class TBmpErklaer3Dlg;
class TXErklaer3Dlg;
class TSingleTipDlg;
class TMediaPlayer;

struct AppForms {
    TMainWin* MainWin = nullptr;
    TWortDlg* WortDlg = nullptr;
    TAbfragDlg* AbfragDlg = nullptr;
    TTeleInfoDlg* TeleInfoDlg = nullptr;
    TTeleGraphDlg* TeleGraphDlg = nullptr;
    TLevelDlg* LevelDlg = nullptr;
    TBMPPresentDlg* BMPPresentDlg = nullptr;
    TTelDlg* TelDlg = nullptr;
    TLevelKatDlg* LevelKatDlg = nullptr;
    TBmpKatDlg* BmpKatDlg = nullptr;
    TBmpAbfragDlg* BmpAbfragDlg = nullptr;
    TSndBmpInfDlg* SndBmpInfDlg = nullptr;
    TTuerDlg* TuerDlg = nullptr;
    TBmpSndGraphDlg* BmpSndGraphDlg = nullptr;
    TTagDlg* TagDlg = nullptr;
    TCreditDlg* CreditDlg = nullptr;
    TChooseModeDlg* ChooseModeDlg = nullptr;
    TtitleDlg* titleDlg = nullptr;
    TExportDlg* ExportDlg = nullptr;
    TGraphDlg* GraphDlg = nullptr;
    TXErklaerDlg* XErklaerDlg = nullptr;
    TBmpErkl2Dlg* BmpErkl2Dlg = nullptr;
    TBmpErklaerDlg* BmpErklaerDlg = nullptr;
    TXErklaer2Dlg* XErklaer2Dlg = nullptr;
    TBmpErklaer3Dlg* BmpErklaer3Dlg = nullptr;
    TXErklaer3Dlg* XErklaer3Dlg = nullptr;
    TSingleTipDlg* SingleTipDlg = nullptr;
    // The main window's player: the start jingle.
    TMediaPlayer* MediaPlayer = nullptr;
};

// Creates every window; they live until DestroyForms.
AppForms& CreateForms();
// The start's way: only the main window, the door screen, the title screen
// and the player; the other windows follow through
// Services().createRemainingWindows once the title screen is up.
AppForms& CreateStartForms();
void DestroyForms();
