/*
 * Drives a series of exercises as a cycle between two timers. FormShow sets up the series and
 * waits at StartPanel; a click starts PauseTimer, whose timeout presents the next item, and
 * Timer's timeout blanks that item and starts PauseTimer again. Once ShownCount reaches ItemCount,
 * the pause leads to runQuery instead, which asks and then closes the window or prepares the next
 * exercise behind StartPanel. Subclasses supply scene, item and query and work on the same series_
 * and timers. They must have created Panel and called MakeStrip before the first show.
 */
#include "keeptrack/ui/TKatSeriesForm.h"

#include "core/Globals.h"
#include "core/Messages.h"
#include "keeptrack/tConfig.h"
#include "widgets/Align.h"
#include "widgets/DesignColors.h"
#include "widgets/DesignFonts.h"
#include "widgets/DesignSize.h"
#include "widgets/HelpTopic.h"
#include "widgets/StatusStrip.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/TimerHold.h"
#include "widgets/TimerPrecision.h"

#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

namespace {
constexpr int kButtonHeight = 30;
constexpr int kEdge = 50;
constexpr int kStartWidth = 600;
constexpr int kStartHeight = 120;
constexpr int kTestRunInterval = 1;
} // namespace

TKatSeriesForm::TKatSeriesForm(const Look& look, QWidget* parent) : TForm(parent), look_(look)
{
    new TTimerPrecision(this);
    setWindowTitle("Nachrichtenzentale");
    Timer = new QTimer(this);
    PauseTimer = new QTimer(this);
    // Qt's default coarse timers may be off by 5 percent, which would be 50 ms on the 1000 ms
    // pause.
    for (QTimer* t : {Timer, PauseTimer})
        t->setTimerType(Qt::PreciseTimer);
    connect(Timer, &QTimer::timeout, this, &TKatSeriesForm::TimerTimer);
    connect(PauseTimer, &QTimer::timeout, this, &TKatSeriesForm::PauseTimerTimer);
}

TButton* TKatSeriesForm::MakeStrip()
{
    StatusPanel = MakeStatusStrip(this);
    StatusPanel->setFont(DesignFont(look_.statusFont, 19));
    StatusPanel->SetFontColor(Qt::white);
    HelpBtn = new TButton(StatusPanel, "&Hilfe", kEdge, 5, look_.buttonWidth, kButtonHeight);
    cancelBtn_ = new TButton(StatusPanel, "&Abbruch", 0, 5, look_.buttonWidth, kButtonHeight);
    SetCancelButton(cancelBtn_);
    // The x value centres the button; y stays provisional until FormShow places it above the
    // strip.
    StartPanel = new TButton(this, look_.startCaption, (design::Width - kStartWidth) / 2, 0, kStartWidth, kStartHeight);
    StartPanel->setFont(DesignFont("Arial", 32, true));
    connect(StartPanel, &QPushButton::clicked, this, &TKatSeriesForm::StartPanelClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TKatSeriesForm::HelpBtnClick);
    return cancelBtn_;
}

QString TKatSeriesForm::statusText(int exerciseNo) const
{
    return QString::fromUtf8(look_.exerciseWord) + QString(" %1 von %2").arg(exerciseNo).arg(series_.ExerciseCount);
}

void TKatSeriesForm::ShowStatus()
{
    StatusPanel->SetCaption(statusText(series_.ExerciseNo));
}

int TKatSeriesForm::TargetColumn() const
{
    return series_.Set ? CategoryOf(*series_.Set, series_.Target) : -1;
}

void TKatSeriesForm::StopAllTimers()
{
    Timer->stop();
    PauseTimer->stop();
}

void TKatSeriesForm::FormShow()
{
    HelpBtn->move(kEdge, HelpBtn->y());
    cancelBtn_->move(StatusPanel->width() - cancelBtn_->width() - kEdge, cancelBtn_->y());
    // Without a screen the design height stands in. The gap above the strip is a sixtieth of the
    // height, 18 pixels at 1080.
    const int screenHeight = screen() ? screen()->geometry().height() : design::Height;
    StartPanel->move(StartPanel->x(), StatusPanel->y() - StartPanel->height() - screenHeight / 60);
    StatusPanel->SetCaption(QString());
    StopAllTimers();
    Timer->setInterval(TestRun ? kTestRunInterval : DisplayMs());
    PauseTimer->setInterval(TestRun ? kTestRunInterval : kPauseTime);
    ShowScene();
    if (!startSeries()) {
        // Without a set there is nothing to present: say so and leave.
        StartPanel->hide();
        // Runs once control is back in the event loop, after this show handler has returned; with
        // this as context it is dropped if the window is destroyed first.
        QTimer::singleShot(0, this, [this] {
            CheckCurrentSet(look_.kind);
            SetModalResult(mrCancel);
        });
        return;
    }
    ClearScene();
    StartPanel->show();
    StartPanel->raise();
}

bool TKatSeriesForm::startSeries()
{
    series_ = tKatSeries{};
    series_.Set = CurrentSet(look_.kind);
    // A negative count becomes 0 and is refused below; cast directly, -1 would turn into 65535
    // exercises.
    series_.ExerciseCount = static_cast<std::uint16_t>(exerciseCount_ > 0 ? exerciseCount_ : 0);
    if (!series_.Set || series_.ExerciseCount == 0)
        return false;
    BuildPlan(series_, series_.ExerciseCount);
    series_.ExerciseNo = 1;
    series_.Finished = false;
    series_.RetryCount = 0;
    PrepareExercise(series_);
    series_.ShownCount = 0;
    return true;
}

void TKatSeriesForm::FormHide()
{
    StopAllTimers();
    series_.Release();
}

void TKatSeriesForm::StartPanelClick()
{
    if (!StartPanel->isVisible())
        return;
    Panel->SetCaption(" ");
    BlankItem();
    StartPanel->hide();
    PauseTimer->start();
}

void TKatSeriesForm::PauseTimerTimer()
{
    if (series_.Finished) {
        Timer->stop();
        PauseTimer->stop();
        return;
    }
    // A QTimer repeats until stopped, so each timeout stops its own timer and only one of the two
    // drives the cycle at a time.
    PauseTimer->stop();
    SetAnimNext();
}

void TKatSeriesForm::SetAnimNext()
{
    // ShowNextItem has to advance ShownCount, or the query is never reached. The last item gets
    // its blank pause too, before the query.
    if (series_.ShownCount >= series_.ItemCount) {
        runQuery();
        return;
    }
    ShowNextItem();
}

void TKatSeriesForm::TimerTimer()
{
    if (series_.Finished) {
        Timer->stop();
        PauseTimer->stop();
        return;
    }
    Panel->SetCaption(QString());
    BlankItem();
    PauseTimer->start();
    Timer->stop();
}

void TKatSeriesForm::runQuery()
{
    // AskWith shows the query modally, and a modal event loop still delivers timeouts, which would
    // move the series on behind the question.
    Timer->stop();
    PauseTimer->stop();
    AskQuery();
    if (series_.ExerciseNo >= series_.ExerciseCount) {
        // Must be set before close(), because FormCloseQuery reads it to return mrOk instead of
        // asking whether to cancel.
        series_.Finished = true;
        Timer->stop();
        PauseTimer->stop();
        close();
        return;
    }
    StatusPanel->SetCaption(statusText(series_.ExerciseNo + 1));
    ++series_.ExerciseNo;
    series_.RetryCount = 0;
    PrepareExercise(series_);
    StartPanel->show();
    // The next exercise starts from the keyboard too, as the first did.
    StartPanel->setFocus();
}

bool TKatSeriesForm::FormCloseQuery()
{
    // The hold is a local object, so it spans the question; both paths that let the window close
    // release it before setting the result.
    TimerHold hold({Timer, PauseTimer});
    if (series_.Finished) {
        hold.Release();
        SetModalResult(mrOk);
        return true;
    }
    if (XMsg("Möchten Sie wirklich abbrechen?", mtConfirmation, mbYesNo) == mrYes) {
        hold.Release();
        SetModalResult(mrCancel);
        return true;
    }
    return false;
}

bool TKatSeriesForm::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return false;
}

void TKatSeriesForm::HelpBtnClick()
{
    TimerHold hold({Timer, PauseTimer});
    ShowHelpTopic(look_.helpTopic);
}
