#include "app/Application.h"

#include "app/AppServices.h"
#include "app/TMainWin.h"
#include "app/TtitleDlg.h"
#include "app/ui/TPictureButton.h"
#include "results/daily/TTagDlg.h"
#include "results/help/HelpTopicHandler.h"
#include "results/help/TCreditDlg.h"
#include "results/export/TExportDlg.h"
#include "users/Session.h"
#include "users/TTuerDlg.h"
#include "users/UserStore.h"

AppForms& Forms()
{
    static AppForms forms;
    return forms;
}

void CreateForms()
{
    AppForms& f = Forms();
    f.MainWin = new TMainWin();
    f.TuerDlg = new TTuerDlg(f.MainWin);
    f.TagDlg = new TTagDlg(f.MainWin);
    f.CreditDlg = new TCreditDlg(f.MainWin);
    f.titleDlg = new TtitleDlg(f.MainWin);
    f.ExportDlg = new TExportDlg(f.MainWin);

    AppServices& s = Services();
    s.showTitle = [] { return Forms().titleDlg->ShowModal(); };
    s.showDoorScreen = [] { return Forms().TuerDlg->ShowModal(); };
    s.placeDoorScreenExit = [](int screenWidth, int top) {
        TPictureButton* exit = Forms().TuerDlg->ExitButton;
        exit->move(screenWidth / 2 - exit->width() / 2, top);
    };
    s.writeSessionResults = [] { return CurrentUser && WriteSessionResults(*CurrentUser); };
    s.saveUserFile = [] { return SaveUserFile(); };
    s.showDailyResults = [] { Forms().TagDlg->ShowModal(); };
    s.showExport = [] { Forms().ExportDlg->ShowModal(); };
    s.showCredits = [] { Forms().CreditDlg->ShowModal(); };
    InstallHelpTopicHandler();
}

void DestroyForms()
{
    delete Forms().MainWin;
    Forms() = AppForms{};
}
