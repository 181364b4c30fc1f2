#include "app/TMainWin.h"

#include "app/AppServices.h"
#include "app/StartupPaths.h"
#include "app/StartupTrace.h"
#include "core/DateTime.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Paths.h"
#include "core/Random.h"
#include "users/Session.h"
#include "widgets/DesignColors.h"
#include "widgets/DesignFonts.h"
#include "widgets/DesignSize.h"
#include "widgets/QtStrings.h"
#include "widgets/Scaling.h"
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

namespace {
constexpr int kDoorLeft[4] = {49, 227, 407, 586};
constexpr int kDoorTop = 140;
constexpr int kDoorWidth = 169;
constexpr int kDoorHeight = 295;
constexpr int kDoorLabelTop = 152;
constexpr int kStatusHeight = 40;
constexpr int kStatusColor = 0x9A652A;   // red 42, green 101, blue 154
constexpr int kButtonFace = 0xF1E0CD;    // red 205, green 224, blue 241
constexpr int kStatusButtonWidth = 200;
constexpr int kStatusButtonHeight = 30;
constexpr int kUserLabelTop = 508;
constexpr int kExitWidth = 110;
constexpr int kExitHeight = 38;
const char* const kDoorNames[4] = {"Wort-Fahndung", "Bild-Fahndung", "Telefonvermittler", "Memo-Protokoll"};

QLabel* makeLabel(QWidget* parent, const QString& text, int x, int y, const QFont& font, const QColor& color)
{
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->move(x, y);
    l->adjustSize();
    l->setProperty(kAutoSizeProperty, true);
    return l;
}
} // namespace

AppServices& Services()
{
    static AppServices services;
    return services;
}

TMainWin::TMainWin(QWidget* parent) : TForm(parent)
{
    setObjectName("MainWin");
    setWindowTitle("Quorvel");
    SetColor(design::WindowColor);
    setFont(DesignFont("System", 13));

    backImage_ = new TPicture(this, 0, 0, design::Width, design::Height);
    connect(backImage_, &TPicture::clicked, this, &TMainWin::BackImageClick);

    heading_ = makeLabel(this, "Arbeit", 49, 36, DesignFont("Arial", 37, true, true), Qt::white);
    label6_ = makeLabel(this, "Wählen Sie nun Ihren Arbeitsbereich.", 227, 56, DesignFont("Arial", 21, true), Qt::white);

    for (int i = 0; i < 4; ++i) {
        doorLabels_[i] = makeLabel(this, kDoorNames[i], kDoorLeft[i], kDoorLabelTop, DesignFont("Arial", 13), Qt::white);
        doorLabels_[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        doorLabels_[i]->setProperty(kAutoSizeProperty, false);
        doorLabels_[i]->setGeometry(kDoorLeft[i], kDoorLabelTop, kDoorWidth, 18);
        doors_[i] = new TPicture(this, kDoorLeft[i], kDoorTop, kDoorWidth, kDoorHeight);
        doors_[i]->SetHandCursor(true);
        doors_[i]->setObjectName(QString("Image%1").arg(i + 1));
    }
    connect(doors_[0], &TPicture::clicked, this, &TMainWin::Image1Click);
    connect(doors_[1], &TPicture::clicked, this, &TMainWin::Image2Click);
    connect(doors_[2], &TPicture::clicked, this, &TMainWin::Image3Click);
    connect(doors_[3], &TPicture::clicked, this, &TMainWin::Image4Click);

    userLabel_ = makeLabel(this, "kein Benutzer angemeldet", 330, kUserLabelTop, DesignFont("Arial", 13), Qt::white);
    userButton_ = new TButton(this, "Benutzer", 230, kUserLabelTop, 90, 25);
    userLabel_->hide();
    userButton_->hide();

    exitButton_ = new TPictureButton(this, "Exit", (design::Width - kExitWidth) / 2, kUserLabelTop, kExitWidth,
                                     kExitHeight);
    exitButton_->setFont(DesignFont("Arial", 13, true));
    connect(exitButton_, &TPictureButton::clicked, this, &TMainWin::ExitButtonClick);

    statusPanel_ = new TPanel(this, 0, design::Height - kStatusHeight, design::Width, kStatusHeight, kStatusColor);
    statusPanel_->SetCaption("StatusPanel");
    const int buttonTop = (kStatusHeight - kStatusButtonHeight) / 2;
    tagResBtn_ = new TButton(statusPanel_, "&Tagesergebnisse ", 0, buttonTop, kStatusButtonWidth, kStatusButtonHeight,
                             kButtonFace);
    exportButton_ = new TButton(statusPanel_, "&Datenexport", 0, buttonTop, kStatusButtonWidth, kStatusButtonHeight,
                                kButtonFace);
    tagResBtn_->setFont(DesignFont("Arial", 13, true));
    exportButton_->setFont(DesignFont("Arial", 13, true));
    connect(tagResBtn_, &TButton::clicked, this, &TMainWin::TagResPanelClick);
    connect(exportButton_, &TButton::clicked, this, &TMainWin::ExportPnlClick);

    if (QScreen* s = QGuiApplication::primaryScreen())
        SetScreenSize(s->size().width(), s->size().height());
}

void TMainWin::FormShow()
{
    if (started_)
        return;
    started_ = true;
    // The start sequence shows modal windows; run it once the show is done.
    QTimer::singleShot(0, this, [this] { RunStartSequence(); });
}

bool TMainWin::RunStartSequence()
{
    setWindowTitle("Quorvel");
    if (TestRun)
        label6_->setText("TestLauf");
    label6_->adjustSize();
    const int w = statusPanel_->width();
    tagResBtn_->move(w / 2 - tagResBtn_->width() - 50, tagResBtn_->y());
    exportButton_->move(w / 2 + 50, exportButton_->y());
    statusPanel_->SetCaption(QString());
    closingOnError_ = false;

    if (!ReadInstallPaths()) {
        XMsg("Schwerwiegender Fehler: \n\rProgramm- Oder Verzeichnisinformationen nicht verfügbar.\n\rQuorvel kann "
             "nicht gestartet werden!",
             mtError, mbOK);
        // The closing shows the credits, scaled like every window.
        ScaleAllForms();
        postClose();
        return false;
    }
    TraceStartup("media-check-begin");
    const bool mediaComplete = CheckRequiredFiles();
    TraceStartup("media-check-end");
    if (!mediaComplete) {
        postClose();
        closingOnError_ = true;
        return false;
    }
    closeMediaPlayer();
    const std::string jingle = FindFileNoCase(WavDir, "Jingle.wav");
    const bool playJingle = FileExists(jingle) && Services().playJingle;

    noSave_ = false;
    QScreen* screen = QGuiApplication::primaryScreen();
    CheckColorDepth(screen ? screen->depth() : 32);
    CheckScreenSize(screenWidth_, screenHeight_);
    if (closingOnError_) {
        // The close request takes effect now; nothing more is shown.
        return false;
    }

    ScaleAllForms();
    PlaceButtons();

    backImage_->hide();
    // The jingle starts, and the windows not needed yet are made, once the
    // title screen is on screen: starting the sound output and making the
    // windows would otherwise keep it from coming up.
    bool titleUp = false;
    // The title screen covers this window: it is painted once the title is
    // up, not on the way there.
    setUpdatesEnabled(false);
    auto whileTitleShown = [this, &titleUp, jingle, playJingle] {
        if (titleUp)
            return;
        titleUp = true;
        setUpdatesEnabled(true);
        if (playJingle)
            Services().playJingle(jingle);
        if (Services().createRemainingWindows)
            Services().createRemainingWindows();
    };
    if (Services().showTitle)
        Services().showTitle(whileTitleShown);
    whileTitleShown();
    // Loaded once the title screen is done: it is first seen after the login.
    backImage_->LoadFromFile(BmpDir, "Tueren2.bmp");

    // Runs inside the door screen's modal loop, once it is on screen.
    QTimer::singleShot(0, this, [] { TraceStartup("door-ready"); });
    int result = Services().showDoorScreen ? Services().showDoorScreen() : mrCancel;
    if (result == mrOk) {
        backImage_->show();
        Randomize();
        notLoggedIn_ = false;
        SessionStart = Now();
        setWindowTitle("Quorvel");
        AfterLogin();
        return true;
    }
    notLoggedIn_ = true;
    closeMediaPlayer();
    terminating_ = true;
    QCoreApplication::exit(0);
    return false;
}

void TMainWin::CheckColorDepth(int bitsPerPixel)
{
    if (bitsPerPixel <= 0 || bitsPerPixel >= 16)
        return;
    int r = XMsg("Hinweis: Die Systemeinstellungen für die Farbpalette sind geringer als 65536 Farben! Für eine "
                 "optimale Darstellung der Bilder empfehlen wir, die Anzeige auf mindestens 65536 Farben "
                 "umzustellen!\n\rEventuelle Verzerrungen der Farbdarstellungen können Folge  der derzeitigen "
                 "Einstellungen sein!\n\r\n\rMöchten Sie das Programm trotzdem starten?",
                 mtConfirmation, mbYesNoCancel);
    if (r != mrYes) {
        closingOnError_ = true;
        postClose();
    }
}

void TMainWin::CheckScreenSize(int width, int height)
{
    if (width >= 800 && height >= 600)
        return;
    int r = XMsg("Hinweis: Die Systemeinstellungen für die Bildschirmgröße entsprechen nicht der optimalen Größe für "
                 "die Bilder in diesem Programm. Für eine optimale Darstellung der Bilder empfehlen wir, die Anzeige "
                 "auf die Größe 800x600 anzupassen!\n\rEventuell verzerrte Darstellungen der Bilder können Folge der "
                 "derzeitigen Einstellungen sein!\n\r\n\rMöchten Sie das Programm trotzdem starten?",
                 mtConfirmation, mbYesNoCancel);
    if (r != mrYes) {
        closingOnError_ = true;
        postClose();
    }
}

void TMainWin::ScaleAllForms()
{
    QFontMetrics fm(DesignFont("System", 13));
    FontScale = ComputeFontScale(fm.horizontalAdvance("XXX"));
    ScaleForms(ComputeScaleFactors(FontScale, screenWidth_, screenHeight_), screenWidth_, screenHeight_, this);
    alignControls();
}

void TMainWin::alignControls()
{
    backImage_->setGeometry(rect());
    statusPanel_->setGeometry(0, height() - statusPanel_->height(), width(), statusPanel_->height());
}

void TMainWin::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    alignControls();
}

void TMainWin::PlaceButtons()
{
    exitButton_->move(screenWidth_ / 2 - exitButton_->width() / 2, userLabel_->y());
    if (Services().placeDoorScreenExit)
        Services().placeDoorScreenExit(screenWidth_, exitButton_->y() - 15);
    userButton_->hide();
    userLabel_->hide();
}

void TMainWin::AfterLogin()
{
    if (!CurrentUser)
        return;
    setWindowTitle(ToQ("Quorvel " + CurrentUser->Name));
    if (MonthKey(SessionStart) < MonthKey(CurrentUser->RegisteredOn)) {
        XMsg("Hinweis: das Datum wurde verändert! \n\rDer Benutzer " + CurrentUser->Name + " hat sich am " +
                 FormatShortDate(CurrentUser->RegisteredOn) + " angemeldet, Ihr Rechner meldet als heutiges Datum "
                 "aber erst den " + FormatShortDate(SessionStart) + "." + "\n\r" +
                 "Durch dieses Problem können leider keine Ergebnisse " + " mehr gespeichert werden, bis in Ihrer "
                 "Konfiguration das " + " Anmeldedatum wieder erreicht ist oder " +
                 " Sie das Datum entsprechend angepaßt haben!",
             mtWarning, mbOK);
        noSave_ = true;
    }
    std::error_code ec;
    if (!std::filesystem::exists("std.cfg", ec))
        XMsg("Achtung: die Dateistd.cfg konnte leider nicht gefunden werden.\n\rDie Aufgaben können nicht geladen "
             "werden!",
             mtError, mbOK);
    QCoreApplication::processEvents();
    SessionResults = std::make_unique<tSessionResults>();
    TeleSessionsTotal = Summary.TeleSessions[1] + Summary.TeleSessions[2] + Summary.TeleSessions[3];
    MemoSessionsTotal = Summary.MemoSessions[1] + Summary.MemoSessions[2] + Summary.MemoSessions[3];
    WortSessionsTotal = Summary.WortSessions[1] + Summary.WortSessions[2] + Summary.WortSessions[3];
    BildSessionsTotal = Summary.BildSessions[1] + Summary.BildSessions[2] + Summary.BildSessions[3];
}

void TMainWin::postClose()
{
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TMainWin::closeMediaPlayer()
{
    if (Services().closeMediaPlayer)
        Services().closeMediaPlayer();
}

bool TMainWin::FormCloseQuery()
{
    if (terminating_ || closingDone_)
        return true;
    closingDone_ = true;
    if (closingOnError_)
        return true;
    runClosingSequence();
    return true;
}

void TMainWin::runClosingSequence()
{
    if (Services().closingBegins)
        Services().closingBegins();
    writeResults(true);
    if (Services().showCredits)
        Services().showCredits();
}

void TMainWin::writeResults(bool mayAsk)
{
    if (!noSave_ && !notLoggedIn_ && CurrentUser) {
        if (Services().closeOutSession) {
            Services().closeOutSession(mayAsk);
            return;
        }
        bool written = Services().writeSessionResults && Services().writeSessionResults();
        if (written && Services().saveUserFile)
            Services().saveUserFile();
    }
}

void TMainWin::SeriesKept()
{
    if (noSave_ || notLoggedIn_ || closingDone_ || !CurrentUser)
        return;
    if (Services().journalSession)
        Services().journalSession();
}

void TMainWin::EndOnRequest()
{
    if (closingDone_ || terminating_) {
        if (Services().endAtOnce)
            Services().endAtOnce();
        return;
    }
    closingDone_ = true;
    terminating_ = true;
    if (Services().closingBegins)
        Services().closingBegins();
    if (!closingOnError_)
        writeResults(false);
    // Leaves every event loop, the modal ones of open dialogs too.
    if (Services().quit)
        Services().quit();
    else
        QCoreApplication::exit(0);
}

void TMainWin::FinishBeforeQuit()
{
    if (closingDone_ || terminating_)
        return;
    closingDone_ = true;
    if (!closingOnError_)
        writeResults(false);
}

bool TMainWin::guardLoggedIn()
{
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
    postClose();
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
    std::filesystem::current_path(ProgramDir, ec);
    if (ec)
        XMsg("Fehler: " + SystemErrorText(ec), mtError, mbOK);
}

bool TMainWin::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (XMsg("Möchten Sie das Programm wirklich beenden?", mtConfirmation, mbYesNo) == mrYes)
            close();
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
    if (!backImage_->isVisible() && !notLoggedIn_)
        backImage_->show();
    TForm::paintEvent(event);
}

void TMainWin::moveEvent(QMoveEvent* event)
{
    TForm::moveEvent(event);
    if (pos() != QPoint(0, 0))
        move(0, 0);
}
