/*
 * Opens the credits window modally and checks its texts, its layout and the ways it closes: a
 * click on a label or the picture, or its own timer. The fixture points the global program,
 * installation and picture folders at empty temporary ones, which each test fills as needed.
 * ShowModal blocks, so a test hands its checks to OnModal first, and they run while the window is
 * open. What has to be judged afterwards is carried out in local variables.
 */
#include "core/Globals.h"
#include "core/Paths.h"
#include "support/ModalHelper.h"
#include "results/help/ui/TCreditDlg.h"
#include "widgets/TPicture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class CreditDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // TearDown reads these back by index, so the order has to be the same in both places.
        saved_ = {ProgramDir, InstallDir, BmpDir};
        ProgramDir = WithTrailingBackslash(prog_.path().toStdString());
        InstallDir = WithTrailingBackslash(inst_.path().toStdString());
        BmpDir = WithTrailingBackslash(bmp_.path().toStdString());
    }
    void TearDown() override
    {
        ProgramDir = saved_[0];
        InstallDir = saved_[1];
        BmpDir = saved_[2];
    }
    // A failed ASSERT_TRUE returns from this helper only; the calling test goes on.
    void writeCredits(const QTemporaryDir& dir, const char* text)
    {
        QFile f(dir.filePath("credits.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    void writePictures()
    {
        QImage back(800, 600, QImage::Format_RGB32);
        back.fill(QColor(10, 20, 30));
        ASSERT_TRUE(back.save(bmp_.filePath("Credits.bmp"), "BMP"));
        // The placement test relies on this size: half of 200 by 100 gives its offsets of 100 and
        // 50.
        QImage logo(200, 100, QImage::Format_RGB32);
        logo.fill(Qt::yellow);
        ASSERT_TRUE(logo.save(bmp_.filePath("LOGO.BMP"), "BMP"));
    }

    QTemporaryDir prog_, inst_, bmp_;
    std::vector<std::string> saved_;
};

TEST_F(CreditDlgTest, RowsPlacedByStepRuleAndClosedByClick)
{
    writePictures();
    writeCredits(inst_, "Idee und Herausgeber:\tIda Idee\nProgrammierung:\tPaul Programm\nMusik:\tMax Musik\n"
                        "Sprecher:\tEva Stimme\nSprecher:\tTom Stimme\nZeichnungen:\tZora Zeichen\n"
                        "Programmdesign:\tDora Design\n");
    TCreditDlg dlg;
    ModalGuard guard;
    QElapsedTimer clock;
    OnModal([&](QWidget*) {
        const int sh = dlg.height();
        const int sw = dlg.width();
        EXPECT_EQ(QSize(sw, sh), QApplication::primaryScreen()->geometry().size());
        EXPECT_EQ(dlg.Label1->text(), "Herzlichen Dank für Ihre Mitarbeit!");
        EXPECT_EQ(dlg.Label1->y(), sh / 15);
        EXPECT_TRUE(dlg.Label1->font().bold());
        EXPECT_TRUE(dlg.Label1->font().italic());
        EXPECT_EQ(dlg.Label1->font().pixelSize(), 37);

        const char* roles[] = {"Idee und Herausgeber:", "Programmierung:", "Musik:", "Sprecher:", "",
                               "Zeichnungen:", "Programmdesign:"};
        const char* names[] = {"Ida Idee", "Paul Programm", "Max Musik", "Eva Stimme", "Tom Stimme", "Zora Zeichen",
                               "Dora Design"};
        const int step = sh / 15;
        // The speaker row is centred on half the height and the others lie whole steps away. With
        // a height of 600 and labels 25 high it starts at 288, row 0 at 168 and row 6 at 408.
        const int speakerTop = sh / 2 - dlg.RoleLabels[3]->height() / 2;
        for (int i = 0; i < kCreditRows; ++i) {
            EXPECT_EQ(dlg.RoleLabels[i]->text(), roles[i]);
            EXPECT_EQ(dlg.NameLabels[i]->text(), names[i]);
            EXPECT_EQ(dlg.RoleLabels[i]->y(), speakerTop + (i - 3) * step) << i;
            EXPECT_EQ(dlg.NameLabels[i]->y(), dlg.RoleLabels[i]->y()) << i;
            EXPECT_EQ(dlg.RoleLabels[i]->x(), 69);
            EXPECT_EQ(dlg.NameLabels[i]->x(), 304);
            // The last row, Programmdesign, gets its texts and its place but stays hidden. Row 4
            // is visible although its role is empty, because it carries the second speaker's name.
            EXPECT_EQ(dlg.RoleLabels[i]->isVisible(), i != 6) << i;
            EXPECT_EQ(dlg.NameLabels[i]->isVisible(), i != 6) << i;
        }
        EXPECT_EQ(dlg.RoleLabels[0]->font().pixelSize(), 21);

        EXPECT_TRUE(dlg.Image->HasPicture());
        EXPECT_EQ(dlg.Image->geometry(), dlg.rect());
        ASSERT_TRUE(dlg.Image1->HasPicture());
        EXPECT_EQ(dlg.Image1->size(), QSize(200, 100));
        // The logo is centred at half the width and seven eighths of the height; on 800 by 600 its
        // corner is at 300, 475. The height is divided first: 1050 / 8 * 7 gives 917, while
        // multiplying first would give 918.
        EXPECT_EQ(dlg.Image1->pos(), QPoint(sw / 2 - 100, (sh / 8) * 7 - 50));
        EXPECT_TRUE(dlg.Timer->isActive());

        dlg.grab().save("credits_window.png");
        // The time runs from the click. The window also closes by itself after about five seconds,
        // so less than one second shows that the click closed it.
        clock.start();
        QTest::mouseClick(dlg.NameLabels[3], Qt::LeftButton);
    });
    dlg.ShowModal();
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_FALSE(dlg.Timer->isActive());
}

TEST_F(CreditDlgTest, ClickOnPictureCloses)
{
    writePictures();
    TCreditDlg dlg;
    ModalGuard guard;
    QElapsedTimer clock;
    OnModal([&](QWidget*) {
        clock.start();
        QTest::mouseClick(dlg.Image, Qt::LeftButton, {}, QPoint(5, 5));
    });
    dlg.ShowModal();
    EXPECT_LT(clock.elapsed(), 1000);
}

TEST_F(CreditDlgTest, ClosesByItselfAfterFiveSecondsWithoutFilesOrPictures)
{
    TCreditDlg dlg;
    ModalGuard guard(15000);
    bool seen = false;
    OnModal([&](QWidget*) {
        // If the callback never ran, its checks would be left out silently; this flag makes that a
        // failure.
        seen = true;
        for (int i = 0; i < kCreditRows; ++i)
            EXPECT_TRUE(dlg.NameLabels[i]->text().isEmpty());
        EXPECT_FALSE(dlg.Image->HasPicture());
    });
    QElapsedTimer clock;
    clock.start();
    dlg.ShowModal();
    const qint64 ms = clock.elapsed();
    EXPECT_TRUE(seen);
    // The clock starts before the window opens, so opening it counts too. The limits leave 100 ms
    // below five seconds and two seconds above for timer inaccuracy and a slow machine.
    EXPECT_GE(ms, 4900);
    EXPECT_LT(ms, 7000);
}

TEST_F(CreditDlgTest, ProgramFolderComesFirst)
{
    writeCredits(prog_, "Musik:\tAus dem Programmordner\n");
    writeCredits(inst_, "Musik:\tAus der Installation\n");
    TCreditDlg dlg;
    ModalGuard guard;
    QString music;
    OnModal([&](QWidget*) {
        // Row 2 is the Musik row. Both folders hold an entry for it, so the text tells which file
        // was read.
        music = dlg.NameLabels[2]->text();
        dlg.ImageClick();
    });
    dlg.ShowModal();
    EXPECT_EQ(music, "Aus dem Programmordner");
}

} // namespace
