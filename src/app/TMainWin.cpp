/*
 * Builds the door screen and routes its clicks. The first show queues the start sequence, for
 * which the scaling and button-placing steps here are public. Door clicks pass guardLoggedIn and
 * then go to chains_, which may be null, while results and export go to optional hooks in
 * Services(). The doors hide the background picture and paintEvent shows it again, so those two
 * places must be changed together. Whether the window may close is left to closing_.
 */
#include "app/TMainWin.h"

#include "app/AppServices.h"
#include "app/DoorChains.h"
#include "app/MainDoors.h"
#include "core/FileAccess.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "users/Session.h"
#include "widgets/BottomStrips.h"
#include "widgets/DesignColors.h"
#include "widgets/DesignFonts.h"
#include "widgets/DesignSize.h"
#include "widgets/Labels.h"
#include "widgets/Scaling.h"
#include "widgets/StatusStrip.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/TPicture.h"
#include "widgets/TPictureButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include <filesystem>
#include <utility>

namespace {
using main_doors::kDoorHeight;
using main_doors::kDoorLeft;
using main_doors::kDoorTop;
using main_doors::kDoorWidth;
constexpr int kUserLabelTop = 508;
constexpr int kExitWidth = 110;
constexpr int kExitHeight = 38;
const char* const kDoorNames[4] = {"Wort-Fahndung", "Bild-Fahndung", "Telefonvermittler", "Memo-Protokoll"};

// A white label over the background picture that sizes itself to its text
// and lets clicks through to the picture.
QLabel* makeLabel(QWidget* parent, const QString& text, int x, int y, const QFont& font)
{
    QLabel* l = MakeLabel(parent, text, font);
    // Without this a click on the text would land on the label and miss the picture's clicked
    // signal beneath it.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->move(x, y);
    l->adjustSize();
    l->setProperty(kAutoSizeProperty, true);
    return l;
}
} // namespace

TMainWin::TMainWin(QWidget* parent) : TForm(parent)
{
    setObjectName("MainWin");
    setWindowTitle("Quorvel");
    SetColor(design::WindowColor);
    setFont(DesignFont("System", 13));

    // Created before the other children, because later siblings stack above earlier ones; made
    // last, it would cover the doors and labels.
    backImage_ = new TPicture(this, 0, 0, design::Width, design::Height);
    connect(backImage_, &TPicture::clicked, this, &TMainWin::BackImageClick);

    heading_ = makeLabel(this, "Arbeit", 49, 36, DesignFont("Arial", 37, true, true));
    label6_ = makeLabel(this, "Wählen Sie nun Ihren Arbeitsbereich.", 227, 56, DesignFont("Arial", 21, true));

    for (int i = 0; i < main_doors::kCount; ++i) {
        doorLabels_[i] = makeLabel(this, kDoorNames[i], kDoorLeft[i], main_doors::kNameTop, DesignFont("Arial", 13));
        doorLabels_[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // The name is centred in a box as wide as its door, so the auto-size mark set by makeLabel
        // is taken back. A label shrunk to its text would sit at the door's left edge.
        doorLabels_[i]->setProperty(kAutoSizeProperty, false);
        doorLabels_[i]->setGeometry(kDoorLeft[i], main_doors::kNameTop, kDoorWidth, 18);
        doors_[i] = new TPicture(this, kDoorLeft[i], kDoorTop, kDoorWidth, kDoorHeight);
        doors_[i]->SetHandCursor(true);
        doors_[i]->setObjectName(QString("Image%1").arg(i + 1));
    }
    connect(doors_[0], &TPicture::clicked, this, &TMainWin::Image1Click);
    connect(doors_[1], &TPicture::clicked, this, &TMainWin::Image2Click);
    connect(doors_[2], &TPicture::clicked, this, &TMainWin::Image3Click);
    connect(doors_[3], &TPicture::clicked, this, &TMainWin::Image4Click);

    userLabel_ = makeLabel(this, "kein Benutzer angemeldet", 330, kUserLabelTop, DesignFont("Arial", 13));
    userButton_ = new TButton(this, "Benutzer", 230, kUserLabelTop, 90, 25);
    userLabel_->hide();
    userButton_->hide();

    exitButton_ = new TPictureButton(this, "Exit", (design::Width - kExitWidth) / 2, kUserLabelTop, kExitWidth,
                                     kExitHeight);
    exitButton_->setFont(DesignFont("Arial", 13, true));
    connect(exitButton_, &TPictureButton::clicked, this, &TMainWin::ExitButtonClick);

    statusPanel_ = MakeStatusStrip(this, TAlign::None);
    statusPanel_->SetCaption("StatusPanel");
    tagResBtn_ = MakeStripButton(statusPanel_, "&Tagesergebnisse ");
    exportButton_ = MakeStripButton(statusPanel_, "&Datenexport");
    connect(tagResBtn_, &TButton::clicked, this, &TMainWin::TagResPanelClick);
    connect(exportButton_, &TButton::clicked, this, &TMainWin::ExportPnlClick);

    // With no primary screen the members keep their defaults of 800 x 600.
    if (QScreen* s = QGuiApplication::primaryScreen())
        SetScreenSize(s->size().width(), s->size().height());
}

// Defined here, where tDoorChains is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
TMainWin::~TMainWin() = default;

void TMainWin::SetDoorChains(std::unique_ptr<tDoorChains> chains)
{
    // Chains handed in earlier are destroyed by this assignment, so it must not happen while one
    // of them is running.
    chains_ = std::move(chains);
}

void TMainWin::FormShow()
{
    if (started_)
        return;
    // Set before the timer fires, so a second show in between cannot queue a second start.
    started_ = true;
    // The start sequence shows modal windows; run it once the show is done.
    QTimer::singleShot(0, this, [this] { RunStartSequence(); });
}

void TMainWin::PrepareForStart()
{
    setWindowTitle("Quorvel");
    if (TestRun)
        label6_->setText("TestLauf");
    // The text may just have been replaced, and the label has to take its new width.
    label6_->adjustSize();
    const int w = statusPanel_->width();
    // The two buttons stand either side of the strip's middle, each kStripButtonGap away from it.
    // On a strip 800 wide, the left one ends at 400 minus the gap and the right one begins at 400
    // plus the gap.
    tagResBtn_->move(w / 2 - tagResBtn_->width() - kStripButtonGap, tagResBtn_->y());
    exportButton_->move(w / 2 + kStripButtonGap, exportButton_->y());
    statusPanel_->SetCaption(QString());
}

void TMainWin::ScaleAllForms()
{
    QFontMetrics fm(DesignFont("System", 13));
    // The measured width of "XXX" gives the font scale, which must be stored before the scale
    // factors are computed from it.
    FontScale = ComputeFontScale(fm.horizontalAdvance("XXX"));
    ScaleForms(ComputeScaleFactors(FontScale, screenWidth_, screenHeight_), screenWidth_, screenHeight_, this);
    alignControls();
}

void TMainWin::alignControls()
{
    backImage_->setGeometry(rect());
    // The strip keeps its own height and moves to the foot: in a window 600 high, a strip of 40
    // starts at 560.
    statusPanel_->setGeometry(0, height() - statusPanel_->height(), width(), statusPanel_->height());
}

void TMainWin::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    alignControls();
}

void TMainWin::PlaceButtons()
{
    // Centred on the screen width, not the window's: 1024 wide with a button of 110 gives 512 - 55
    // = 457. The hidden user label still supplies the vertical position, so it must be scaled
    // before this runs.
    exitButton_->move(screenWidth_ / 2 - exitButton_->width() / 2, userLabel_->y());
    if (Services().placeDoorScreenExit)
        Services().placeDoorScreenExit(screenWidth_, exitButton_->y() - 15);
    userButton_->hide();
    userLabel_->hide();
}

void TMainWin::PostClose()
{
    // Queued, so the close does not start inside the handler that asks for it, such as the exit
    // button's click.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TMainWin::closeMediaPlayer()
{
    if (Services().closeMediaPlayer)
        Services().closeMediaPlayer();
}

bool TMainWin::FormCloseQuery()
{
    return closing_.CloseQuery();
}

bool TMainWin::guardLoggedIn()
{
    // A CurrentUserName of "-" stands for nobody logged in; the user is told and the caller must
    // stop.
    if (CurrentUserName == "-") {
        XMsg("Es wurde noch kein Benutzer ausgewählt", mtWarning, mbOK);
        return false;
    }
    return true;
}

void TMainWin::BackImageClick()
{
    XMsg("Bitte klicken Sie auf eine der Türen, \n\rum einen Arbeitsbereich auszuwählen!", mtWarning, mbOK);
}

void TMainWin::ExitButtonClick()
{
    PostClose();
}

void TMainWin::Image1Click()
{
    if (!guardLoggedIn())
        return;
    backImage_->hide();
    SpurensicherungClick();
}

void TMainWin::Image2Click()
{
    if (!guardLoggedIn())
        return;
    backImage_->hide();
    FestnahmeClick();
}

void TMainWin::Image3Click()
{
    if (!guardLoggedIn())
        return;
    // Unlike the other doors, this one hides the background after the chain, and only when the
    // chain returns true.
    if (RunTeleChain())
        backImage_->hide();
}

void TMainWin::Image4Click()
{
    if (!guardLoggedIn())
        return;
    backImage_->hide();
    RunMemoChain();
}

void TMainWin::SpurensicherungClick()
{
    if (chains_)
        chains_->Word();
}

void TMainWin::FestnahmeClick()
{
    if (chains_)
        chains_->Picture();
}

bool TMainWin::RunTeleChain()
{
    // Without chains the short circuit gives false, so Image3Click leaves the background showing.
    return chains_ && chains_->Tele();
}

bool TMainWin::RunMemoChain()
{
    return chains_ && chains_->Memo();
}

void TMainWin::TagResPanelClick()
{
    if (!guardLoggedIn())
        return;
    closeMediaPlayer();
    if (Services().showDailyResults)
        Services().showDailyResults();
}

void TMainWin::ExportPnlClick()
{
    if (!guardLoggedIn())
        return;
    closeMediaPlayer();
    if (Services().showExport)
        Services().showExport();
    std::error_code ec;
    // Returns the working directory to the program folder after the export, even when no export
    // hook is set. The error_code form lets a failure be shown as a message instead of thrown.
    std::filesystem::current_path(ProgramDir, ec);
    if (ec)
        XMsg("Fehler: " + SystemErrorText(ec), mtError, mbOK);
}

bool TMainWin::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (XMsg("Möchten Sie das Programm wirklich beenden?", mtConfirmation, mbYesNo) == mrYes)
            close();
        // Escape counts as handled even when the answer is No, so it goes no further.
        return true;
    }
    if (event->key() == Qt::Key_F10) {
        ShowMessage(CurrentUserName);
        return true;
    }
    return false;
}

void TMainWin::paintEvent(QPaintEvent* event)
{
    // This brings the background back after a door has hidden it: the next paint shows it again.
    // While nobody is logged in it stays hidden.
    if (!backImage_->isVisible() && !closing_.NotLoggedIn())
        backImage_->show();
    TForm::paintEvent(event);
}

void TMainWin::moveEvent(QMoveEvent* event)
{
    TForm::moveEvent(event);
    // Pins the window to the top left corner. The move raises another move event, and the test
    // ends the recursion once the position is 0, 0.
    if (pos() != QPoint(0, 0))
        move(0, 0);
}
