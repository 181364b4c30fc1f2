#include "app/Application.h"

#include "app/AppServices.h"
#include "app/TMainWin.h"
#include "app/TtitleDlg.h"
#include "app/ui/TPictureButton.h"
#include "keeptrack/CategorySets.h"
#include "keeptrack/ui/TAbfragDlg.h"
#include "keeptrack/ui/TBmpAbfragDlg.h"
#include "keeptrack/ui/TBmpErkl2Dlg.h"
#include "keeptrack/ui/TBmpErklaer3Dlg.h"
#include "keeptrack/ui/TBmpErklaerDlg.h"
#include "keeptrack/ui/TBmpKatDlg.h"
#include "keeptrack/ui/TLevelKatDlg.h"
#include "keeptrack/ui/TWortDlg.h"
#include "keeptrack/ui/TXErklaer2Dlg.h"
#include "keeptrack/ui/TXErklaer3Dlg.h"
#include "keeptrack/ui/TXErklaerDlg.h"
#include "platform/MediaPlayer.h"
#include "results/chart/GraphBars.h"
#include "results/chart/TBmpSndGraphDlg.h"
#include "results/chart/TGraphDlg.h"
#include "results/chart/TTeleGraphDlg.h"
#include "results/daily/TTagDlg.h"
#include "results/export/TExportDlg.h"
#include "results/help/HelpTopicHandler.h"
#include "results/help/TCreditDlg.h"
#include "span/TBMPPresentDlg.h"
#include "span/TChooseModeDlg.h"
#include "span/TLevelDlg.h"
#include "span/TSndBmpInfDlg.h"
#include "span/TTelDlg.h"
#include "span/TTeleInfoDlg.h"
#include "tips/TSingleTipDlg.h"
#include "users/Session.h"
#include "users/TTuerDlg.h"
#include "users/UserStore.h"

AppForms& Forms()
{
    static AppForms forms;
    return forms;
}

namespace {
void createWindows(AppForms& f)
{
    f.MainWin = new TMainWin();
    QWidget* owner = f.MainWin;
    // Each exercise window holds its query dialog, so the query comes first.
    f.AbfragDlg = new TAbfragDlg(owner);
    f.WortDlg = new TWortDlg(f.AbfragDlg, owner);
    f.TeleInfoDlg = new TTeleInfoDlg(owner);
    f.TeleGraphDlg = new TTeleGraphDlg(owner);
    f.LevelDlg = new TLevelDlg(owner);
    f.BMPPresentDlg = new TBMPPresentDlg(owner);
    f.TelDlg = new TTelDlg(owner);
    f.LevelKatDlg = new TLevelKatDlg(owner);
    f.BmpAbfragDlg = new TBmpAbfragDlg(owner);
    f.BmpKatDlg = new TBmpKatDlg(f.BmpAbfragDlg, owner);
    f.SndBmpInfDlg = new TSndBmpInfDlg(owner);
    f.TuerDlg = new TTuerDlg(owner);
    f.BmpSndGraphDlg = new TBmpSndGraphDlg(owner);
    f.TagDlg = new TTagDlg(owner);
    f.CreditDlg = new TCreditDlg(owner);
    f.ChooseModeDlg = new TChooseModeDlg(owner);
    f.titleDlg = new TtitleDlg(owner);
    f.ExportDlg = new TExportDlg(owner);
    f.GraphDlg = new TGraphDlg(owner);
    f.XErklaerDlg = new TXErklaerDlg(owner);
    f.BmpErkl2Dlg = new TBmpErkl2Dlg(owner);
    f.BmpErklaerDlg = new TBmpErklaerDlg(owner);
    f.XErklaer2Dlg = new TXErklaer2Dlg(owner);
    f.BmpErklaer3Dlg = new TBmpErklaer3Dlg(owner);
    f.XErklaer3Dlg = new TXErklaer3Dlg(owner);
    f.SingleTipDlg = new TSingleTipDlg(owner);
    f.MediaPlayer = new TMediaPlayer(owner);
}

void connectWindows(AppForms& f)
{
    for (TResultGraphForm* graph : std::initializer_list<TResultGraphForm*>{f.GraphDlg, f.TeleGraphDlg, f.BmpSndGraphDlg})
        graph->SetTipDialog(f.SingleTipDlg);
    f.GraphDlg->SetCountsSource([](int kind) {
        auto set = kind == 2 ? CurrentWordSet() : CurrentPictureSet();
        return set ? SumKatCounters(*set) : tKatGraphCounts{};
    });
}

void installServices(AppForms& f)
{
    AppServices& s = Services();
    s.showTitle = [&f] { return f.titleDlg->ShowModal(); };
    s.showDoorScreen = [&f] { return f.TuerDlg->ShowModal(); };
    s.placeDoorScreenExit = [&f](int screenWidth, int top) {
        TPictureButton* exit = f.TuerDlg->ExitButton;
        exit->move(screenWidth / 2 - exit->width() / 2, top);
    };
    s.writeSessionResults = [] { return CurrentUser && WriteSessionResults(*CurrentUser); };
    s.saveUserFile = [] { return SaveUserFile(); };
    s.showDailyResults = [&f] { f.TagDlg->ShowModal(); };
    s.showExport = [&f] { f.ExportDlg->ShowModal(); };
    s.showCredits = [&f] { f.CreditDlg->ShowModal(); };
    s.playJingle = [&f](const std::string& wavFile) {
        f.MediaPlayer->SetFileName(wavFile);
        if (f.MediaPlayer->Open())
            f.MediaPlayer->Play();
    };
    s.closeMediaPlayer = [&f] { f.MediaPlayer->Close(); };
}
} // namespace

void CreateForms()
{
    AppForms& f = Forms();
    createWindows(f);
    connectWindows(f);
    installServices(f);
    InstallHelpTopicHandler();
}

void DestroyForms()
{
    Services() = AppServices{};
    delete Forms().MainWin;
    Forms() = AppForms{};
}
