// The work areas behind the four doors: each door runs a chain of modal
// dialogs leading into its exercise and on to its result graph.
#include "app/AppServices.h"
#include "app/Application.h"
#include "app/ChainSteps.h"
#include "app/TMainWin.h"
#include "core/DateTime.h"
#include "core/Globals.h"
#include "keeptrack/CategorySets.h"
#include "keeptrack/tConfig.h"
#include "keeptrack/ui/TBmpErkl2Dlg.h"
#include "keeptrack/ui/TBmpErklaer3Dlg.h"
#include "keeptrack/ui/TBmpErklaerDlg.h"
#include "keeptrack/ui/TBmpKatDlg.h"
#include "keeptrack/ui/TLevelKatDlg.h"
#include "keeptrack/ui/TWortDlg.h"
#include "keeptrack/ui/TXErklaer2Dlg.h"
#include "keeptrack/ui/TXErklaer3Dlg.h"
#include "keeptrack/ui/TXErklaerDlg.h"
#include "results/chart/ui/TBmpSndGraphDlg.h"
#include "results/chart/ui/TGraphDlg.h"
#include "results/chart/ui/TTeleGraphDlg.h"
#include "span/ui/TBMPPresentDlg.h"
#include "span/ui/TChooseModeDlg.h"
#include "span/ui/TLevelDlg.h"
#include "span/ui/TSndBmpInfDlg.h"
#include "span/ui/TTelDlg.h"
#include "span/ui/TTeleInfoDlg.h"
#include "tips/TipChoice.h"
#include "tips/ui/TSingleTipDlg.h"
#include "users/Session.h"
#include "widgets/TPicture.h"

#include <algorithm>

namespace {
using tips::kMemoArea;
using tips::kPictureArea;
using tips::kTeleArea;
using tips::kWordArea;

void giveModeCaptions(TChooseModeDlg* dlg)
{
    dlg->SetItems("Hören", "Sehen", "Hören und Sehen");
}

// The introductions and the exercise count of a keep-track chain; the
// exercise window receives the chosen count.
template <class ExerciseDlg>
bool runIntroductions(TForm* intro1, TForm* intro2, TForm* intro3, ExerciseDlg* exercise)
{
    // Shows one window for each state that RunKeepTrackIntroductions asks for and hands back its
    // modal result. The window pointers belong to the caller, so the word and picture chains share
    // this walk.
    AppForms& f = Forms();
    KatState end = RunKeepTrackIntroductions([&](KatState state) {
        switch (state) {
        case KatState::Intro1:
            return intro1->ShowModal();
        case KatState::Level: {
            int r = f.LevelKatDlg->ShowModal();
            // Only a result of 1 passes the count on; after any other answer the exercise window
            // keeps the count it had.
            if (r == 1)
                exercise->SetExerciseCount(f.LevelKatDlg->ExerciseCount());
            return r;
        }
        case KatState::Intro2:
            return intro2->ShowModal();
        case KatState::Intro3:
            return intro3->ShowModal();
        default:
            return 2;
        }
    });
    // Any end other than Run is false, and the callers then leave before a tip is drawn or the
    // exercise opens.
    return end == KatState::Run;
}
} // namespace

void TMainWin::Image1Click()
{
    // The login test comes before the hiding, so a refused click leaves the screen as it was.
    if (!guardLoggedIn())
        return;
    backImage_->hide();
    SpurensicherungClick();
}

void TMainWin::Image2Click()
{
    if (!guardLoggedIn())
        return;
    backImage_->hide();
    FestnahmeClick();
}

void TMainWin::Image3Click()
{
    if (!guardLoggedIn())
        return;
    if (RunTeleChain())
        backImage_->hide();
}

void TMainWin::Image4Click()
{
    if (!guardLoggedIn())
        return;
    backImage_->hide();
    // Needed here because the mode step in RunMemoChain sets only the help topic; the telephone
    // chain sets the captions itself.
    giveModeCaptions(Forms().ChooseModeDlg);
    RunMemoChain();
}

void TMainWin::SpurensicherungClick()
{
    // Runs the word exercise from loading its sets to the graph. Leaving at any of the early
    // returns adds nothing to the session's results.
    AppForms& f = Forms();
    closeMediaPlayer();
    f.SingleTipDlg->SetWorkArea(kWordArea);
    // Loading must come before CheckCurrentSet, which tests the set that is now current.
    LoadCategorySets("std.cfg", tSetKind::Word);
    // Without a set there is nothing to exercise; the user has been told.
    if (!CheckCurrentSet(tSetKind::Word) || !SessionResults)
        return;
    if (!runIntroductions(f.XErklaerDlg, f.XErklaer2Dlg, f.XErklaer3Dlg, f.WortDlg))
        return;
    // Drawn only after the introductions are completed, so breaking them off keeps the previous
    // tip number.
    TipNumbers[kWordArea] = tips::DrawTipNumber(kWordArea);
    // The steps are given by position: show the exercise, fill the record from the current word
    // set, then save and show the graph. The set is looked up when the second step runs, not when
    // the steps are built.
    KatRunSteps<tWortKatStat> steps{
        [&f](tWortKatStat&) { return f.WortDlg->ShowModal(); },
        [](tWortKatStat& record) { return FillKatStatistics(CurrentWordSet().get(), record); },
        [this, &f] {
            // Saved before the graph opens, so the series does not wait for the user to close that
            // window.
            SeriesKept();
            f.GraphDlg->GraphKind = 2;
            f.GraphDlg->ShowModal();
        }};
    // Now() is evaluated before the call begins, so the time passed on is the one before the
    // exercise window opens.
    RunKeepTrackExercise(steps, SessionResults->WortResults, Now());
}

void TMainWin::FestnahmeClick()
{
    // Follows the same path as the word chain with the picture sets, windows and BildResults.
    // GraphKind is 1 here and 2 there; the graph window is shared, so each chain must set it
    // before showing.
    AppForms& f = Forms();
    closeMediaPlayer();
    f.SingleTipDlg->SetWorkArea(kPictureArea);
    LoadCategorySets("bmp.cfg", tSetKind::Picture);
    if (!CheckCurrentSet(tSetKind::Picture) || !SessionResults)
        return;
    if (!runIntroductions(f.BmpErklaerDlg, f.BmpErkl2Dlg, f.BmpErklaer3Dlg, f.BmpKatDlg))
        return;
    TipNumbers[kPictureArea] = tips::DrawTipNumber(kPictureArea);
    KatRunSteps<tBmpKatStat> steps{
        [&f](tBmpKatStat&) { return f.BmpKatDlg->ShowModal(); },
        [](tBmpKatStat& record) { return FillKatStatistics(CurrentPictureSet().get(), record); },
        [this, &f] {
            SeriesKept();
            f.GraphDlg->GraphKind = 1;
            f.GraphDlg->ShowModal();
        }};
    RunKeepTrackExercise(steps, SessionResults->BildResults, Now());
}

bool TMainWin::RunTeleChain()
{
    AppForms& f = Forms();
    // Both pointers are dereferenced in the final call, so they are tested first. The false also
    // keeps Image3Click from hiding the background.
    if (!CurrentUser || !SessionResults)
        return false;
    f.SingleTipDlg->SetWorkArea(kTeleArea);
    TeleChainSteps steps;
    steps.info = [&f] { return f.TeleInfoDlg->ShowModal(); };
    steps.chooseMode = [&f](int& mode) {
        giveModeCaptions(f.ChooseModeDlg);
        f.ChooseModeDlg->SetHelpTopicName("ChooseTelMode");
        int r = f.ChooseModeDlg->ShowModal();
        // The mode is read whatever the answer was; the returned result tells the chain whether to
        // go on.
        mode = f.ChooseModeDlg->Mode;
        return r;
    };
    steps.level = [&f](int& trialCount) {
        int r = f.LevelDlg->ShowModal();
        trialCount = f.LevelDlg->TrialCount;
        // The count goes both to the chain and to the exercise window, and the two must agree.
        f.TelDlg->TrialCount = f.LevelDlg->TrialCount;
        return r;
    };
    steps.beforeExercise = [this] { closeMediaPlayer(); };
    steps.exercise = [&f](tTeleStat& record, int& trialsDone) {
        // The window works on the chain's record only while it is shown. The pointer is cleared
        // afterwards so that it cannot outlive the record.
        f.TelDlg->SetStat(&record);
        // The start lengths are indexed from 1 to kModeCount. The clamp keeps the index in that
        // range: a mode of 0 reads entry 1, and one above kModeCount reads the last.
        f.TelDlg->SetStartLength(CurrentUser->TeleStartLen[std::clamp<int>(record.Mode, 1, kModeCount)]);
        int r = f.TelDlg->ShowModal();
        f.TelDlg->SetStat(nullptr);
        trialsDone = f.TelDlg->TrialsDone();
        return r;
    };
    steps.kept = [this] { SeriesKept(); };
    steps.showGraph = [&f](tTeleStat& record) {
        f.TeleGraphDlg->SetStat(record);
        f.TeleGraphDlg->ShowModal();
    };
    return RunTeleChainSteps(steps, *CurrentUser, *SessionResults, Now());
}

bool TMainWin::RunMemoChain()
{
    AppForms& f = Forms();
    if (!CurrentUser || !SessionResults)
        return false;
    f.SingleTipDlg->SetWorkArea(kMemoArea);
    MemoChainSteps steps;
    // The media player is closed before the first window here, whereas the telephone chain closes
    // it just before the exercise.
    steps.beforeInfo = [this] { closeMediaPlayer(); };
    steps.info = [&f] { return f.SndBmpInfDlg->ShowModal(); };
    steps.chooseMode = [&f](int& mode) {
        f.ChooseModeDlg->SetHelpTopicName("ChooseBmpMode");
        int r = f.ChooseModeDlg->ShowModal();
        mode = f.ChooseModeDlg->Mode;
        // The presentation window needs the mode and both bounds before it opens, so they are set
        // at every choice and nothing is left over from an earlier run.
        f.BMPPresentDlg->Mode = static_cast<std::int16_t>(mode);
        f.BMPPresentDlg->LowerBound = 2;
        f.BMPPresentDlg->UpperBound = 15;
        return r;
    };
    steps.level = [&f](int& trialCount) {
        int r = f.LevelDlg->ShowModal();
        trialCount = f.LevelDlg->TrialCount;
        f.BMPPresentDlg->TrialCount = f.LevelDlg->TrialCount;
        return r;
    };
    steps.exercise = [&f](tBmpSndStat& record) {
        f.BMPPresentDlg->SetStat(&record);
        // Uses the memo start lengths with the same clamp, so each mode starts from the user's own
        // stored length.
        f.BMPPresentDlg->SetStartLength(CurrentUser->MemoStartLen[std::clamp<int>(record.Mode, 1, kModeCount)]);
        int r = f.BMPPresentDlg->ShowModal();
        f.BMPPresentDlg->SetStat(nullptr);
        return r;
    };
    steps.kept = [this] { SeriesKept(); };
    // The graph window gets the record itself, not a pointer to it as the exercise window does.
    steps.showGraph = [&f](tBmpSndStat& record) {
        f.BmpSndGraphDlg->SetStat(record);
        f.BmpSndGraphDlg->ShowModal();
    };
    return RunMemoChainSteps(steps, *CurrentUser, *SessionResults, Now());
}
