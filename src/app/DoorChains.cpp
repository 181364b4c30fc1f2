/*
 * Connects the four doors to the real windows. The two keep-track doors share one template, which
 * reads the category set, walks the introductions and runs the exercise; a KatDoor holds what
 * differs. The telephone and sequence doors fill a step structure with lambdas that show the
 * dialogs and copy values between them, and leave the order and the keeping of records to the
 * chain functions. All of it runs synchronously on modal dialogs, so the lambdas may refer to
 * locals of the door that is open.
 */
#include "app/DoorChains.h"

#include "app/AppServices.h"
#include "app/Application.h"
#include "app/ChainSteps.h"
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
#include "tips/TipNumbers.h"
#include "tips/ui/TSingleTipDlg.h"
#include "users/Session.h"

#include <algorithm>

namespace {
void giveModeCaptions(TChooseModeDlg* dlg)
{
    dlg->SetItems("Hören", "Sehen", "Hören und Sehen");
}

// The introductions and the exercise count of a keep-track chain; the
// exercise window receives the chosen count.
template <class ExerciseDlg>
bool runIntroductions(AppForms& f, TForm* intro1, TForm* intro2, TForm* intro3, ExerciseDlg* exercise)
{
    // Translates each state of the walk into one modal window and passes its result code back
    // unchanged, so the windows themselves decide with 1 or 5 whether the user moves on or back.
    KatState end = RunKeepTrackIntroductions([&](KatState state) {
        switch (state) {
        case KatState::Intro1:
            return intro1->ShowModal();
        case KatState::Level: {
            int r = f.LevelKatDlg->ShowModal();
            // Handed over only on confirmation. A user who goes back and confirms this window
            // again hands over the count anew, before the exercise opens.
            if (r == 1)
                exercise->SetExerciseCount(f.LevelKatDlg->ExerciseCount());
            return r;
        }
        case KatState::Intro2:
            return intro2->ShowModal();
        case KatState::Intro3:
            return intro3->ShowModal();
        // The walk does not ask for Run or End; 2 is neither next nor back and would end the
        // chain.
        default:
            return 2;
        }
    });
    return end == KatState::Run;
}

void closeMediaPlayer()
{
    if (Services().closeMediaPlayer)
        Services().closeMediaPlayer();
}

// What tells the two keep-track doors apart besides the exercise window.
struct KatDoor {
    WorkArea area;
    const char* setFile;
    tSetKind setKind;
    // Copied to the graph window's GraphKind before it opens: 2 from the word door, 1 from the
    // picture door.
    int graphKind;
    TForm* intro1;
    TForm* intro2;
    TForm* intro3;
};

// A keep-track door: its set read, the introductions and the count, the
// exercise, and for a finished series the record kept and the graph shown.
template <class Stat, class ExerciseDlg>
void runKeepTrackDoor(AppForms& f, const KatDoor& door, ExerciseDlg* exercise,
                      std::vector<std::unique_ptr<Stat>> tSessionResults::*results,
                      const std::function<void()>& seriesKept)
{
    // Comes before the checks, so the player is closed even if the door then turns out to have no
    // set.
    closeMediaPlayer();
    f.SingleTipDlg->SetWorkArea(door.area);
    LoadCategorySets(door.setFile, door.setKind);
    // Without a set there is nothing to exercise; the user has been told.
    if (!CheckCurrentSet(door.setKind) || !SessionResults)
        return;
    if (!runIntroductions(f, door.intro1, door.intro2, door.intro3, exercise))
        return;
    // Drawn only once the introductions are through, so a chain left early draws no tip number.
    tips::DrawTipNumberFor(door.area);
    KatRunSteps<Stat> steps{[exercise](Stat&) { return exercise->ShowModal(); },
                            [&door](Stat& record) { return FillKatStatistics(CurrentSet(door.setKind).get(), record); },
                            [&f, &door, &seriesKept] {
                                // Called without a test, so tDoorChains needs a real callable from
                                // its creator; the span chains below test theirs first.
                                seriesKept();
                                f.GraphDlg->GraphKind = door.graphKind;
                                f.GraphDlg->ShowModal();
                            }};
    // results is a pointer to member that selects the list of this door, such as WortResults for
    // the word door, in the current session's results.
    RunKeepTrackExercise(steps, (*SessionResults).*results, Now());
}
} // namespace

void tDoorChains::Word()
{
    AppForms& f = forms_;
    runKeepTrackDoor(f, {kWordArea, "std.cfg", tSetKind::Word, 2, f.XErklaerDlg, f.XErklaer2Dlg, f.XErklaer3Dlg},
                     f.WortDlg, &tSessionResults::WortResults, seriesKept_);
}

void tDoorChains::Picture()
{
    AppForms& f = forms_;
    runKeepTrackDoor(f,
                     {kPictureArea, "bmp.cfg", tSetKind::Picture, 1, f.BmpErklaerDlg, f.BmpErkl2Dlg, f.BmpErklaer3Dlg},
                     f.BmpKatDlg, &tSessionResults::BildResults, seriesKept_);
}

bool tDoorChains::Tele()
{
    AppForms& f = forms_;
    // Both are dereferenced for the chain call below, and the exercise step reads CurrentUser
    // again, so the door opens no window without them.
    if (!CurrentUser || !SessionResults)
        return false;
    f.SingleTipDlg->SetWorkArea(kTeleArea);
    TeleChainSteps steps;
    steps.info = [&f] { return f.TeleInfoDlg->ShowModal(); };
    steps.chooseMode = [&f](int& mode) {
        // The mode window is shared with the sequence door, so captions and help topic are set
        // again at each showing.
        giveModeCaptions(f.ChooseModeDlg);
        f.ChooseModeDlg->SetHelpTopicName("ChooseTelMode");
        int r = f.ChooseModeDlg->ShowModal();
        // Copied whatever the result; the chain uses the mode only if the window returned 1.
        mode = f.ChooseModeDlg->Mode;
        return r;
    };
    steps.level = [&f](int& trialCount) {
        int r = f.LevelDlg->ShowModal();
        trialCount = f.LevelDlg->TrialCount;
        // The count goes two ways: through trialCount into the record, and directly to the
        // exercise window. Both must agree, because the chain later compares the trials done with
        // the record's count.
        f.TelDlg->TrialCount = f.LevelDlg->TrialCount;
        return r;
    };
    steps.beforeExercise = [] { closeMediaPlayer(); };
    steps.exercise = [&f](tTeleStat& record, int& trialsDone) {
        // The window works on the chain's own record. The pointer is taken back right after the
        // dialog, since the chain destroys the record if the exercise was not finished.
        f.TelDlg->SetStat(&record);
        // The clamp keeps the index within 1..kModeCount: a mode of 0 would read element 1, one
        // above the range the last element.
        f.TelDlg->SetStartLength(CurrentUser->TeleStartLen[std::clamp<int>(record.Mode, 1, kModeCount)]);
        int r = f.TelDlg->ShowModal();
        f.TelDlg->SetStat(nullptr);
        trialsDone = f.TelDlg->TrialsDone();
        return r;
    };
    steps.kept = seriesKept_;
    steps.showGraph = [&f](tTeleStat& record) {
        f.TeleGraphDlg->SetStat(record);
        f.TeleGraphDlg->ShowModal();
    };
    return RunTeleChainSteps(steps, *CurrentUser, *SessionResults, Now());
}

bool tDoorChains::Memo()
{
    AppForms& f = forms_;
    giveModeCaptions(f.ChooseModeDlg);
    if (!CurrentUser || !SessionResults)
        return false;
    f.SingleTipDlg->SetWorkArea(kMemoArea);
    MemoChainSteps steps;
    // The player is closed before the first dialog here, whereas the telephone chain closes it
    // only when the exercise is about to open.
    steps.beforeInfo = [] { closeMediaPlayer(); };
    steps.info = [&f] { return f.SndBmpInfDlg->ShowModal(); };
    steps.chooseMode = [&f](int& mode) {
        f.ChooseModeDlg->SetHelpTopicName("ChooseBmpMode");
        int r = f.ChooseModeDlg->ShowModal();
        mode = f.ChooseModeDlg->Mode;
        // The exercise window gets its mode and bounds here, ahead of the level step, which adds
        // the trial count.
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
        f.BMPPresentDlg->SetStartLength(CurrentUser->MemoStartLen[std::clamp<int>(record.Mode, 1, kModeCount)]);
        int r = f.BMPPresentDlg->ShowModal();
        // Cleared for the same reason as at the telephone: the record may not outlive the chain.
        f.BMPPresentDlg->SetStat(nullptr);
        return r;
    };
    steps.kept = seriesKept_;
    steps.showGraph = [&f](tBmpSndStat& record) {
        f.BmpSndGraphDlg->SetStat(record);
        f.BmpSndGraphDlg->ShowModal();
    };
    return RunMemoChainSteps(steps, *CurrentUser, *SessionResults, Now());
}
