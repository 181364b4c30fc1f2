/*
 * Creates the program's windows, wires them together and fills in the services through which the
 * main window reaches them. CreateForms does all of it at once; CreateStartForms makes only what
 * the start needs and leaves the rest to the createRemainingWindows service. Both work on one
 * shared AppForms, where a null pointer means not made yet, and on the one AppServices.
 * DestroyForms empties both again.
 */
#include "app/Application.h"

#include "app/AppServices.h"
#include "app/DoorChains.h"
#include "app/TMainWin.h"
#include "app/TtitleDlg.h"
#include "core/Messages.h"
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
#include "results/chart/ui/TBmpSndGraphDlg.h"
#include "results/chart/ui/TGraphDlg.h"
#include "results/chart/ui/TTeleGraphDlg.h"
#include "results/daily/ui/TTagDlg.h"
#include "results/export/ui/TExportDlg.h"
#include "results/help/ui/HelpTopicHandler.h"
#include "results/help/ui/TCreditDlg.h"
#include "results/progress/ui/TVerlaufDlg.h"
#include "span/ui/TBMPPresentDlg.h"
#include "span/ui/TChooseModeDlg.h"
#include "span/ui/TLevelDlg.h"
#include "span/ui/TSndBmpInfDlg.h"
#include "span/ui/TTelDlg.h"
#include "span/ui/TTeleInfoDlg.h"
#include "tips/ui/TSingleTipDlg.h"
#include "users/Session.h"
#include "users/SessionJournal.h"
#include "users/UserStore.h"
#include "users/ui/TTuerDlg.h"
#include "widgets/Scaling.h"
#include "widgets/TPictureButton.h"

#include <cstddef>
#include <memory>
#include <vector>

AppServices& Services()
{
    // Constructed at the first call, so it does not depend on the order of static initialisation.
    // The object stays the same after DestroyForms; only its contents are replaced.
    static AppServices services;
    return services;
}

namespace {
// The application's windows, from their creation to DestroyForms.
AppForms& forms()
{
    // The service closures hold a reference to this object, not copies of its pointers, so they
    // find windows that are made after installServices.
    static AppForms f;
    return f;
}

// Does nothing for a window that exists, which is what makes createWindows repeatable. It relies
// on the fields of AppForms starting out null.
template <typename T, typename... Args>
void make(T*& field, Args... args)
{
    if (!field)
        field = new T(args...);
}

// Makes every window not made yet, in the fixed order.
void createWindows(AppForms& f)
{
    if (!f.MainWin)
        f.MainWin = new TMainWin();
    QWidget* owner = f.MainWin;
    // Each exercise window holds its query dialog, so the query comes first.
    make(f.AbfragDlg, owner);
    make(f.WortDlg, f.AbfragDlg, owner);
    make(f.TeleInfoDlg, owner);
    make(f.TeleGraphDlg, owner);
    make(f.LevelDlg, owner);
    make(f.BMPPresentDlg, owner);
    make(f.TelDlg, owner);
    make(f.LevelKatDlg, owner);
    make(f.BmpAbfragDlg, owner);
    // The query's pointer is passed by value at this moment; with the two lines swapped the window
    // would receive null.
    make(f.BmpKatDlg, f.BmpAbfragDlg, owner);
    make(f.SndBmpInfDlg, owner);
    // After CreateStartForms this window, titleDlg and MediaPlayer exist already and are passed
    // over.
    make(f.TuerDlg, owner);
    make(f.BmpSndGraphDlg, owner);
    make(f.TagDlg, owner);
    make(f.CreditDlg, owner);
    make(f.ChooseModeDlg, owner);
    make(f.titleDlg, owner);
    make(f.ExportDlg, owner);
    make(f.GraphDlg, owner);
    make(f.XErklaerDlg, owner);
    make(f.BmpErkl2Dlg, owner);
    make(f.BmpErklaerDlg, owner);
    make(f.XErklaer2Dlg, owner);
    make(f.BmpErklaer3Dlg, owner);
    make(f.XErklaer3Dlg, owner);
    make(f.SingleTipDlg, owner);
    make(f.MediaPlayer, owner);
}

// Uses the main window, the graph windows and TagDlg without null checks, so createWindows must
// have run.
void connectWindows(AppForms& f)
{
    TMainWin* mainWin = f.MainWin;
    mainWin->SetDoorChains(std::make_unique<tDoorChains>(f, [mainWin] { mainWin->SeriesKept(); }));
    // The service is looked up at the click, not here: CreateForms connects the windows before it
    // installs the services, and DestroyForms clears them.
    for (TResultGraphForm* graph : std::initializer_list<TResultGraphForm*>{f.GraphDlg, f.TeleGraphDlg, f.BmpSndGraphDlg})
        graph->SetShowTips([] {
            if (Services().showTips)
                Services().showTips();
        });
    TTagDlg* tag = f.TagDlg;
    tag->SetShowProgress([tag](int area) {
        // Made anew for each opening and gone when it closes, so it has no field in AppForms and
        // needs its own scaling before it is shown.
        TVerlaufDlg dlg(tag);
        ScaleLateForms({&dlg});
        dlg.SetArea(area);
        dlg.ShowModal();
    });
    f.GraphDlg->SetCountsSource([](int kind) {
        // Kind 2 selects the word set, any other kind the picture set. Without a current set the
        // graph gets empty counts.
        auto set = kind == 2 ? CurrentWordSet() : CurrentPictureSet();
        return set ? SumKatCounters(*set) : tKatGraphCounts{};
    });
}

// Does not set closingBegins, endAtOnce or quit; calling an empty std::function throws, so callers
// must test those. After CreateStartForms, services that show a later window, such as showExport
// or showTips, may be called only once createRemainingWindows has run.
void installServices(AppForms& f)
{
    AppServices& s = Services();
    s.showTitle = [&f](const std::function<void()>& whenShown) {
        f.titleDlg->SetWhenShown(whenShown);
        const int result = f.titleDlg->ShowModal();
        // Drops the callback, so nothing it captured from the caller is used after this showing.
        f.titleDlg->SetWhenShown(nullptr);
        return result;
    };
    s.showDoorScreen = [&f] { return f.TuerDlg->ShowModal(); };
    s.placeDoorScreenExit = [&f](int screenWidth, int top) {
        TPictureButton* exit = f.TuerDlg->ExitButton;
        // The first argument is used as the screen's width, not as a left edge: with 1024 and a
        // button 100 wide, the button starts at 512 - 50 = 462.
        exit->move(screenWidth / 2 - exit->width() / 2, top);
    };
    s.writeSessionResults = [] { return CurrentUser && WriteSessionResults(*CurrentUser); };
    s.saveUserFile = [] {
        // Everything the journal held is now in the files.
        const bool saved = SaveUserFile();
        // The journal goes only after a successful save; removed earlier, it would be missing just
        // when the files lack the results.
        if (saved && CurrentUser)
            RemoveSessionJournal(CurrentUser->Name);
        return saved;
    };
    s.closeOutSession = [](bool mayAsk) {
        if (!CurrentUser)
            return false;
        // While an interrupted session's results are still unsaved, this session's are not written
        // either and the call fails. The user is told only if there are results to lose and mayAsk
        // permits a message.
        if (EarlierResultsPending) {
            if (SessionResults && HasResults(*SessionResults) && mayAsk)
                XMsg("Die Ergebnisse dieser Sitzung wurden nicht gespeichert, weil die Ergebnisse der unterbrochenen "
                     "Sitzung noch nicht gespeichert werden konnten.",
                     mtWarning, mbOK);
            return false;
        }
        return CloseOutSession(*CurrentUser, mayAsk);
    };
    s.journalSession = [] {
        // Holds back while earlier results are pending, as closeOutSession does.
        if (CurrentUser && SessionResults && HasResults(*SessionResults) && !EarlierResultsPending)
            WriteSessionJournal(*CurrentUser);
    };
    s.showDailyResults = [&f] { f.TagDlg->ShowModal(); };
    s.showExport = [&f] { f.ExportDlg->ShowModal(); };
    s.showCredits = [&f] {
        // A start that failed before the title screen has not made it yet.
        if (!f.CreditDlg) {
            // Filling the field makes createWindows skip this window later. It is scaled here
            // because the later scaling covers only windows created by that step.
            make(f.CreditDlg, static_cast<QWidget*>(f.MainWin));
            ScaleLateForms({f.CreditDlg});
        }
        f.CreditDlg->ShowModal();
    };
    s.showTips = [&f] { f.SingleTipDlg->ShowModal(); };
    s.playJingle = [&f](const std::string& wavFile) {
        f.MediaPlayer->SetFileName(wavFile);
        // A file that cannot be opened is passed over without a message.
        if (f.MediaPlayer->Open())
            f.MediaPlayer->Play();
    };
    s.closeMediaPlayer = [&f] { f.MediaPlayer->Close(); };
}
} // namespace

AppForms& CreateForms()
{
    AppForms& f = forms();
    // Creation comes first because the wiring dereferences the windows.
    createWindows(f);
    connectWindows(f);
    installServices(f);
    InstallHelpTopicHandler();
    return f;
}

AppForms& CreateStartForms()
{
    AppForms& f = forms();
    // Set without a test, unlike the other windows: this function expects an empty AppForms, as at
    // program start or after DestroyForms.
    f.MainWin = new TMainWin();
    QWidget* owner = f.MainWin;
    make(f.TuerDlg, owner); // the start places its Exit button
    make(f.titleDlg, owner);
    make(f.MediaPlayer, owner);
    installServices(f);
    InstallHelpTopicHandler();
    // Makes only what is missing, so a second call makes and scales nothing.
    Services().createRemainingWindows = [&f] {
        // Marks where the new windows begin: with 3 registered before and 20 after, entries 3 to
        // 19 are scaled and the first three are not scaled twice. When nothing was missing the
        // range is empty, though connectWindows still runs again.
        const std::size_t before = RegisteredForms().size();
        createWindows(f);
        connectWindows(f);
        const std::vector<TForm*>& all = RegisteredForms();
        ScaleLateForms(std::vector<TForm*>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()));
    };
    return f;
}

void DestroyForms()
{
    // Cleared before the windows go, so that no service can reach one while it is being destroyed.
    Services() = AppServices{};
    delete forms().MainWin;
    // Resets the pointers to null, so a later creation makes new windows instead of skipping
    // deleted ones.
    forms() = AppForms{};
}
