#pragma once
// The telephone exercise window: an information service gives out a number
// digit by digit (heard, read or both), the user dials it on the key pad,
// and the series adapts the length. Shown modally with a new record; returns
// 1 after the last trial, 2 when the user stopped earlier.
#include "span/tTeleSeries.h"
#include "span/ui/StepPacer.h"
#include "span/ui/TSpanExerciseForm.h"

#include <QString>
#include <array>
#include <string>

class TButton;
class TMediaPlayer;
class TSoundStream;
class TPanel;
class TPicture;

class TTelDlg : public TSpanExerciseForm {
    Q_OBJECT
public:
    // The presentation runs on clock (a test's own clock in tests).
    explicit TTelDlg(QWidget* parent = nullptr, TStepClock& clock = ProgramClock());

    // The record to fill; its Mode is the mode of the series. Set before
    // each showing.
    void SetStat(tTeleStat* stat) { stat_ = stat; }
    // The detective's stored start length for the mode; without it the
    // logged-in detective's TeleStartLen[mode] is used.
    void SetStartLength(int length) { startLength_ = length; }
    // Planned trials of the series.
    std::uint16_t TrialCount = 10;

    // Trials evaluated in the last showing.
    int TrialsDone() const { return trialsDone_; }
    const tTeleSeries& Series() const { return series_; }
    // The display text of Pnl.
    QString Display() const { return display_; }
    // The step a presentation timer stands for (Timer3, Timer2 or
    // NewTrialTimer), in ms; Timer2 waits longer while digits are read.
    int StepMs(const TStepTimer* timer) const;

    TPanel* Pnl = nullptr;
    std::array<TPanel*, 10> Keys{};  // SpeedButton0 ... SpeedButton9, by digit
    TPanel* SpeedButton10 = nullptr; // "Auflegen"
    TPicture* BackImage = nullptr;
    TPanel* xPanel = nullptr;
    TPanel* yPanel = nullptr;
    // The heard digits of a number, laid out in one output stream with the
    // pause between them as silence in the stream.
    TSoundStream* DigitStream = nullptr;
    TStepTimer* Timer3 = nullptr;
    TStepTimer* Timer2 = nullptr;
    TStepTimer* NewTrialTimer = nullptr;

    // Handlers, named after control and event.
    void StartPanelClick();
    void SpeedButtonClick(int digit);
    void SpeedButton10Click();
    void Timer3Timer();
    void Timer2Timer();
    void NewTrialTimerTimer();
    void FormClick();

signals:
    // A feedback sound (dial tone, J or N sound) is asked for now.
    void FeedbackAsked(const QString& name);

protected:
    void FormShow() override;
    void FormHide() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    bool FormKeyDown(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TStepHold HoldTimers() override;
    void StopTimers();
    // Starts a presentation timer for its step, counted from when the last
    // step was due.
    void StartStep(TStepTimer* timer);

    void TrialStart();
    bool SoundCheck(std::string& reason);
    // Shows digit k and speaks it; true when its sound was heard to the end.
    bool PresentDigit(int k);
    // Lays out the number's digits in DigitStream; false leaves the
    // presentation to PresentDigit, digit by digit.
    bool PrepareDigitStream();
    // Shows digit k the moment its sound is heard in the stream and returns
    // once its end has been heard; false when the output failed.
    bool PresentStreamedDigit(int k);
    // The output failed during a heard number: it is given up, the user is
    // told why, and the rest of the number is read.
    void FallBackToReading();
    void EvaluateEntry();
    // True when the sound was played to its end.
    bool PlayFeedback(const std::string& name);
    void HoldFeedbackText();
    void SetKeyPadEnabled(bool enabled);
    void FlashKey(int digit);
    void ShowDisplay(const QString& text);
    int ModeOfSeries() const;

    tTeleSeries series_;
    tTeleStat ownStat_;
    tTeleStat* stat_ = nullptr;
    int startLength_ = -1;
    int trialMode_ = 1; // the mode this trial is presented in (2 after a failed sound check)
    int k_ = 0;         // presentation counter
    int trialsDone_ = 0;
    bool timer3Busy_ = false;
    bool timer2Busy_ = false;
    bool streamed_ = false; // this trial's digits come from DigitStream
    QString display_;
    TStepPacer pacer_;
};
