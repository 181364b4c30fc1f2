/*
 * Runs the exercise as a chain of timers. TrialStart takes a number from the series, checks the
 * sound and starts Timer3; Timer3 presents one digit and starts Timer2, which starts Timer3 again,
 * until the counter passes the number's length and the key pad opens. The digit that completes the
 * entry triggers the evaluation, and then NewTrialTimer leads to the next trial or the window
 * closes. The window may be closed while a handler waits for a sound or a message, so closed_ is
 * checked afterwards before a timer is started again.
 */
#include "span/ui/TTelDlg.h"

#include "span/ui/SpanStrip.h"

#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Paths.h"
#include "platform/MediaPlayer.h"
#include "platform/SoundStream.h"
#include "users/Session.h"
#include "widgets/Align.h"
#include "widgets/DesignColors.h"
#include "widgets/DesignFonts.h"
#include "widgets/DesignSize.h"
#include "widgets/HelpTopic.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/TPicture.h"
#include "widgets/TimerPrecision.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

constexpr int kDisplayHeight = 105;
constexpr int kKeySize = 73;
constexpr int kKeyGap = 13;
constexpr int kPadLeft = 277;
constexpr int kHangUpTop = 120;
constexpr int kHangUpWidth = 245;
constexpr int kHangUpHeight = 67;
constexpr int kFirstKeyRow = 197;
constexpr int kPresentStepMs = 10;
constexpr int kReadingPauseMs = 1000;
constexpr int kNewTrialMs = 500;
// How long the answer's verdict stays when its feedback sound cannot be
// played: about the length of the feedback sounds.
constexpr int kSilentFeedbackMs = 1000;
// Silence between two heard digits: the two 10 ms steps that follow a
// digit's sound.
constexpr int kDigitGapMs = 2 * kPresentStepMs;
// How long a dialled key stays lit, by the clock.
constexpr int kFlashMs = 100;

const QColor kKeyColor(0, 0, 128);
const QColor kFlashColor(0, 0, 255);
const QColor kLime(0, 255, 0);
const QColor kYellow(255, 255, 0);

const char* const kStartCaption = "Auskunft (hier!) &starten";
const char* const kNoSoundCard = "kein Soundkarte gefunden wurde oder \n\r die Karte nicht korrekt installiert ist";

// Each place takes two characters, so place k, counted from 1, sits at index 2 * k - 2; the
// methods that fill in a digit rely on this. For n = 3 the dashes are at indexes 0, 2 and 4.
QString Dashes(int n)
{
    return QString("- ").repeated(n);
}

TPanel* MakeKey(QWidget* parent, const QString& caption, int x, int y, int w, int h)
{
    auto* key = new TPanel(parent, x, y, w, h, 0);
    key->SetColor(kKeyColor);
    key->SetFontColor(Qt::white);
    key->SetCaption(caption);
    key->SetBevel(true);
    key->setFont(DesignFont("Comic Sans MS", 32, true));
    key->setCursor(Qt::PointingHandCursor);
    return key;
}

} // namespace

TTelDlg::TTelDlg(QWidget* parent, TStepClock& clock) : TSpanExerciseForm("TelDlg", parent), pacer_(clock)
{
    new TTimerPrecision(this);
    setObjectName("TelDlg");
    setWindowTitle(" ");
    SetColor(design::WindowColor);

    BackImage =
        new TPicture(this, 0, kDisplayHeight, design::Width, design::Height - kDisplayHeight - design::StatusHeight);
    SetAlign(BackImage, TAlign::Client);
    BackImage->setObjectName("BackImage");
    // A press on the picture reaches the window's own mouse handler.

    Pnl = new TPanel(this, 0, 0, design::Width, kDisplayHeight, design::StatusColor);
    SetAlign(Pnl, TAlign::Top);
    Pnl->setObjectName("Pnl");
    Pnl->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Pnl->setFont(DesignFont("Courier New", 40, true));
    Pnl->SetFontColor(Qt::white);

    auto* bevel = new QFrame(this);
    bevel->setObjectName("Bevel1");
    bevel->setFrameStyle(QFrame::Box | QFrame::Raised);
    // The frame has to enclose the hang-up key and four rows of digits: it runs from y = 112 over
    // 4 * 86 + 67 + 10 = 421 pixels to 533, and the lowest key row ends at 197 + 3 * 86 + 73 =
    // 528.
    bevel->setGeometry(kPadLeft - 10, kHangUpTop - 8, kHangUpWidth + 20, 4 * (kKeySize + kKeyGap) + kHangUpHeight + 10);

    SpeedButton10 = MakeKey(this, "Auflegen", kPadLeft, kHangUpTop, kHangUpWidth, kHangUpHeight);
    SpeedButton10->setObjectName("SpeedButton10");
    connect(SpeedButton10, &TPanel::clicked, this, &TTelDlg::SpeedButton10Click);
    for (int d = 0; d <= 9; ++d) {
        // 1 to 9 fill three rows of three, and 0 sits in the middle of the fourth. 5 gives column
        // 1, row 1; 0 needs its own case, column 1, row 3, because the formula for the others
        // starts at 1.
        int col = d == 0 ? 1 : (d - 1) % 3;
        int row = d == 0 ? 3 : (d - 1) / 3;
        Keys[d] = MakeKey(this, QString::number(d), kPadLeft + col * (kKeySize + kKeyGap),
                          kFirstKeyRow + row * (kKeySize + kKeyGap), kKeySize, kKeySize);
        Keys[d]->setObjectName(QString("SpeedButton%1").arg(d));
        // d is captured by value, because the loop variable no longer exists when a click arrives.
        connect(Keys[d], &TPanel::clicked, this, [this, d] { SpeedButtonClick(d); });
    }

    MakeStrip(kStartCaption);
    connect(StartPanel, &QPushButton::clicked, this, &TTelDlg::StartPanelClick);

    xPanel = new TPanel(this, 10, kDisplayHeight + 10, 240, 30, design::StatusColor);
    xPanel->setObjectName("xPanel");
    yPanel = new TPanel(this, 10, kDisplayHeight + 50, 240, 30, design::StatusColor);
    yPanel->setObjectName("yPanel");
    for (TPanel* p : {xPanel, yPanel}) {
        p->SetFontColor(Qt::white);
        p->setFont(DesignFont("Arial", 13, true));
        p->hide();
    }

    MediaPlayer = new TMediaPlayer(this);
    DigitStream = new TSoundStream(this);

    // The timers come from the same clock the pacer was built with, so steps and their due times
    // are measured on one time base, also when a test passes its own clock.
    auto makeTimer = [this, &clock](int ms, void (TTelDlg::*handler)()) {
        TStepTimer* t = clock.MakeTimer(this);
        t->setInterval(ms);
        connect(t, &TStepTimer::timeout, this, handler);
        return t;
    };
    Timer3 = makeTimer(kPresentStepMs, &TTelDlg::Timer3Timer);
    Timer2 = makeTimer(kPresentStepMs, &TTelDlg::Timer2Timer);
    NewTrialTimer = makeTimer(kNewTrialMs, &TTelDlg::NewTrialTimerTimer);
}

int TTelDlg::ModeOfSeries() const
{
    // Without a record, or with a mode outside 1 to 3, the series runs in mode 1, so the index
    // into TeleStartLen stays within 1 to 3.
    int mode = stat_ ? stat_->Mode : 1;
    return mode >= 1 && mode <= 3 ? mode : 1;
}

void TTelDlg::FormShow()
{
    // The same window can be shown more than once, so timers, flags and counters of an earlier
    // showing are reset before the new series starts. closeResult_ begins at 2 and becomes 1 only
    // when FormCloseQuery finds the series finished.
    StopTimers();
    closed_ = false;
    timer3Busy_ = timer2Busy_ = false;
    trialsDone_ = 0;
    closeResult_ = 2;
    const int mode = ModeOfSeries();
    // A negative startLength_ means that none was set. Then the stored length of the logged-in
    // user counts, and with nobody logged in the minimum length of the series.
    int start = startLength_;
    if (start < 0)
        start = CurrentUser ? CurrentUser->TeleStartLen[mode] : tTeleSeries::kMinLength;
    // Stands in when the caller has set no record; it is emptied so that results of an earlier
    // showing do not carry over.
    ownStat_ = tTeleStat();
    series_.StartSeries(mode, TrialCount, start, stat_ ? stat_ : &ownStat_);
    trialMode_ = mode;

    BackImage->LoadFromFile(BmpDir, "wolken.bmp");
    StartPanel->setText(kStartCaption);
    StartPanel->show();
    StartPanel->raise();
    SetKeyPadEnabled(false);
    ShowDisplay(Dashes(series_.CurrentLength));
    StatusPanel->SetCaption(QString());
    xPanel->setVisible(TestRun);
    yPanel->setVisible(TestRun);
    xPanel->SetCaption(QString());
    yPanel->SetCaption(QString());
}

void TTelDlg::FormHide()
{
    StopTimers();
}

// ---- timers held around questions and help ----

TStepHold TTelDlg::HoldTimers()
{
    return HoldWithStream({Timer3, Timer2, NewTrialTimer}, DigitStream,
                          [this](const std::vector<TStepTimer*>& wereRunning) {
                              // A held step starts over in full.
                              pacer_.Restart();
                              // NewTrialTimer is no presentation step and simply gets its full
                              // interval again, while Timer3 and Timer2 go through the pacer.
                              for (TStepTimer* t : wereRunning) {
                                  if (t == NewTrialTimer)
                                      NewTrialTimer->start(kNewTrialMs);
                                  else
                                      StartStep(t);
                              }
                          });
}

int TTelDlg::StepMs(const TStepTimer* timer) const
{
    // The pace follows trialMode_, not the mode of the series, so a trial that falls back to
    // reading gets the one-second pause from its next Timer2 step on. A test run keeps the 10 ms
    // step in mode 2 as well.
    if (timer == Timer2)
        return trialMode_ == 2 && !TestRun ? kReadingPauseMs : kPresentStepMs;
    if (timer == NewTrialTimer)
        return kNewTrialMs;
    return kPresentStepMs;
}

void TTelDlg::StartStep(TStepTimer* timer)
{
    pacer_.StartStep(timer, StepMs(timer));
}

void TTelDlg::StopTimers()
{
    Timer3->stop();
    Timer2->stop();
    NewTrialTimer->stop();
}

// ---- trial start and presentation ----

void TTelDlg::StartPanelClick()
{
    TrialStart();
}

void TTelDlg::NewTrialTimerTimer()
{
    NewTrialTimer->stop();
    TrialStart();
}

void TTelDlg::TrialStart()
{
    // Both the start button and NewTrialTimer lead here. Nothing may start while an answer is
    // being evaluated, after the window has closed or after the last trial.
    if (series_.Busy || closed_ || series_.Finished)
        return;
    series_.ClearEntry();
    series_.MakeNumber();
    xPanel->SetCaption(QString::fromStdString(series_.TargetNumber));
    ShowDisplay(Dashes(series_.NumberLength));
    // The presentation builds a file name from each character, such as 7.wav, so a number
    // containing anything but digits is rejected here, before the trial is counted.
    for (char c : series_.TargetNumber) {
        if (c < '0' || c > '9') {
            XMsg("Bei der Vorbereitung der Übung ist ein Fehler aufgetreten!\n\rBitte starten Sie die Übung erneut!",
                 mtError, mbOK);
            close();
            return;
        }
    }
    ++series_.TrialNo;
    StatusPanel->SetCaption(QString("Aufgabe %1 von %2").arg(series_.TrialNo).arg(series_.TrialCount));
    StartPanel->hide();

    // Taken afresh for each trial: a fallback to reading lasts for one trial only, and sound is
    // tried again in the next.
    trialMode_ = series_.Mode;
    std::string reason;
    if (!SoundCheck(reason)) {
        XMsg("Eine akustische Darstellung ist nicht möglich, weil \n\r" + reason + "\n\r" +
                 "Stattdessen werden die Nummern visuell nacheinander dargestellt",
             mtConfirmation, mbOK);
        trialMode_ = 2;
        // The window may have been closed while the message was up; starting Timer3 now would
        // present digits in a closed window.
        if (closed_)
            return;
    }
    DigitStream->Stop();
    // Chooses the path in Timer3Timer: one continuous stream for heard digits, or PresentDigit for
    // reading, for a test run and when the stream could not be laid out.
    streamed_ = trialMode_ != 2 && !TestRun && PrepareDigitStream();
    k_ = 0;
    // The time spent on the sound check and its message must not count towards the first step, so
    // the pacer restarts right before it.
    pacer_.Restart();
    StartStep(Timer3);
}

// Passes only if 1.wav can really be started and the files 0.wav to 9.wav are all there. Each
// failure fills in reason, which TrialStart puts into its message; when the player reports error
// 0, the text about the sound card stands in.
bool TTelDlg::SoundCheck(std::string& reason)
{
    MediaPlayer->Close();
    MediaPlayer->SetFileName(WavDir + "1.wav");
    bool ok = MediaPlayer->Open() && MediaPlayer->Play();
    if (!ok)
        reason = MediaPlayer->Error() != 0 ? MediaPlayer->ErrorText() : std::string(kNoSoundCard);
    // Closing stops the probe at once: it only shows that a sound can start.
    MediaPlayer->Close();
    if (!ok)
        return false;
    for (int d = 0; d <= 9; ++d) {
        if (!FileExistsNoCase(WavDir, std::to_string(d) + ".wav")) {
            reason = "die Sounddateien nicht verfügbar sind";
            return false;
        }
    }
    return true;
}

// Each call presents one digit or, once k_ exceeds the length, opens the entry: with three digits,
// calls 1 to 3 present and call 4 enables the keys. Presenting can wait for a sound or a message,
// and timer3Busy_ drops a timeout that arrives meanwhile, which would otherwise advance k_ twice.
void TTelDlg::Timer3Timer()
{
    if (timer3Busy_)
        return;
    timer3Busy_ = true;
    ++k_;
    if (k_ > series_.NumberLength) {
        Timer3->stop();
        Timer2->stop();
        DigitStream->Stop();
        streamed_ = false;
        ShowDisplay(Dashes(series_.NumberLength));
        series_.OpenEntry();
        SetKeyPadEnabled(true);
        // The dial tone follows the last digit dialled at once: its output
        // is opened while the user dials.
        if (!TestRun) {
            MediaPlayer->Close();
            MediaPlayer->SetFileName(WavDir + "Wahlton.WAV");
            if (MediaPlayer->Open())
                MediaPlayer->PrepareOutput();
        }
    } else {
        // A heard digit's pause counts from the end of its sound.
        if (streamed_) {
            // Digits in the stream are numbered from 0, hence k_ - 1. The pause is counted from
            // the moment the sound ended, so a late return from the wait does not lengthen it.
            if (PresentStreamedDigit(k_))
                pacer_.CountFrom(DigitStream->HeardAt(DigitStream->EndFrame(k_ - 1)));
        } else if (PresentDigit(k_)) {
            pacer_.CountFrom(MediaPlayer->EndedAt());
        }
        // FormClose has already stopped the timers if the window closed during the digit, and they
        // must stay stopped.
        if (!closed_) {
            Timer3->stop();
            StartStep(Timer2);
        }
    }
    timer3Busy_ = false;
}

bool TTelDlg::PresentDigit(int k)
{
    const char digit = series_.TargetNumber[static_cast<std::size_t>(k - 1)];
    QString shown = display_;
    // In mode 1 a star marks the place and the digit itself is only heard; the other modes show
    // it. Digit 3 goes to index 4.
    shown[2 * k - 2] = trialMode_ == 1 ? QChar('*') : QChar(digit);
    ShowDisplay(shown);
    // False is no error here: it tells Timer3Timer that there is no end of a sound to count the
    // pause from.
    if (trialMode_ == 2)
        return false;
    const std::string name = std::string(1, digit) + ".wav";
    if (!FileExistsNoCase(WavDir, name)) {
        XMsg(WavDir + name + " existiert nicht!", mtError, mbOK);
        return false;
    }
    MediaPlayer->Close();
    MediaPlayer->SetFileName(WavDir + name);
    if (TestRun) {
        // Paced like a real run, but silent.
        if (MediaPlayer->Open())
            MediaPlayer->Play();
        MediaPlayer->Close();
        return false;
    }
    if (!MediaPlayer->Open() || !MediaPlayer->PlayAndWait()) {
        // Closing the window also closes the player, which can make the wait fail; such a failure
        // is not reported.
        if (!closed_)
            ShowMessage(MediaPlayer->ErrorText());
        return false;
    }
    return true;
}

bool TTelDlg::PrepareDigitStream()
{
    std::vector<std::string> files;
    // The files are listed in the order of the number, repeated digits included, so that index i
    // in the stream is digit i of the number. For 4774, indexes 1 and 2 both stand for 7.wav.
    for (char digit : series_.TargetNumber) {
        const std::string name = std::string(1, digit) + ".wav";
        if (!FileExistsNoCase(WavDir, name))
            return false; // PresentDigit reports the missing file
        files.push_back(WavDir + name);
    }
    return DigitStream->LoadSequence(files, kDigitGapMs);
}

bool TTelDlg::PresentStreamedDigit(int k)
{
    const int i = k - 1;
    // Only the first digit starts the stream. The later ones wait in the running output for their
    // onset, so the display follows what is heard and not the timer.
    bool ok = (k > 1 || DigitStream->Start()) && DigitStream->WaitUntilHeard(DigitStream->OnsetFrame(i));
    if (closed_)
        return false;
    if (!ok) {
        // Not heard at all: the digit is read in its turn, at the reading
        // pace.
        FallBackToReading();
        // Timer3Timer raises k_ again on its next call, so stepping back brings the same digit up
        // once more, this time through PresentDigit: with k = 3, k_ drops to 2 and returns to 3.
        --k_;
        return false;
    }
    const char digit = series_.TargetNumber[static_cast<std::size_t>(i)];
    QString shown = display_;
    shown[2 * k - 2] = trialMode_ == 1 ? QChar('*') : QChar(digit);
    ShowDisplay(shown);
    ok = DigitStream->WaitUntilHeard(DigitStream->EndFrame(i));
    if (closed_)
        return false;
    if (!ok) {
        // Cut off in the middle: the digit is shown now, the rest of the
        // number follows at the reading pace.
        FallBackToReading();
        // In mode 1 this replaces the star by the digit, because its sound was not heard to the
        // end. k_ is not stepped back here, so the next step goes on with the following digit.
        shown = display_;
        shown[2 * k - 2] = QChar(digit);
        ShowDisplay(shown);
    }
    return ok;
}

void TTelDlg::FallBackToReading()
{
    // The output is given up first, so that nothing of the number is heard
    // after the message, however long the server takes to come back.
    const std::string reason = DigitStream->ErrorText();
    // The error text has been copied before this call, so the message does not depend on what Stop
    // leaves of it.
    DigitStream->Stop();
    streamed_ = false;
    trialMode_ = 2;
    XMsg("Eine akustische Darstellung ist nicht möglich, weil \n\r" + reason + "\n\r" +
             "Stattdessen werden die Nummern visuell nacheinander dargestellt",
         mtConfirmation, mbOK);
    // The time the message was up must not count towards the next step.
    pacer_.Restart();
}

// Only hands over to Timer3; its own interval is the pause after a digit.
void TTelDlg::Timer2Timer()
{
    if (timer2Busy_)
        return;
    timer2Busy_ = true;
    Timer2->stop();
    if (!closed_)
        StartStep(Timer3);
    timer2Busy_ = false;
}

// ---- entry ----

void TTelDlg::SpeedButtonClick(int digit)
{
    // Key panels and number pad both end here, so state and range are checked at this one place.
    // Keys pressed during the presentation are dropped.
    if (!series_.EntryIsOpen() || digit < 0 || digit > 9)
        return;
    // The place is worked out before EnterDigit changes the entry. With two digits entered, slot
    // is 3 and the new digit goes to index 4.
    const int slot = series_.EnteredCount + 1;
    const bool complete = series_.EnterDigit(digit);
    QString shown = display_;
    shown[2 * slot - 2] = QChar('0' + digit);
    ShowDisplay(shown);
    FlashKey(digit);
    if (complete)
        EvaluateEntry();
}

void TTelDlg::FlashKey(int digit)
{
    TPanel* key = Keys[static_cast<std::size_t>(digit)];
    key->SetColor(kFlashColor);
    // repaint draws at once. A mere update would wait for the event loop, which is not reached
    // before the key goes dark again.
    key->repaint();
    // The handler blocks while the key is lit; keys and clicks meanwhile wait
    // in the queue and are handled afterwards, in their order.
    pacer_.Clock().Block(kFlashMs);
    key->SetColor(kKeyColor);
    key->repaint();
}

void TTelDlg::SpeedButton10Click()
{
    // Hanging up clears the digits dialled so far, and the same number can be dialled afresh. Busy
    // is needed besides isEnabled, because the pad is still enabled while the feedback sounds
    // play.
    if (!SpeedButton10->isEnabled() || series_.Busy)
        return;
    series_.ClearEntry();
    ShowDisplay(Dashes(series_.NumberLength));
}

bool TTelDlg::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        TStepHold hold = HoldTimers();
        if (XMsg("Möchten Sie die Telefonvermittlung wirklich abbrechen?", mtConfirmation, mbYesNo) == mrYes) {
            close();
            // FormCloseQuery can still refuse the closing. Only when the window has really gone is
            // the hold released; otherwise it ends in the normal way and the presentation goes on.
            if (!isVisible())
                hold.Release();
        }
        return true;
    }
    // Only the number pad dials; the digits of the main keyboard do not.
    if ((event->modifiers() & Qt::KeypadModifier) && event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9) {
        // Qt numbers the digit keys consecutively, so the difference is the digit itself:
        // Qt::Key_7 - Qt::Key_0 is 7.
        SpeedButtonClick(event->key() - Qt::Key_0);
        return true;
    }
    return false;
}

// ---- evaluation ----

void TTelDlg::EvaluateEntry()
{
    // Busy keeps a new trial and the hang-up key out while the sounds are waited for. It has to be
    // cleared before NewTrialTimer fires, because TrialStart returns at once while it is set.
    series_.Busy = true;
    if (!TestRun)
        PlayFeedback("Wahlton.WAV");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool correct = series_.Evaluate();
    ++trialsDone_;
    if (correct) {
        Pnl->SetFontColor(kLime);
        ShowDisplay("Verbunden!");
        // The file names count from 1 and r counts from 0: r = 0 asks for J1.WAV. The wrong
        // answers below work the same way with N.
        const int r = series_.NextRightSound();
        if (!TestRun && !PlayFeedback("J" + std::to_string(r + 1) + ".WAV"))
            HoldFeedbackText();
    } else {
        Pnl->SetFontColor(kYellow);
        ShowDisplay("Falsch verbunden");
        const int r = series_.NextWrongSound();
        if (!TestRun && !PlayFeedback("N" + std::to_string(r + 1) + ".WAV"))
            HoldFeedbackText();
    }
    MediaPlayer->Close();
    SetKeyPadEnabled(false);
    yPanel->SetCaption(QString("nTrials: %1, nCorrect: %2").arg(series_.BlockTrials).arg(series_.BlockCorrect));
    series_.Busy = false;
    // The yellow of a wrong answer must not carry over to the next number.
    Pnl->SetFontColor(kLime);
    QApplication::restoreOverrideCursor();
    ShowDisplay(QString());
    // The window may have been closed during the feedback, and a closed window must not start
    // another trial.
    if (closed_)
        return;
    // With the series finished, FormCloseQuery agrees without a question and sets the result to 1.
    if (series_.Finished)
        close();
    else
        NewTrialTimer->start();
}

// The signal goes out before the player is touched, so a listener learns of each request even when
// the device fails. A false result makes EvaluateEntry hold the verdict by the clock instead; for
// the dial tone the result is ignored.
bool TTelDlg::PlayFeedback(const std::string& name)
{
    // Dial tone and feedback are decoration: a failing device is ignored.
    // Keys and clicks wait until the sound is over.
    emit FeedbackAsked(QString::fromStdString(name));
    MediaPlayer->Close();
    MediaPlayer->SetFileName(WavDir + name);
    return MediaPlayer->Open() && MediaPlayer->PlayAndWait(false);
}

void TTelDlg::HoldFeedbackText()
{
    // Without its sound, "Verbunden!" or "Falsch verbunden" stays as long
    // as the sound would have taken, so that it can be read; keys and clicks
    // wait as they would during the sound.
    pacer_.Clock().Wait(kSilentFeedbackMs);
}

// ---- display and key pad ----

void TTelDlg::ShowDisplay(const QString& text)
{
    // display_ keeps the text that the digit handlers copy and change place by place. The repaint
    // is immediate because callers may block or wait for a sound right afterwards.
    display_ = text;
    Pnl->SetCaption(text);
    Pnl->repaint();
}

void TTelDlg::SetKeyPadEnabled(bool enabled)
{
    for (TPanel* key : Keys)
        key->setEnabled(enabled);
    SpeedButton10->setEnabled(enabled);
}

// ---- closing, help, hint ----

bool TTelDlg::FormCloseQuery()
{
    if (series_.Finished) {
        closeResult_ = 1;
        return true;
    }
    TStepHold hold = HoldTimers();
    if (XMsg("Möchten Sie wirklich abbrechen?", mtConfirmation, mbYesNo) == mrYes) {
        closeResult_ = 2;
        // Releasing the hold keeps timers and sound from starting up again between this answer and
        // FormClose. After a "no" the hold ends on return and the presentation goes on.
        hold.Release();
        return true;
    }
    return false;
}

void TTelDlg::FormClose()
{
    // Set before the player and the stream are stopped: that can end the wait of a handler still
    // in progress, which then checks this flag to know that it must not go on.
    closed_ = true;
    MediaPlayer->Close();
    DigitStream->Stop();
    StopTimers();
    done(closeResult_);
}

void TTelDlg::FormClick()
{
    // TrialStart hides the start button, so the hint appears only until the first trial has begun.
    if (StartPanel->isVisible())
        XMsg("Um die Aufgabe zu beginnen,  bewegen Sie die Maus bitte auf die Schaltfläche  \"Auskunft starten\" und "
             "drücken die linke Taste  der Maus!",
             mtWarning, mbOK);
}

void TTelDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        FormClick();
    TForm::mousePressEvent(event);
}
