#pragma once
// The picture/sound sequence window: items of a farm are presented one
// after another (heard, seen or both) and clicked back in order on ten
// picture keys; the series adapts the length. Shown modally with a new
// record; returns 1 after the last trial, 2 when the user stopped earlier.
#include "span/tMemoSeries.h"
#include "span/ui/StepPacer.h"
#include "span/ui/TSpanExerciseForm.h"

#include <QPixmap>
#include <QString>
#include <array>
#include <string>

class QFrame;
class QLabel;
class TButton;
class TMediaPlayer;
class TSoundStream;
class TPanel;
class TPicture;
class tViewMemo;

class TBMPPresentDlg : public TSpanExerciseForm {
    Q_OBJECT
public:
    // The presentation runs on clock (a test's own clock in tests).
    explicit TBMPPresentDlg(QWidget* parent = nullptr, TStepClock& clock = ProgramClock());

    // Set by the caller before each showing.
    std::int16_t Mode = 1;
    std::uint16_t TrialCount = 10;
    std::uint16_t LowerBound = 2;
    std::uint16_t UpperBound = 15;
    void SetStat(tBmpSndStat* stat) { stat_ = stat; }
    // The detective's stored start length for the mode; without it the
    // logged-in detective's MemoStartLen[mode] is used.
    void SetStartLength(int length) { startLength_ = length; }

    const tMemoSeries& Series() const { return series_; }

    static const char* PictureName(int item);
    static const char* SoundName(int item);

    TPanel* Pnl = nullptr;
    std::array<TPicture*, 20> AnswerImages{}; // Image1 ... Image20
    TPanel* CorrectPanel = nullptr;
    std::array<TPicture*, 20> CorrectImages{}; // CImage1 ... CImage20
    TPanel* ImagePanel = nullptr;
    TPicture* Image = nullptr;
    TPanel* pn_Trial = nullptr;
    std::array<TPicture*, 10> Tast{}; // Tast1 ... Tast10 at 0 ... 9
    QFrame* Bevel1 = nullptr;         // the key pad's frame
    TPanel* NewStartPanel = nullptr;
    tViewMemo* InstruktMemo = nullptr;
    QLabel* KorrektLbl = nullptr;
    QLabel* WrongLbl = nullptr;
    QLabel* AnnoteLlb = nullptr;
    // The presented items' sounds, laid out at their onsets in one output
    // stream, so that their spacing is exact in what is heard.
    TSoundStream* ItemStream = nullptr;
    TStepTimer* PauseTimer = nullptr;
    TStepTimer* Timer = nullptr;
    TStepTimer* EndTimer = nullptr;

    // Handlers, named after control and event.
    void StartPanelClick();
    void PauseTimerTimer();
    void TimerTimer();
    void EndTimerTimer();
    void TastClick(int item);
    void NewStartPanelClick();

protected:
    void FormShow() override;
    void FormHide() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    // Shows item's picture in a slot; a picture that cannot be read leaves
    // the slot empty.
    virtual void ShowItemPicture(TPicture* slot, int item);

private:
    TStepHold HoldTimers() override;
    void StopTimers();

    void TrialStart();
    void EndPresentation();
    void PresentItem(int k);
    void HandleTastClick(int item);
    void EvaluateAnswer();
    void PlayItemSound(int item);
    // Lays out and starts the sounds of this trial's sequence; false leaves
    // them to PlayItemSound, one by one.
    bool StartItemStream();
    // The sounds of this trial cannot be played (any more): the output is
    // given up, the user told why, and the items are shown as pictures.
    void FallBackToPictures();
    void ItemStreamFailed();
    // Starts a presentation timer so that it fires when the stream is heard
    // at the given frame.
    void StartAtFrame(TStepTimer* timer, qint64 frame);
    void FlashKey(int item);
    void ResetAnswerRow();
    void ClearCorrectRow();
    // The correct sequence, shown across the window after a wrong answer,
    // takes the key pad's place until the next trial starts.
    void ShowKeyPad(bool shown);

    tMemoSeries series_;
    // The items' pictures, read once per showing of the window so that a
    // picture appears at its onset without a file being read.
    std::array<QPixmap, tMemoSeries::kItemCount> itemPictures_{};
    tBmpSndStat ownStat_;
    tBmpSndStat* stat_ = nullptr;
    int startLength_ = -1;
    int k_ = 0;
    bool pauseBusy_ = false;
    bool timerBusy_ = false;
    bool clickBusy_ = false;
    bool streamed_ = false; // this trial's sounds come from ItemStream
    int trialMode_ = 1;     // the mode this trial is presented in (2 once its sounds failed)
    TStepPacer pacer_;
};
