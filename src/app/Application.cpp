#include "app/Application.h"

#include "app/AppServices.h"
#include "app/TMainWin.h"
#include "app/TtitleDlg.h"
#include "app/ui/TPictureButton.h"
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
    f.titleDlg = new TtitleDlg(f.MainWin);

    AppServices& s = Services();
    s.showTitle = [] { return Forms().titleDlg->ShowModal(); };
    s.showDoorScreen = [] { return Forms().TuerDlg->ShowModal(); };
    s.placeDoorScreenExit = [](int screenWidth, int top) {
        TPictureButton* exit = Forms().TuerDlg->ExitButton;
        exit->move(screenWidth / 2 - exit->width() / 2, top);
    };
    s.writeSessionResults = [] { return CurrentUser && WriteSessionResults(*CurrentUser); };
    s.saveUserFile = [] { return SaveUserFile(); };
}

void DestroyForms()
{
    delete Forms().MainWin;
    Forms() = AppForms{};
}
