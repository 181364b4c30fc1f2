/*
 * Plays a series of pictures, each announced by a short fax animation. It fills in steps of
 * TKatSeriesForm: ShowNextItem starts the display time, fetches the next cell and shows its
 * picture, while AnimTimer steps through the three fax frames on its own. AskQuery hands over to
 * the picture query given to the constructor. animState_ and the one visible frame change
 * together, in FaxAni, ClearScene and AnimTimerTimer.
 */
#include "keeptrack/ui/TBmpKatDlg.h"

#include "widgets/Align.h"
#include "widgets/DesignColors.h"
#include "widgets/DesignSize.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/TPicture.h"
#include "core/Globals.h"
#include "keeptrack/ui/TBmpAbfragDlg.h"

#include <QScreen>
#include <QTimer>

namespace {
constexpr int kPanelLeft = 292;
constexpr int kPanelTop = 24;
constexpr int kPanelSize = 208;
constexpr int kPanelBorder = 10;
constexpr int kFrameSize = 128;
constexpr int kFrameTop = 248;
constexpr int kButtonWidth = 180;
const char* const kFaxFrames[] = {"FAX.BMP", "FAX1.BMP", "FAX2.BMP"};
} // namespace

// query is kept as a plain pointer and not deleted here, so it must live as long as AskQuery can
// run.
TBmpKatDlg::TBmpKatDlg(TBmpAbfragDlg* query, QWidget* parent)
    : TKatSeriesForm(
          {tSetKind::Picture, "Comic Sans MS", kButtonWidth, "Faxabfrage (hier!) &starten", "Durchgang", "BmpKatDlg"},
          parent),
      query_(query)
{
    setObjectName("BmpKatDlg");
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
    OKBtn = MakeStrip();
    connect(OKBtn, &QPushButton::clicked, this, &TBmpKatDlg::OKBtnClick);
    TestPanel = new TPanel(this, 10, 150, 200, 60, design::StatusColor);
    TestPanel->hide();
    AnimTimer = new QTimer(this);
    AnimTimer->setTimerType(Qt::PreciseTimer);
    AnimTimer->setInterval(kAnimStep);
    connect(AnimTimer, &QTimer::timeout, this, &TBmpKatDlg::AnimTimerTimer);
}

void TBmpKatDlg::showOnlyFrame(int index)
{
    for (int k = 0; k < 3; ++k)
        FaxFrame[static_cast<std::size_t>(k)]->setVisible(k == index);
}

void TBmpKatDlg::StopAllTimers()
{
    // AnimTimer belongs to this class and needs its own stop; left running, it would go on
    // changing frames after the other timers have stopped.
    TKatSeriesForm::StopAllTimers();
    AnimTimer->stop();
}

void TBmpKatDlg::ShowScene()
{
    const int screenWidth = screen() ? screen()->geometry().width() : design::Width;
    TestPanel->hide();
    for (int k = 0; k < 3; ++k) {
        TPicture* frame = FaxFrame[static_cast<std::size_t>(k)];
        if (!frame->HasPicture())
            frame->LoadFromFile(BmpDir, kFaxFrames[k]);
        // Centred by the screen's width, not the window's: 1000 pixels and a frame of 128 give 500
        // - 64 = 436. All three use the first frame's width so that they lie on the same spot.
        frame->move(screenWidth / 2 - FaxFrame[0]->width() / 2, frame->y());
    }
}

void TBmpKatDlg::ClearScene()
{
    Panel->SetCaption(QString());
    Image->Clear();
    animState_ = 0;
    showOnlyFrame(0);
}

void TBmpKatDlg::BlankItem()
{
    Image->Clear();
    Image->repaint();
}

void TBmpKatDlg::FaxFrameClick()
{
    if (StartPanel->isVisible())
        StartPanelClick();
}

void TBmpKatDlg::ShowNextItem()
{
    // The display time runs while the picture loads.
    Timer->start();
    tCell* cell = NextItem(series_);
    FaxAni();
    if (cell)
        Image->LoadFromFile(BmpDir, cell->Text + ".bmp");
    else
        Image->Clear();
    Image->repaint();
    ShowStatus();
}

void TBmpKatDlg::AskQuery()
{
    AskWith(query_);
}

void TBmpKatDlg::FaxAni()
{
    // An animation under way is left to finish; restarting it would throw it back to the first
    // frame.
    if (AnimTimer->isActive())
        return;
    animState_ = 0;
    showOnlyFrame(0);
    AnimTimer->start();
}

void TBmpKatDlg::AnimTimerTimer()
{
    // With a tick every 500 ms the second frame comes at 500, the third at 1000 and the first
    // again at 1500, where the timer stops, well within the 3000 ms a picture stays.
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
