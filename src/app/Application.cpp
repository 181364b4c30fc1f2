#include "app/Application.h"

#include "app/AppServices.h"
#include "app/TMainWin.h"
#include "app/TtitleDlg.h"

AppForms& Forms()
{
    static AppForms forms;
    return forms;
}

void CreateForms()
{
    AppForms& f = Forms();
    f.MainWin = new TMainWin();
    f.titleDlg = new TtitleDlg(f.MainWin);

    AppServices& s = Services();
    s.showTitle = [] { return Forms().titleDlg->ShowModal(); };
}

void DestroyForms()
{
    delete Forms().MainWin;
    Forms() = AppForms{};
}
