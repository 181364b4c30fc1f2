/*
 * Drives the launcher window through clicks and keys while recorders take the place of program
 * starts and error messages. On show the window reads the install directory from the store and
 * looks for the program file there; that decides whether the main button starts the program or the
 * installer beside the launcher. Store and files must therefore be prepared before show().
 * Starting the program really changes the current directory of the test process, which the fixture
 * restores afterwards.
 */
#include "THaupt.h"

#include "LauncherSystem.h"
#include "LauncherTestSupport.h"
#include "LauncherDecisions.h"
#include "support/TextFit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// Adds a temporary folder that plays the installation to the redirected store of the base class.
class THauptFixture : public LauncherStoreFixture {
protected:
    QTemporaryDir install;
    // Taken at construction, before a test can change the directory.
    QString savedCurrent = QDir::currentPath();
    // Filled in step with startedIn: entries at the same index belong to the same start.
    QStringList started;
    QStringList startedIn;
    QStringList errors;

    void SetUp() override
    {
        // The override hides the base version, which has to be called by hand to check the store
        // folder.
        LauncherStoreFixture::SetUp();
        ASSERT_TRUE(install.isValid());
    }
    // Runs before the temporary folders are destroyed, so the process does not stay in a deleted
    // folder for the next test.
    void TearDown() override { QDir::setCurrent(savedCurrent); }

    void putProgramFile()
    {
        // Opening for writing creates an empty file. That is enough, since the window only needs
        // it to exist and the start itself is recorded, not carried out.
        QFile program(install.filePath("Quorvel"));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    }

    // A window whose program starts and error displays are recorded.
    std::unique_ptr<THaupt> makeWindow(const QString& launcherDir = "/media/stick")
    {
        auto w = std::make_unique<THaupt>();
        // Returning true reports a successful start, after which the window is expected to
        // disappear.
        w->SetStartProgram([this](const QString& p, const QString& workingDir) {
            started << p;
            startedIn << workingDir;
            return true;
        });
        w->SetShowError([this](const QString& text) { errors << text; });
        w->SetLauncherDir(launcherDir);
        return w;
    }
};

TEST_F(THauptFixture, LooksAsDesigned)
{
    auto w = makeWindow();
    EXPECT_EQ(w->objectName(), "Haupt");
    EXPECT_EQ(w->windowTitle(), "Quorvel");
    EXPECT_EQ(w->size(), QSize(503, 247));
    // Equal limits mean the user cannot resize the window.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_EQ(w->LMDImage1->geometry(), QRect(2, 2, 500, 203));
    EXPECT_EQ(w->InstallButton->geometry(), QRect(138, 216, 80, 25));
    EXPECT_EQ(w->EndeButton->geometry(), QRect(285, 216, 80, 25));
    EXPECT_EQ(w->EndeButton->text(), "&Beenden");
    EXPECT_TRUE(w->InstallButton->isDefault());
}

TEST_F(THauptFixture, IsCentredOnTheScreen)
{
    auto w = makeWindow();
    w->show();
    // The available area leaves out panels and task bars, so its centre can differ from that of
    // the full screen.
    QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // A platform may still shift the window by its own frame of a few pixels.
    EXPECT_LE(std::abs(w->geometry().center().x() - area.center().x()), 3);
    EXPECT_LE(std::abs(w->geometry().center().y() - area.center().y()), 3);
}

TEST_F(THauptFixture, NoEntryOffersInstallation)
{
    auto w = makeWindow();
    w->show();
    EXPECT_EQ(w->InstallButton->text(), "&Installieren");
    EXPECT_EQ(w->InstallDir(), "");
}

TEST_F(THauptFixture, EntryWithoutProgramFileOffersInstallation)
{
    // A stored path alone is not enough for "&Starten"; the program file must be there too.
    writeLauncherValue("Path", install.path());
    auto w = makeWindow();
    w->show();
    EXPECT_EQ(w->InstallButton->text(), "&Installieren");
}

TEST_F(THauptFixture, PathWithBlanksAroundIsTrimmedAndOffersStart)
{
    putProgramFile();
    writeLauncherValue("Path", "   " + install.path() + " \t");
    auto w = makeWindow();
    w->show();
    EXPECT_EQ(w->InstallDir(), install.path());
    EXPECT_EQ(w->InstallButton->text(), "&Starten");

    QTest::mouseClick(w->InstallButton, Qt::LeftButton);
    EXPECT_EQ(started, QStringList{install.path() + "/Quorvel"});
    // The program is given the trimmed folder as its working directory, and the launcher moves
    // there as well.
    EXPECT_EQ(startedIn, QStringList{install.path()});
    // Canonical paths are compared because the temporary folder may be reached through a link.
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(install.path()).canonicalPath());
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(THauptFixture, PathEndingInASeparatorStillFindsAndStartsTheProgram)
{
    putProgramFile();
    writeLauncherValue("Path", install.path() + "/");
    auto w = makeWindow();
    w->show();
    ASSERT_EQ(w->InstallButton->text(), "&Starten");

    QTest::mouseClick(w->InstallButton, Qt::LeftButton);
    // Must be fatal, since started[0] is read next.
    ASSERT_EQ(started.size(), 1);
    // The separator is added without a look at the end of the path: "x/" becomes "x//Quorvel". The
    // system reads the double slash as one, which the existence check confirms.
    EXPECT_EQ(started[0], install.path() + "//Quorvel");
    EXPECT_TRUE(QFileInfo::exists(started[0]));
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(install.path()).canonicalPath());
}

TEST_F(THauptFixture, InstallCaseStartsTheInstallerBesideTheLauncherWithOneSeparator)
{
    // With none, one or three separators at the end, the path must come out as
    // /media/stick/Setup_Q.
    for (const QString& launcherDir : {QString("/media/stick"), QString("/media/stick/"), QString("/media/stick///")}) {
        // The lists belong to the fixture and would otherwise still hold the start of the previous
        // round.
        started.clear();
        startedIn.clear();
        auto w = makeWindow(launcherDir);
        w->show();
        ASSERT_EQ(w->InstallButton->text(), "&Installieren");
        QTest::mouseClick(w->InstallButton, Qt::LeftButton);
        EXPECT_EQ(started, QStringList{"/media/stick/Setup_Q"}) << launcherDir.toStdString();
        // An empty working directory makes StartProgramDetached use the current one.
        EXPECT_EQ(startedIn, QStringList{QString()}) << "the launcher's own current directory";
        EXPECT_FALSE(w->isVisible());
    }
}

TEST_F(THauptFixture, EnterPressesTheMainButton)
{
    auto w = makeWindow();
    w->show();
    // The key goes to the window and not to the button, so this depends on the button being the
    // default.
    QTest::keyClick(w.get(), Qt::Key_Return);
    EXPECT_EQ(started, QStringList{"/media/stick/Setup_Q"});
}

TEST_F(THauptFixture, EscapeDoesNotEndTheLauncher)
{
    auto w = makeWindow();
    w->show();
    // Escape must neither hide the window nor act like the main button.
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(started.isEmpty());
}

TEST_F(THauptFixture, BeendenStartsNothing)
{
    // The uninstalled state has to come first, because the file and entry written for the other
    // one stay until the test ends.
    for (bool installed : {false, true}) {
        if (installed) {
            putProgramFile();
            writeLauncherValue("Path", install.path());
        }
        started.clear();
        auto w = makeWindow();
        w->show();
        ASSERT_EQ(w->InstallButton->text(), installed ? "&Starten" : "&Installieren");
        QTest::mouseClick(w->EndeButton, Qt::LeftButton);
        EXPECT_TRUE(started.isEmpty());
        EXPECT_FALSE(w->isVisible());
        // Even with an installation present, the current directory changes only for a start.
        EXPECT_EQ(QDir::currentPath(), savedCurrent);
    }
}

TEST_F(THauptFixture, DirectoryThatCannotBeMadeCurrentIsReportedAndNothingStarts)
{
    putProgramFile();
    writeLauncherValue("Path", install.path());
    auto w = makeWindow();
    // Uses the real directory change, so that the message checked below carries the system's own
    // error text.
    w->SetChangeDirectory(autostart::MakeCurrentDirectory);
    w->show();
    ASSERT_EQ(w->InstallButton->text(), "&Starten");
    // The installation disappears while the window is open.
    ASSERT_TRUE(install.remove());

    QTest::mouseClick(w->InstallButton, Qt::LeftButton);
    // The directory is changed before the start, so a failure there leaves the recorder empty.
    EXPECT_TRUE(started.isEmpty());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QString::fromLocal8Bit(std::strerror(ENOENT)))) << errors[0].toStdString();
    // The window stays open after the error, unlike after a successful start.
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(QDir::currentPath(), savedCurrent);
}

TEST_F(THauptFixture, CaptionIsDecidedAgainAtEveryShow)
{
    // The entry exists from the beginning and only the program file is added between the two
    // shows, so the second caption proves a new look at the disk.
    writeLauncherValue("Path", install.path());
    auto w = makeWindow();
    w->show();
    EXPECT_EQ(w->InstallButton->text(), "&Installieren");
    w->hide();
    putProgramFile();
    w->show();
    EXPECT_EQ(w->InstallButton->text(), "&Starten");
}

TEST_F(THauptFixture, TitlePictureIsLoadedFromBesideTheLauncher)
{
    // Same size as the LMDImage1 label, so the pixmap is expected back unscaled.
    QImage picture(500, 203, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(install.filePath("Autostart.bmp"), "BMP"));
    auto w = makeWindow(install.path());
    // The window has not been shown yet: the picture is loaded before that.
    ASSERT_FALSE(w->LMDImage1->pixmap().isNull());
    EXPECT_EQ(w->LMDImage1->pixmap().size(), QSize(500, 203));

    // A missing picture leaves the label empty and does not prevent the window from being made.
    auto bare = makeWindow("/nonexistent-launcher-folder");
    EXPECT_TRUE(bare->LMDImage1->pixmap().isNull());
}

} // namespace

// The launcher is not scaled: its captions fit its fixed window in both of
// its states.
TEST_F(THauptFixture, EveryCaptionFitsItsControl)
{
    auto w = makeWindow();
    for (bool installed : {false, true}) {
        // Sets the caption directly, so both states can be measured on one window without store or
        // files.
        w->InstallButton->setText(autostart::MainButtonCaption(installed));
        // Fresh for each state, so a fault of the first is not reported again with the second.
        QStringList faults;
        textfit::CheckTexts(w.get(), faults);
        for (const QString& fault : faults)
            ADD_FAILURE() << fault.toStdString();
    }
}
