/*
 * Runs the launcher's window, whose main button either starts the installed program or the
 * installer. Each real showing goes through showEvent to FormShow, which reads the install
 * directory and sets the button's caption; InstallButtonClick then acts on that caption and
 * directory. The system calls and the error box sit behind std::function members, so tests can
 * swap them before clicking.
 */
#include "THaupt.h"

#include "LauncherDecisions.h"
#include "LauncherStore.h"
#include "LauncherSystem.h"

#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

namespace {
constexpr int kClientWidth = 503;
constexpr int kClientHeight = 247;
// Relative to the client area. The size equals that of the drawn title picture, 500 x 203, so the
// label's scaling leaves such a picture unstretched.
const QRect kPictureRect(2, 2, 500, 203);
const QRect kInstallButtonRect(138, 216, 80, 25);
const QRect kEndeButtonRect(285, 216, 80, 25);
const QString kTitlePictureFile = QStringLiteral("Autostart.bmp");
} // namespace

THaupt::THaupt(QWidget* parent)
    : QDialog(parent), launcherDir_(autostart::LauncherDirectory()), startProgram_(autostart::StartProgramDetached),
      changeDirectory_(autostart::MakeCurrentDirectory)
{
    setObjectName(QStringLiteral("Haupt"));
    setWindowTitle(QStringLiteral("Quorvel"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Must precede centreOnScreen, which calculates with width() and height().
    setFixedSize(kClientWidth, kClientHeight);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

    LMDImage1 = new QLabel(this);
    LMDImage1->setObjectName(QStringLiteral("LMDImage1"));
    LMDImage1->setGeometry(kPictureRect);
    LMDImage1->setScaledContents(true);

    InstallButton = new QPushButton(autostart::kInstallCaption, this);
    InstallButton->setObjectName(QStringLiteral("InstallButton"));
    InstallButton->setGeometry(kInstallButtonRect);
    // Enter presses this button. The end button gives up autoDefault below, so it does not become
    // the default merely by receiving the focus.
    InstallButton->setDefault(true);
    connect(InstallButton, &QPushButton::clicked, this, &THaupt::InstallButtonClick);

    EndeButton = new QPushButton(autostart::kEndCaption, this);
    EndeButton->setObjectName(QStringLiteral("EndeButton"));
    EndeButton->setGeometry(kEndeButtonRect);
    EndeButton->setAutoDefault(false);
    connect(EndeButton, &QPushButton::clicked, this, &THaupt::EndeButtonClick);

    // The title is looked up when an error is shown, not now.
    showError_ = [this](const QString& text) { QMessageBox::critical(this, windowTitle(), text); };
    // Needs LMDImage1 to exist, as it sets the picture on it.
    loadTitlePicture();
    centreOnScreen();
}

void THaupt::centreOnScreen()
{
    // Placed here rather than by the dialog's own guess, which allows for a
    // window frame of assumed size and so lands off centre without one.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        // The area leaves out task bars and may not start at 0. With 1920 x 1040 at (0, 0) the
        // window goes to ((1920 - 503) / 2, (1040 - 247) / 2) = (708, 396).
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

void THaupt::SetStartProgram(StartProgram start)
{
    startProgram_ = std::move(start);
}

void THaupt::SetChangeDirectory(ChangeDirectory change)
{
    changeDirectory_ = std::move(change);
}

void THaupt::SetShowError(ShowError show)
{
    showError_ = std::move(show);
}

void THaupt::SetLauncherDir(const QString& dir)
{
    launcherDir_ = dir;
    // The picture is looked for in the same folder as the installer, so it has to follow the
    // change.
    loadTitlePicture();
}

void THaupt::loadTitlePicture()
{
    // The picture travels beside the launcher; without it the area stays empty.
    QPixmap picture(QDir(launcherDir_).filePath(kTitlePictureFile));
    LMDImage1->setPixmap(picture);
}

void THaupt::FormShow()
{
    // Directory and caption are set together; InstallButtonClick relies on the two belonging to
    // the same reading.
    installDir_ = autostart::ReadInstallDir();
    InstallButton->setText(autostart::MainButtonCaption(autostart::IsInstalled(installDir_)));
}

void THaupt::InstallButtonClick()
{
    // The caption serves as the state. Before the first FormShow it is the install caption from
    // the constructor, so a click then means installing.
    if (InstallButton->text() != autostart::kStartCaption) {
        startProgram_(autostart::InstallerPath(launcherDir_), QString());
    } else {
        QString error;
        if (!changeDirectory_(installDir_, &error)) {
            showError_(error);
            // The window stays open after the message, so the user can try again or end the
            // launcher.
            return;
        }
        startProgram_(autostart::ProgramPath(installDir_), installDir_);
    }
    close();
}

void THaupt::EndeButtonClick()
{
    close();
}

void THaupt::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window, and does not read the store again.
    if (!event->spontaneous())
        FormShow();
}

void THaupt::keyPressEvent(QKeyEvent* event)
{
    // There is no cancel button: Escape does not end the launcher.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // QDialog would close on Escape, so the key must not reach its handler; ignoring it marks
        // it as unhandled.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
