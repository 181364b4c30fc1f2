/*
 * Shows the title picture with the logo until kShowMs has passed or the user clicks, and both ways
 * end with mrOk. An event filter watches for the picture's first paint and then runs whenShown_,
 * if one is set. FormShow must arm that watch before it lets events through.
 */
#include "app/TtitleDlg.h"

#include "app/StartupTrace.h"
#include "widgets/Align.h"
#include "widgets/DesignColors.h"
#include "widgets/DesignSize.h"
#include "widgets/MediaPictures.h"
#include "widgets/TPicture.h"
#include "core/Globals.h"
#include "core/Messages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

TtitleDlg::TtitleDlg(QWidget* parent) : TForm(parent)
{
    setObjectName("titleDlg");
    SetColor(design::WindowColor);
    image_ = new TPicture(this, 0, 0, design::Width, design::Height);
    SetAlign(image_, TAlign::Client);
    image1_ = new TPicture(this, 0, 0, 10, 10);
    image1_->SetStretch(false);
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(kShowMs);
    connect(timer_, &QTimer::timeout, this, &TtitleDlg::TimerTimer);
    image_->installEventFilter(this);
    connect(image_, &TPicture::clicked, this, &TtitleDlg::ImageClick);
    connect(image1_, &TPicture::clicked, this, &TtitleDlg::ImageClick);
}

namespace {
constexpr const char* kTitlePicture = "titel.bmp";
constexpr const char* kLogoPicture = "logo.bmp";
} // namespace

void TtitleDlg::PreloadPictures()
{
    // Uses the same names as FormShow, so the pictures loaded ahead are the ones shown. BmpDir
    // must be set by then.
    PreloadMediaPicture(BmpDir, kTitlePicture);
    PreloadMediaPicture(BmpDir, kLogoPicture);
}

void TtitleDlg::FormShow()
{
    image_->setGeometry(rect());
    image_->LoadFromFile(BmpDir, kTitlePicture);
    image1_->LoadFromFile(BmpDir, kLogoPicture);
    image1_->AutoSizeToPicture();
    // Centres the logo at three quarters of the height, so it must have its final size first. In a
    // window of 800 x 600, a logo of 200 x 100 goes to 300, 400.
    image1_->move(width() / 2 - image1_->width() / 2, (height() / 4) * 3 - image1_->height() / 2);
    // The picture covers the whole window: its first paint is the title's.
    awaitingFirstPaint_ = true;
    // Lets the picture paint before the timer starts, so loading time does not shorten the
    // display.
    QCoreApplication::processEvents();
    timer_->start();
}

bool TtitleDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == image_ && event->type() == QEvent::Paint && awaitingFirstPaint_) {
        // Cleared at once, so later repaints do not report again.
        awaitingFirstPaint_ = false;
        // After this paint the window system gets the frame; what comes
        // next runs after that.
        QTimer::singleShot(0, this, [this] {
            TraceStartup("title-shown");
            // A click may have closed the window before this runs, hence the visibility test.
            if (whenShown_ && isVisible())
                whenShown_();
        });
    }
    return TForm::eventFilter(watched, event);
}

void TtitleDlg::TimerTimer()
{
    timer_->stop();
    SetModalResult(mrOk);
}

void TtitleDlg::ImageClick()
{
    // Stopped so that a later timeout cannot set the result a second time.
    timer_->stop();
    SetModalResult(mrOk);
}
