/*
 * Runs a series of memory trials: items are presented one by one, clicked back on the keys and
 * judged. TrialStart sets PauseTimer going; its tick presents an item, Timer ends the showing and
 * starts PauseTimer again, and the tick after the last item opens the answer. The click that
 * completes the answer leads to EvaluateAnswer, and EndTimer then goes on to the next trial, the
 * start button or the end. k_ is the position presented, while streamed_ and trialMode_ decide
 * where sounds come from. The window can be closed during a message or a wait, so closed_ is
 * checked again afterwards.
 */
#include "span/ui/TBMPPresentDlg.h"

#include "span/ui/SpanStrip.h"

#include "core/Globals.h"
#include "core/Messages.h"
#include "platform/MediaPlayer.h"
#include "platform/SoundStream.h"
#include "users/Session.h"
#include "widgets/Align.h"
#include "widgets/DesignColors.h"
#include "widgets/DesignFonts.h"
#include "widgets/DesignSize.h"
#include "widgets/HelpTopic.h"
#include "widgets/MediaPictures.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/TPicture.h"
#include "widgets/TimerPrecision.h"
#include "widgets/tViewMemo.h"

#include <QFrame>
#include <QLabel>

#include <algorithm>
#include <exception>

namespace {

struct ItemFiles {
    const char* picture;
    const char* sound;
};
// The index is the item number shared by the series, the keys and itemPictures_. Names carry no
// extension, and the two may differ: item 0 shows Auto and sounds Honk.
constexpr ItemFiles kItems[tMemoSeries::kItemCount] = {
    {"Auto", "Honk"},   {"Huhn", "Hahn"},        {"Harfe", "Harfe"},       {"Hund", "Hund"},   {"Kuh", "Kuh"},
    {"Orgel", "Orgel"}, {"Trommel", "Drumrol3"}, {"Trompete", "Trompete"}, {"Geige", "Geige"}, {"Vogel", "Vogel"},
};

constexpr int kRowHeight = 160;
constexpr int kSlot = 70;
constexpr int kSlotStep = 76;
constexpr int kSlotLeft = 25;
constexpr int kKeyLeft = 560;
constexpr int kKeyStep = 75;
constexpr int kFirstKeyRow = 215;
constexpr int kStartGap = 10;
// An item takes kPauseMs + kShowMs = 4100 ms, so items begin 1000, 5100 and 9200 ms after the
// start of a trial. kEndMs is how long a judged answer stays before EndTimerTimer goes on.
constexpr int kPauseMs = 1000, kShowMs = 3100, kEndMs = 2500;
constexpr int kTestPauseMs = 100, kTestShowMs = 100, kTestEndMs = 250;
// Empty loop rounds that keep a clicked key black long enough to be seen.
constexpr int kFlashRounds = 2000000;

const QColor kRightColor(82, 191, 160);
const QColor kWrongColor(128, 0, 128);
const char* const kStartCaption = "Abfrage (hier!) &starten";

std::string PictureFile(int item)
{
    return std::string(kItems[item].picture) + ".BMP";
}

// Two rows of ten slots: i = 13 gives column 3 of the second row, at x = 25 + 3 * 76 = 253 and y =
// 5 + 80 = 85. Its lower edge, 155, still fits into kRowHeight.
void PlaceRow(QWidget* parent, std::array<TPicture*, 20>& row, const char* prefix)
{
    for (int i = 0; i < 20; ++i) {
        row[i] = new TPicture(parent, kSlotLeft + (i % 10) * kSlotStep, 5 + (i / 10) * (kSlot + 10), kSlot, kSlot);
        row[i]->setObjectName(QString("%1%2").arg(prefix).arg(i + 1));
    }
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QColor& color, int x, int y)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(DesignFont("Comic Sans MS", 23, true));
    l->setStyleSheet(QString("color: %1;").arg(color.name()));
    l->setGeometry(x, y, 480, 36);
    return l;
}

} // namespace

const char* TBMPPresentDlg::PictureName(int item)
{
    return item >= 0 && item < tMemoSeries::kItemCount ? kItems[item].picture : "";
}

const char* TBMPPresentDlg::SoundName(int item)
{
    return item >= 0 && item < tMemoSeries::kItemCount ? kItems[item].sound : "";
}

TBMPPresentDlg::TBMPPresentDlg(QWidget* parent, TStepClock& clock)
    : TSpanExerciseForm("BMPPresentDlg", parent), pacer_(clock)
{
    new TTimerPrecision(this);
    setObjectName("BMPPresentDlg");
    setWindowTitle("Memo-Protokoll");
    SetColor(design::WindowColor);

    Pnl = new TPanel(this, 0, 0, design::Width, kRowHeight, design::WindowColor);
    SetAlign(Pnl, TAlign::Top);
    Pnl->setObjectName("Pnl");
    PlaceRow(Pnl, AnswerImages, "Image");

    ImagePanel = new TPanel(this, 80, 180, 258, 259, design::WindowColor);
    ImagePanel->setObjectName("ImagePanel");
    // Sunken: 4 pixels of frame around the 250 x 251 picture.
    ImagePanel->SetFrame(TPanel::Bevel::Lowered, TPanel::Bevel::None, 2, 0, true);
    Image = new TPicture(ImagePanel, 4, 4, 250, 251);
    SetAlign(Image, TAlign::Client);
    Image->setObjectName("Image");
    pn_Trial = new TPanel(this, 80, 445, 258, 36, design::WindowColor);
    pn_Trial->setObjectName("pn_Trial");
    pn_Trial->setFont(DesignFont("Comic Sans MS", 19, true));
    pn_Trial->SetFontColor(Qt::white);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Raised);
    Bevel1->setGeometry(kKeyLeft - 10, kFirstKeyRow - 10, 3 * kKeyStep + 15, 4 * kKeyStep + 15);
    for (int i = 0; i < tMemoSeries::kItemCount; ++i) {
        // Nine keys fill a 3 x 3 block; the tenth stands under the middle column, where i % 3
        // would put it at the left.
        int col = i == 9 ? 1 : i % 3;
        int row = i == 9 ? 3 : i / 3;
        Tast[i] = new TPicture(this, kKeyLeft + col * kKeyStep, kFirstKeyRow + row * kKeyStep, kSlot, kSlot);
        Tast[i]->setObjectName(QString("Tast%1").arg(i + 1));
        Tast[i]->SetHandCursor(true);
        connect(Tast[i], &TPicture::clicked, this, [this, i] { TastClick(i); });
    }

    NewStartPanel = new TPanel(this, kKeyLeft - 10, 165, 241, 42, design::WindowColor);
    NewStartPanel->setObjectName("NewStartPanel");
    NewStartPanel->setFont(DesignFont("Comic Sans MS", 21, true));
    NewStartPanel->SetFontColor(QColor(192, 192, 192));
    NewStartPanel->SetCaption(">> Neu eingeben >>");
    NewStartPanel->setCursor(Qt::PointingHandCursor);
    connect(NewStartPanel, &TPanel::clicked, this, &TBMPPresentDlg::NewStartPanelClick);

    InstruktMemo = new tViewMemo(this);
    InstruktMemo->setObjectName("InstruktMemo");
    InstruktMemo->setGeometry(20, 200, 500, 200);
    InstruktMemo->setFont(DesignFont("Comic Sans MS", 28, true));
    InstruktMemo->SetColors(ColorFromNumber(design::WindowColor), QColor(192, 192, 192));
    InstruktMemo->SetLineAlignment(Qt::AlignHCenter);
    for (const char* line :
         {"Jetzt sind Sie an der Reihe.", "Bitte klicken Sie die ", "Bilder in der richtigen", "Reihenfolge an. "})
        InstruktMemo->AddLine(QString::fromUtf8(line));

    CorrectPanel = new TPanel(this, 0, 205, design::Width, kRowHeight, 0);
    CorrectPanel->setObjectName("CorrectPanel");
    CorrectPanel->SetColor(kRightColor);
    PlaceRow(CorrectPanel, CorrectImages, "CImage");

    KorrektLbl = MakeLabel(this, "KorrektLbl", "Toll! Das war korrekt!", Qt::white, 20, 170);
    WrongLbl = MakeLabel(this, "WrongLbl", "Leider nicht getroffen!", Qt::red, 20, 380);
    AnnoteLlb = MakeLabel(this, "AnnoteLlb", "Richtig wäre gewesen:", Qt::white, 20, 166);

    MakeStrip(kStartCaption);
    // The key pad reaches down to the strip's height: the start button takes
    // the room to its left, as wide as that allows, and leaves every key
    // whole.
    const int startRoom = Bevel1->x() - 2 * kStartGap;
    // With the frame at x = 550 the room is 530 wide, from 10 to 540. A narrower button is centred
    // in it: a width of 400 would start at 10 + 65 = 75.
    const int startWidth = std::min(StartPanel->width(), startRoom);
    StartPanel->setGeometry(kStartGap + (startRoom - startWidth) / 2, StartPanel->y(), startWidth,
                            StartPanel->height());
    connect(StartPanel, &QPushButton::clicked, this, &TBMPPresentDlg::StartPanelClick);

    MediaPlayer = new TMediaPlayer(this);
    ItemStream = new TSoundStream(this);
    connect(ItemStream, &TSoundStream::Failed, this, &TBMPPresentDlg::ItemStreamFailed);

    auto makeTimer = [this, &clock](void (TBMPPresentDlg::*handler)()) {
        TStepTimer* t = clock.MakeTimer(this);
        connect(t, &TStepTimer::timeout, this, handler);
        return t;
    };
    PauseTimer = makeTimer(&TBMPPresentDlg::PauseTimerTimer);
    Timer = makeTimer(&TBMPPresentDlg::TimerTimer);
    EndTimer = makeTimer(&TBMPPresentDlg::EndTimerTimer);
}

void TBMPPresentDlg::FormShow()
{
    StopTimers();
    closed_ = false;
    pauseBusy_ = timerBusy_ = clickBusy_ = false;
    closeResult_ = 2;
    // A Mode outside 1..3 is taken as 1, which also keeps the index into MemoStartLen within the
    // modes. The start length is the one from SetStartLength, else the user's, else the minimum; a
    // negative value counts as not set.
    const int mode = Mode >= 1 && Mode <= 3 ? Mode : 1;
    int start = startLength_;
    if (start < 0)
        start = CurrentUser ? CurrentUser->MemoStartLen[mode] : tMemoSeries::kMinStartLength;
    ownStat_ = tBmpSndStat();
    series_.StartSeries(mode, TrialCount, start, LowerBound, UpperBound, stat_ ? stat_ : &ownStat_);

    PauseTimer->setInterval(TestRun ? kTestPauseMs : kPauseMs);
    Timer->setInterval(TestRun ? kTestShowMs : kShowMs);
    // EvaluateAnswer starts EndTimer without a time, so it runs with the interval set here; the
    // other two timers are given their time at each start.
    EndTimer->setInterval(TestRun ? kTestEndMs : kEndMs);
    StartPanel->setText(kStartCaption);
    StartPanel->show();
    StartPanel->raise();
    for (QWidget* w : std::initializer_list<QWidget*>{Pnl, CorrectPanel, ImagePanel, KorrektLbl, WrongLbl, AnnoteLlb,
                                                      NewStartPanel, InstruktMemo, pn_Trial})
        w->hide();
    ShowKeyPad(true);
    StatusPanel->SetCaption(QString());
    // The cache is emptied before the keys are drawn: drawing all ten reads the pictures anew, and
    // the presentation then finds them in memory.
    itemPictures_.fill(QPixmap());
    for (int i = 0; i < tMemoSeries::kItemCount; ++i)
        ShowItemPicture(Tast[i], i);
    ResetAnswerRow();
    ClearCorrectRow();
    Image->Clear();
}

void TBMPPresentDlg::FormHide()
{
    StopTimers();
}

void TBMPPresentDlg::ShowItemPicture(TPicture* slot, int item)
{
    if (item < 0 || item >= tMemoSeries::kItemCount) {
        slot->Clear();
        return;
    }
    QPixmap& picture = itemPictures_[static_cast<std::size_t>(item)];
    if (picture.isNull())
        picture = LoadMediaPicture(BmpDir, PictureFile(item));
    slot->SetPicture(picture);
}

void TBMPPresentDlg::ResetAnswerRow()
{
    for (int i = 0; i < 20; ++i) {
        // One dot for each item expected: with CurrentLength 5, slots 1 to 5 get a dot and the
        // other 15 are emptied.
        if (i < series_.CurrentLength)
            AnswerImages[i]->LoadFromFile(BmpDir, "punkt.bmp");
        else
            AnswerImages[i]->Clear();
    }
}

void TBMPPresentDlg::ClearCorrectRow()
{
    for (TPicture* p : CorrectImages)
        p->Clear();
}

// ---- timers held around questions and help ----

TStepHold TBMPPresentDlg::HoldTimers()
{
    return HoldWithStream({PauseTimer, Timer, EndTimer}, ItemStream);
}

void TBMPPresentDlg::StopTimers()
{
    PauseTimer->stop();
    Timer->stop();
    EndTimer->stop();
}

// ---- trial start and presentation ----

void TBMPPresentDlg::StartPanelClick()
{
    TrialStart();
}

void TBMPPresentDlg::TrialStart()
{
    if (closed_)
        return;
    if (!series_.StartTrial()) {
        // The "Beenden" click after a wrong last answer.
        close();
        return;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{KorrektLbl, WrongLbl, AnnoteLlb, Pnl, NewStartPanel, InstruktMemo,
                                                      StartPanel, CorrectPanel})
        w->hide();
    ShowKeyPad(true);
    ResetAnswerRow();
    ClearCorrectRow();
    ImagePanel->show();
    StatusPanel->SetCaption(QString("Aufgabe %1 von %2").arg(series_.TrialNo).arg(series_.TrialCount));
    Image->Clear();
    MediaPlayer->Close();
    k_ = 0;
    // A copy, so that a fall back to pictures holds for this trial only; the next one tries the
    // sounds again.
    trialMode_ = series_.Mode;
    // Test runs and mode 2 use no stream. In a test run the sounds come one by one from
    // PlayItemSound; outside it, a stream that does not start means pictures.
    streamed_ = trialMode_ != 2 && !TestRun && StartItemStream();
    if (trialMode_ != 2 && !TestRun && !streamed_) {
        FallBackToPictures();
        if (closed_)
            return;
    }
    // In a streamed trial this tick only comes near the first onset, and PresentItem waits for the
    // frame itself.
    PauseTimer->start(TestRun ? kTestPauseMs : kPauseMs);
}

void TBMPPresentDlg::FallBackToPictures()
{
    // The output is given up before the user is told, so that nothing of
    // the sequence is heard later, however long the server takes to come
    // back; the items are then shown as pictures.
    const std::string reason = ItemStream->ErrorText();
    ItemStream->Stop();
    // Both are set before the message opens, so that an ItemStreamFailed arriving meanwhile
    // returns at its first test instead of telling the user twice.
    streamed_ = false;
    trialMode_ = 2;
    TStepHold hold = HoldTimers();
    XMsg("Eine akustische Darstellung ist nicht möglich, weil \n\r" + reason + "\n\r" +
             "Stattdessen werden die Bilder nacheinander dargestellt",
         mtConfirmation, mbOK);
}

void TBMPPresentDlg::ItemStreamFailed()
{
    if (!streamed_ || closed_ || !series_.Presenting)
        return;
    FallBackToPictures();
    // The item whose sound was cut off is shown for the rest of its turn.
    if (!closed_ && Timer->isActive() && k_ >= 1 && k_ <= static_cast<int>(series_.Sequence.size()))
        ShowItemPicture(Image, series_.Sequence[static_cast<std::size_t>(k_ - 1)]);
}

bool TBMPPresentDlg::StartItemStream()
{
    std::vector<std::string> files;
    for (int item : series_.Sequence) {
        if (item < 0 || item >= tMemoSeries::kItemCount)
            return false;
        files.push_back(WavDir + kItems[item].sound + ".WAV");
    }
    // Each sound starts a pause after the previous item's showing began
    // and is cut where its showing ends, as closing the device would.
    return ItemStream->LoadTimed(files, kPauseMs, kPauseMs + kShowMs, kShowMs, kShowMs + kPauseMs) &&
           ItemStream->Start();
}

void TBMPPresentDlg::StartAtFrame(TStepTimer* timer, qint64 frame)
{
    // The wait is worked out from the moment the frame is heard and not from now, so a handler
    // that runs late shortens the next wait instead of shifting the steps after it.
    pacer_.StartAt(timer, ItemStream->HeardAt(frame));
}

void TBMPPresentDlg::PauseTimerTimer()
{
    // PauseTimer keeps ticking until it is stopped, and PresentItem can wait or show a message
    // before that. A tick let in meanwhile must not raise k_, or an item would be skipped. With
    // CurrentLength 3, ticks 1 to 3 present items and the fourth ends the presentation.
    if (pauseBusy_)
        return;
    pauseBusy_ = true;
    ++k_;
    if (k_ > series_.CurrentLength)
        EndPresentation();
    else
        PresentItem(k_);
    pauseBusy_ = false;
}

void TBMPPresentDlg::PresentItem(int k)
{
    const int item = series_.PresentItem(k);
    if (item < 0)
        return;
    // k counts from 1, the stream's onsets from 0. The picture waits until its sound is heard; if
    // that fails, this very item is shown as a picture.
    if (streamed_ && !ItemStream->WaitUntilHeard(ItemStream->OnsetFrame(k - 1)) && !closed_)
        FallBackToPictures();
    if (closed_)
        return;
    pn_Trial->SetCaption(QString::number(k));
    pn_Trial->show();
    // Mode 1 is heard only, mode 2 seen only, mode 3 both. PlayItemSound is reached here only in
    // test runs, since other trials have a stream or were turned to mode 2.
    if (trialMode_ != 1)
        ShowItemPicture(Image, item);
    if (trialMode_ != 2 && !streamed_)
        PlayItemSound(item);
    // The hidden correct row is filled along with the presentation, so EvaluateAnswer only has to
    // show its panel. k must stay within the row's 20 slots.
    ShowItemPicture(CorrectImages[static_cast<std::size_t>(k - 1)], item);
    PauseTimer->stop();
    if (streamed_)
        StartAtFrame(Timer, ItemStream->OnsetFrame(k - 1) + qint64(ItemStream->SampleRate()) * kShowMs / 1000);
    else
        Timer->start(TestRun ? kTestShowMs : kShowMs);
}

void TBMPPresentDlg::EndPresentation()
{
    if (TestRun)
        ShowMessage("Lösung: " + series_.TargetSequence);
    pn_Trial->hide();
    ImagePanel->hide();
    Image->Clear();
    MediaPlayer->Close();
    ItemStream->Stop();
    streamed_ = false;
    PauseTimer->stop();
    Timer->stop();
    if (closed_)
        return;
    series_.EndPresentation();
    Pnl->SetColor(ColorFromNumber(design::WindowColor));
    Pnl->show();
    NewStartPanel->show();
    InstruktMemo->show();
}

void TBMPPresentDlg::TimerTimer()
{
    if (timerBusy_)
        return;
    timerBusy_ = true;
    Timer->stop();
    Image->Clear();
    MediaPlayer->Close();
    if (closed_) {
        timerBusy_ = false;
        return;
    }
    if (streamed_) {
        // The next item comes when its sound is heard, the end of the
        // presentation a pause after the last item's showing.
        const qint64 step = qint64(ItemStream->SampleRate()) * (kShowMs + kPauseMs) / 1000;
        // k_ is the position just shown and, counted from 0, the index of the next item. With 3
        // items, the second is followed by OnsetFrame(2); after the third the end is set 4100 ms
        // past its onset, as if a fourth came.
        const qint64 last = ItemStream->OnsetFrame(k_ - 1);
        StartAtFrame(PauseTimer, k_ < ItemStream->Count() ? ItemStream->OnsetFrame(k_) : last + step);
    } else {
        PauseTimer->start(TestRun ? kTestPauseMs : kPauseMs);
    }
    timerBusy_ = false;
}

void TBMPPresentDlg::PlayItemSound(int item)
{
    // A sound that cannot be played only leaves the item silent.
    MediaPlayer->Close();
    // The file stays open after Play. The next sound closes it, as do TimerTimer, EndPresentation,
    // TrialStart and FormClose, so that it does not run into the next step.
    MediaPlayer->SetFileName(WavDir + kItems[item].sound + ".WAV");
    if (MediaPlayer->Open())
        MediaPlayer->Play();
}

// ---- answer ----

void TBMPPresentDlg::TastClick(int item)
{
    if (clickBusy_ || !series_.AcceptsItems() || item < 0 || item >= tMemoSeries::kItemCount)
        return;
    clickBusy_ = true;
    // A failed click must still clear clickBusy_, or the keys would stay dead, and Qt does not
    // support exceptions that leave a slot.
    try {
        HandleTastClick(item);
    } catch (const std::exception& e) {
        ShowMessage(std::string("Systemfehler: ") + e.what());
    }
    clickBusy_ = false;
}

void TBMPPresentDlg::HandleTastClick(int item)
{
    // The answer is changed last, so a click that fails on the way does not
    // count and can be repeated.
    const int slot = series_.NextSlot;
    ShowItemPicture(AnswerImages[static_cast<std::size_t>(std::clamp(slot, 1, 20) - 1)], item);
    // No sound for the keys when this trial's sounds could not be played.
    if (trialMode_ != 2)
        PlayItemSound(item);
    FlashKey(item);
    if (series_.EnterItem(item))
        EvaluateAnswer();
}

void TBMPPresentDlg::FlashKey(int item)
{
    TPicture* key = Tast[static_cast<std::size_t>(item)];
    key->Clear();
    QPalette p = key->palette();
    p.setColor(QPalette::Window, Qt::black);
    key->setPalette(p);
    key->setAutoFillBackground(true);
    // repaint draws at once. An update would be carried out only after the loop, when the picture
    // is back, and the black would not be seen. rounds is volatile so that the loop is not
    // optimised away.
    repaint();
    volatile int rounds = 0;
    while (rounds < kFlashRounds)
        rounds = rounds + 1;
    key->setAutoFillBackground(false);
    ShowItemPicture(key, item);
    repaint();
}

void TBMPPresentDlg::NewStartPanelClick()
{
    series_.ClearEntry();
    ResetAnswerRow();
    // The correct-sequence row keeps the presented items: after a wrong
    // answer it is what the user is shown.
}

void TBMPPresentDlg::EvaluateAnswer()
{
    InstruktMemo->hide();
    const bool correct = series_.Evaluate();
    if (correct) {
        KorrektLbl->show();
        Pnl->SetColor(kRightColor);
    } else {
        WrongLbl->show();
        ShowKeyPad(false);
        CorrectPanel->show();
        AnnoteLlb->show();
        Pnl->SetColor(kWrongColor);
    }
    EndTimer->start();
}

void TBMPPresentDlg::ShowKeyPad(bool shown)
{
    Bevel1->setVisible(shown);
    for (TPicture* key : Tast)
        key->setVisible(shown);
}

void TBMPPresentDlg::EndTimerTimer()
{
    EndTimer->stop();
    if (closed_)
        return;
    // A right answer goes on by itself, to the next trial or to closing; a wrong one leaves the
    // correct row up until the start button is clicked. On the last trial that click reaches
    // TrialStart, where StartTrial refuses and the window closes.
    const bool last = series_.TrialNo >= series_.TrialCount;
    if (!last) {
        if (series_.LastResult) {
            TrialStart();
        } else {
            AnnoteLlb->hide();
            NewStartPanel->hide();
            StartPanel->show();
            StartPanel->raise();
        }
        return;
    }
    PauseTimer->stop();
    Timer->stop();
    // Set before close, since FormCloseQuery gives result 1 and asks nothing only when the series
    // is finished.
    series_.Finished = true;
    if (series_.LastResult) {
        StartPanel->hide();
        close();
    } else {
        AnnoteLlb->hide();
        NewStartPanel->hide();
        StartPanel->setText("Beenden");
        StartPanel->show();
        StartPanel->raise();
    }
}

// ---- closing and help ----

bool TBMPPresentDlg::FormCloseQuery()
{
    TStepHold hold = HoldTimers();
    if (series_.Finished) {
        closeResult_ = 1;
        hold.Release();
        return true;
    }
    if (XMsg("Möchten Sie wirklich abbrechen?", mtConfirmation, mbYesNo) == mrYes) {
        closeResult_ = 2;
        hold.Release();
        return true;
    }
    return false;
}

void TBMPPresentDlg::FormClose()
{
    // closed_ comes first: handlers resumed after a wait or a message look at it and start nothing
    // more. done comes last, with the result chosen in FormCloseQuery.
    closed_ = true;
    StopTimers();
    MediaPlayer->Close();
    ItemStream->Stop();
    done(closeResult_);
}
