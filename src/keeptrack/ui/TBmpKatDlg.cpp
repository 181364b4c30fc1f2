#include "keeptrack/ui/TBmpKatDlg.h"

#include "widgets/Align.h"
#include "widgets/DesignColors.h"
#include "widgets/DesignFonts.h"
#include "widgets/DesignSize.h"
#include "widgets/HelpTopic.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/TPicture.h"
#include "widgets/TimerPrecision.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "keeptrack/CategorySets.h"
#include "keeptrack/ui/KatTimerHold.h"
#include "keeptrack/ui/TBmpAbfragDlg.h"

#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

namespace {
constexpr int kPanelLeft = 292;
constexpr int kPanelTop = 24;
constexpr int kPanelSize = 208;
constexpr int kPanelBorder = 10;
constexpr int kFrameSize = 128;
constexpr int kFrameTop = 248;
constexpr int kStatusHeight = 40;
constexpr int kButtonWidth = 180;
constexpr int kButtonHeight = 30;
constexpr int kEdge = 50;
constexpr int kStartWidth = 600;
constexpr int kStartHeight = 120;
constexpr int kTestRunInterval = 1;
const char* const kFaxFrames[] = {"FAX.BMP", "FAX1.BMP", "FAX2.BMP"};
} // namespace

TBmpKatDlg::TBmpKatDlg(TBmpAbfragDlg* query, QWidget* parent) : TForm(parent), query_(query)
{
    new TTimerPrecision(this);
    setObjectName("BmpKatDlg");
    setWindowTitle("Nachrichtenzentale");
    Panel = new TPanel(this, kPanelLeft, kPanelTop, kPanelSize, kPanelSize, 0xFFFFFF);
    Panel->SetFrame(TPanel::Bevel::Raised, TPanel::Bevel::Lowered, 7, 10, true);
    Image =
        new TPicture(Panel, kPanelBorder, kPanelBorder, kPanelSize - 2 * kPanelBorder, kPanelSize - 2 * kPanelBorder);
    SetAlign(Image, TAlign::Client);
    for (int k = 0; k < 3; ++k) {
        auto* frame = new TPicture(this, 0, kFrameTop, kFrameSize, kFrameSize);
        FaxFrame[static_cast<std::size_t>(k)] = frame;
    }
    connect(FaxFrame[0], &TPicture::clicked, this, &TBmpKatDlg::Image1Click);
    connect(FaxFrame[1], &TPicture::clicked, this, &TBmpKatDlg::Image2Click);
    connect(FaxFrame[2], &TPicture::clicked, this, &TBmpKatDlg::Image3Click);
    StatusPanel =
        new TPanel(this, 0, design::Height - kStatusHeight, design::Width, kStatusHeight, design::StatusColor);
    SetAlign(StatusPanel, TAlign::Bottom);
    StatusPanel->setFont(DesignFont("Comic Sans MS", 19));
    StatusPanel->SetFontColor(Qt::white);
    HelpBtn = new TButton(StatusPanel, "&Hilfe", kEdge, 5, kButtonWidth, kButtonHeight);
    OKBtn = new TButton(StatusPanel, "&Abbruch", 0, 5, kButtonWidth, kButtonHeight);
    SetCancelButton(OKBtn);
    StartPanel = new TButton(this, "Faxabfrage (hier!) &starten", (design::Width - kStartWidth) / 2, 0, kStartWidth,
                             kStartHeight);
    StartPanel->setFont(DesignFont("Arial", 32, true));
    TestPanel = new TPanel(this, 10, 150, 200, 60, design::StatusColor);
    TestPanel->hide();
    Timer = new QTimer(this);
    PauseTimer = new QTimer(this);
    AnimTimer = new QTimer(this);
    for (QTimer* t : {Timer, PauseTimer, AnimTimer})
        t->setTimerType(Qt::PreciseTimer);
    AnimTimer->setInterval(kAnimStep);
    connect(Timer, &QTimer::timeout, this, &TBmpKatDlg::TimerTimer);
    connect(PauseTimer, &QTimer::timeout, this, &TBmpKatDlg::PauseTimerTimer);
    connect(AnimTimer, &QTimer::timeout, this, &TBmpKatDlg::AnimTimerTimer);
    connect(StartPanel, &QPushButton::clicked, this, &TBmpKatDlg::StartPanelClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TBmpKatDlg::HelpBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TBmpKatDlg::OKBtnClick);
}

QString TBmpKatDlg::statusText(int exerciseNo) const
{
    return QString("Durchgang %1 von %2").arg(exerciseNo).arg(series_.ExerciseCount);
}

void TBmpKatDlg::showOnlyFrame(int index)
{
    for (int k = 0; k < 3; ++k)
        FaxFrame[static_cast<std::size_t>(k)]->setVisible(k == index);
}

void TBmpKatDlg::FormShow()
{
    HelpBtn->move(kEdge, HelpBtn->y());
    OKBtn->move(StatusPanel->width() - OKBtn->width() - kEdge, OKBtn->y());
    const int screenHeight = screen() ? screen()->geometry().height() : design::Height;
    const int screenWidth = screen() ? screen()->geometry().width() : design::Width;
    StartPanel->move(StartPanel->x(), StatusPanel->y() - StartPanel->height() - screenHeight / 60);
    StatusPanel->SetCaption(QString());
    TestPanel->hide();
    for (int k = 0; k < 3; ++k) {
        TPicture* frame = FaxFrame[static_cast<std::size_t>(k)];
        if (!frame->HasPicture())
            frame->LoadFromFile(BmpDir, kFaxFrames[k]);
        frame->move(screenWidth / 2 - FaxFrame[0]->width() / 2, frame->y());
    }
    Timer->stop();
    PauseTimer->stop();
    AnimTimer->stop();
    Timer->setInterval(TestRun ? kTestRunInterval : kDisplayTime);
    PauseTimer->setInterval(TestRun ? kTestRunInterval : kPauseTime);

    series_ = tKatSeries{};
    series_.Set = CurrentPictureSet();
    series_.ExerciseCount = static_cast<std::uint16_t>(exerciseCount_ > 0 ? exerciseCount_ : 0);
    if (!series_.Set || series_.ExerciseCount == 0) {
        StartPanel->hide();
        QTimer::singleShot(0, this, [this] {
            CheckCurrentSet(tSetKind::Picture);
            SetModalResult(mrCancel);
        });
        return;
    }
    BuildPlan(series_, series_.ExerciseCount);
    series_.ExerciseNo = 1;
    series_.Finished = false;
    series_.RetryCount = 0;
    PrepareExercise(series_);
    Panel->SetCaption(QString());
    Image->Clear();
    StartPanel->show();
    StartPanel->raise();
    series_.ShownCount = 0;
    animState_ = 0;
    showOnlyFrame(0);
}

void TBmpKatDlg::FormHide()
{
    Timer->stop();
    PauseTimer->stop();
    AnimTimer->stop();
    series_.Release();
}

void TBmpKatDlg::StartPanelClick()
{
    if (!StartPanel->isVisible())
        return;
    Panel->SetCaption(" ");
    Image->Clear();
    Image->repaint();
    StartPanel->hide();
    PauseTimer->start();
}

void TBmpKatDlg::FaxFrameClick()
{
    if (StartPanel->isVisible())
        StartPanelClick();
}

void TBmpKatDlg::PauseTimerTimer()
{
    if (series_.Finished) {
        Timer->stop();
        PauseTimer->stop();
        return;
    }
    PauseTimer->stop();
    SetAnimNext();
}

void TBmpKatDlg::SetAnimNext()
{
    if (series_.ShownCount >= series_.ItemCount) {
        runQuery();
        return;
    }
    // The display time runs while the picture loads.
    Timer->start();
    tCell* cell = NextItem(series_);
    FaxAni();
    if (cell)
        Image->LoadFromFile(BmpDir, cell->Text + ".bmp");
    else
        Image->Clear();
    Image->repaint();
    StatusPanel->SetCaption(statusText(series_.ExerciseNo));
}

void TBmpKatDlg::FaxAni()
{
    if (AnimTimer->isActive())
        return;
    animState_ = 0;
    showOnlyFrame(0);
    AnimTimer->start();
}

void TBmpKatDlg::AnimTimerTimer()
{
    switch (animState_) {
    case 0:
        showOnlyFrame(1);
        animState_ = 1;
        break;
    case 1:
        showOnlyFrame(2);
        animState_ = 2;
        break;
    case 2:
        showOnlyFrame(0);
        animState_ = 3;
        AnimTimer->stop();
        break;
    default:
        AnimTimer->stop();
        break;
    }
    repaint();
}

void TBmpKatDlg::TimerTimer()
{
    if (series_.Finished) {
        Timer->stop();
        PauseTimer->stop();
        return;
    }
    Panel->SetCaption(QString());
    Image->Clear();
    Image->repaint();
    PauseTimer->start();
    Timer->stop();
}

void TBmpKatDlg::runQuery()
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

bool TBmpKatDlg::FormCloseQuery()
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

bool TBmpKatDlg::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return false;
}

void TBmpKatDlg::HelpBtnClick()
{
    KatTimerHold hold({Timer, PauseTimer});
    ShowHelpTopic("BmpKatDlg");
}

void TBmpKatDlg::OKBtnClick()
{
    close();
}
