#include "keeptrack/ui/TWortDlg.h"

#include "widgets/Align.h"
#include "widgets/DesignColors.h"
#include "widgets/DesignFonts.h"
#include "widgets/DesignSize.h"
#include "widgets/HelpTopic.h"
#include "widgets/QtStrings.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/TPicture.h"
#include "widgets/TimerPrecision.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "keeptrack/CategorySets.h"
#include "keeptrack/ui/KatTimerHold.h"
#include "keeptrack/ui/TAbfragDlg.h"

#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

namespace {
constexpr int kWordPanelHeight = 132;
constexpr int kStatusHeight = 40;
constexpr int kButtonWidth = 200;
constexpr int kButtonHeight = 30;
constexpr int kEdge = 50;
constexpr int kStartWidth = 600;
constexpr int kStartHeight = 120;
constexpr int kTestRunInterval = 1;
} // namespace

TWortDlg::TWortDlg(TAbfragDlg* query, QWidget* parent) : TForm(parent), query_(query)
{
    new TTimerPrecision(this);
    setObjectName("WortDlg");
    setWindowTitle("Nachrichtenzentale");
    setFont(DesignFont("MS Sans Serif", 11, true));
    BackImage = new TPicture(this, 0, kWordPanelHeight, design::Width, design::Height - kWordPanelHeight - kStatusHeight);
    Panel = new TPanel(this, 0, 0, design::Width, kWordPanelHeight, design::StatusColor);
    SetAlign(Panel, TAlign::Top);
    Panel->setFont(DesignFont("Arial", 64, true));
    Panel->SetFontColor(Qt::white);
    Panel->SetFrame(TPanel::Bevel::Raised, TPanel::Bevel::Lowered, 7, 10, true);
    StatusPanel =
        new TPanel(this, 0, design::Height - kStatusHeight, design::Width, kStatusHeight, design::StatusColor);
    SetAlign(StatusPanel, TAlign::Bottom);
    SetAlign(BackImage, TAlign::Client);
    StatusPanel->setFont(DesignFont("Arial", 19));
    StatusPanel->SetFontColor(Qt::white);
    HelpBtn = new TButton(StatusPanel, "&Hilfe", kEdge, 5, kButtonWidth, kButtonHeight);
    EndBtn = new TButton(StatusPanel, "&Abbruch", 0, 5, kButtonWidth, kButtonHeight);
    SetCancelButton(EndBtn);
    StartPanel =
        new TButton(this, "Abfrage (hier!) &starten", (design::Width - kStartWidth) / 2, 0, kStartWidth, kStartHeight);
    StartPanel->setFont(DesignFont("Arial", 32, true));
    Timer = new QTimer(this);
    PauseTimer = new QTimer(this);
    for (QTimer* t : {Timer, PauseTimer})
        t->setTimerType(Qt::PreciseTimer);
    connect(Timer, &QTimer::timeout, this, &TWortDlg::TimerTimer);
    connect(PauseTimer, &QTimer::timeout, this, &TWortDlg::PauseTimerTimer);
    connect(StartPanel, &QPushButton::clicked, this, &TWortDlg::StartPanelClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TWortDlg::HelpBtnClick);
    connect(EndBtn, &QPushButton::clicked, this, &TWortDlg::EndBtnClick);
}

QString TWortDlg::statusText(int exerciseNo) const
{
    return QString("Aufgabe %1 von %2").arg(exerciseNo).arg(series_.ExerciseCount);
}

void TWortDlg::FormShow()
{
    HelpBtn->move(kEdge, HelpBtn->y());
    EndBtn->move(StatusPanel->width() - EndBtn->width() - kEdge, EndBtn->y());
    const int screenHeight = screen() ? screen()->geometry().height() : design::Height;
    StartPanel->move(StartPanel->x(), StatusPanel->y() - StartPanel->height() - screenHeight / 60);
    StatusPanel->SetCaption(QString());
    Panel->SetCaption(QString());
    Timer->stop();
    PauseTimer->stop();

    BackImage->hide();
    BackImage->LoadFromFile(BmpDir, "beach.bmp");
    BackImage->show();
    BackImage->lower();

    series_ = tKatSeries{};
    series_.Set = CurrentWordSet();
    series_.ExerciseCount = static_cast<std::uint16_t>(exerciseCount_ > 0 ? exerciseCount_ : 0);
    if (!series_.Set || series_.ExerciseCount == 0) {
        // Without a set there is nothing to present: say so and leave.
        StartPanel->hide();
        QTimer::singleShot(0, this, [this] {
            CheckCurrentSet(tSetKind::Word);
            SetModalResult(mrCancel);
        });
        return;
    }
    BuildPlan(series_, series_.ExerciseCount);
    series_.ExerciseNo = 1;
    series_.Finished = false;
    series_.RetryCount = 0;
    PrepareExercise(series_);
    StartPanel->show();
    StartPanel->raise();
    series_.ShownCount = 0;

    Panel->hide();
    Panel->SetCaption(QString());
    Panel->show();

    Timer->setInterval(TestRun ? kTestRunInterval : std::max<int>(1, DisplayTime));
    PauseTimer->setInterval(TestRun ? kTestRunInterval : kPauseTime);
}

void TWortDlg::FormHide()
{
    Timer->stop();
    PauseTimer->stop();
    series_.Release();
}

void TWortDlg::StartPanelClick()
{
    if (!StartPanel->isVisible())
        return;
    Panel->SetCaption(" ");
    StartPanel->hide();
    PauseTimer->start();
}

void TWortDlg::PauseTimerTimer()
{
    if (series_.Finished) {
        Timer->stop();
        PauseTimer->stop();
        return;
    }
    PauseTimer->stop();
    SetAnimNext();
}

void TWortDlg::SetAnimNext()
{
    if (series_.ShownCount >= series_.ItemCount) {
        runQuery();
        return;
    }
    tCell* cell = NextItem(series_);
    Panel->SetCaption(cell ? ToQ(cell->Text) : QString());
    StatusPanel->SetCaption(statusText(series_.ExerciseNo));
    Timer->start();
}

void TWortDlg::TimerTimer()
{
    if (series_.Finished) {
        Timer->stop();
        PauseTimer->stop();
        return;
    }
    Panel->SetCaption(QString());
    PauseTimer->start();
    Timer->stop();
}

void TWortDlg::runQuery()
{
    Timer->stop();
    PauseTimer->stop();
    if (query_) {
        query_->SetQuery(&series_, series_.Target, series_.Set ? CategoryOf(*series_.Set, series_.Target) : -1);
        query_->ShowModal();
    }
    if (series_.ExerciseNo >= series_.ExerciseCount) {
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
}

bool TWortDlg::FormCloseQuery()
{
    KatTimerHold hold({Timer, PauseTimer});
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

bool TWortDlg::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return false;
}

void TWortDlg::HelpBtnClick()
{
    KatTimerHold hold({Timer, PauseTimer});
    ShowHelpTopic("WortDlg");
}

void TWortDlg::EndBtnClick()
{
    close();
}
