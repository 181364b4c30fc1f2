/*
 * Drives the tip window as a user would see it: a test puts records into the session, shows the
 * window for an area and reads back the lines of its text box, its title and its captions. The tip
 * is chosen when the window is shown, from the global session results, tip numbers and user name,
 * so these have to be set before. Table lines come out with an empty line before each, while a tip
 * page is loaded from a file in a temporary help folder. Messages go to a recorder, where the
 * tests can read them.
 */
#include "richtext/ui/TViewRichEdit.h"
#include "tips/ui/TSingleTipDlg.h"

#include "core/Globals.h"
#include "support/MessageRecorder.h"
#include "tips/TipNumbers.h"
#include "users/Session.h"
#include "widgets/Scaling.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/TRadioGroup.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

QStringList viewLines(const QTextEdit* view)
{
    QStringList out;
    for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next())
        out << b.text();
    // An empty document still has one empty block; it is turned into an empty list so that a test
    // can ask for no tip with isEmpty().
    if (out == QStringList{""})
        out.clear();
    return out;
}

// The lines a table line group gives: an empty line before each.
QStringList withBlanks(const QStringList& lines)
{
    QStringList out;
    for (const QString& l : lines)
        out << "" << l;
    return out;
}

// With QUORVEL_SHOT_DIR set, a picture of the window is kept there for a
// look by eye.
void keepShot(QWidget& w, const char* name)
{
    const QString dir = qEnvironmentVariable("QUORVEL_SHOT_DIR");
    if (!dir.isEmpty())
        w.grab().save(dir + "/" + name + ".png");
}

// A failed ASSERT returns from this function only, and the calling test goes on. The file closes
// at the end of the scope, so the bytes are written out before the window reads them.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Gives each test its own help folder, recorder, window and session results, and sets globals the
// window reads. Tests change those globals freely, so what a later test relies on has to be set in
// SetUp.
class TipDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(hlp.isValid());
        HlpDir = hlp.path().toStdString() + "/";
        CurrentUserName = "Anna";
        SessionResults = std::make_unique<tSessionResults>();
        // Fixed numbers take the place of drawn ones, so each expected text is known beforehand; a
        // test that needs another tip sets its own number.
        for (int a = 1; a <= 4; ++a)
            TipNumbers[a] = 1;
        TestRun = false;
    }
    void TearDown() override
    {
        // The window is a member and outlives TearDown, so it is hidden before the results it
        // reads are released.
        dlg.hide();
        SessionResults.reset();
        CurrentUserName = "-";
        HlpDir.clear();
        TestRun = false;
    }

    void addWort(std::array<int, 5> queries, std::array<int, 5> hits)
    {
        auto s = std::make_unique<tWortKatStat>();
        for (int d = 1; d <= 4; ++d) {
            s->Queries[d] = static_cast<std::uint16_t>(queries[d]);
            s->Hits[d] = static_cast<std::uint16_t>(hits[d]);
        }
        SessionResults->WortResults.push_back(std::move(s));
    }
    void addBild(int queries, int hits)
    {
        auto s = std::make_unique<tBmpKatStat>();
        s->Queries[1] = static_cast<std::uint16_t>(queries);
        s->Hits[1] = static_cast<std::uint16_t>(hits);
        SessionResults->BildResults.push_back(std::move(s));
    }
    void addTele(int safe)
    {
        auto s = std::make_unique<tTeleStat>();
        s->SafeLength = safe;
        SessionResults->TeleResults.push_back(std::move(s));
    }
    void addMemo(int safe)
    {
        auto s = std::make_unique<tBmpSndStat>();
        s->SafeLength = safe;
        SessionResults->MemoResults.push_back(std::move(s));
    }

    QStringList showArea(int area)
    {
        // Showing a window that is already visible would not trigger a new show, and the old tip
        // would stay; hiding it first makes each call choose afresh.
        dlg.hide();
        dlg.SetWorkArea(area);
        dlg.show();
        return viewLines(dlg.RichEdit);
    }

    // Members end in reverse order: the window goes first, while the recorder still takes messages
    // and the help folder still exists.
    QTemporaryDir hlp;
    MessageRecorder recorder;
    TSingleTipDlg dlg;
};

} // namespace

TEST_F(TipDialog, BestWordResultThanksTheDetectiveByName)
{
    addWort({0, 4, 2, 10, 20}, {0, 4, 2, 9, 19}); // 100 + 100 + 90 + 95 = 385
    // The single empty line at the front is a step of the choice itself; withBlanks adds the ones
    // that writing a table line brings with it.
    QStringList expected =
        QStringList{""} + withBlanks({"Detektiv Anna,", "herzlichen Dank für Ihre Mitarbeit!",
                                      "Hiermit verabschieden wir uns von unserem besten Mitarbeiter.",
                                      "Stellen Sie sich neuen Lebensaufgaben!"});
    EXPECT_EQ(showArea(1), expected);
    EXPECT_EQ(dlg.windowTitle(), "Wort-Fahndung");
    EXPECT_EQ(dlg.pn_Top->Caption(), "Tagestipp zur Wort-Fahndung");
    keepShot(dlg, "SingleTipDlg-K1");
    EXPECT_EQ(dlg.XGroup->ItemIndex(), 0);
    EXPECT_FALSE(dlg.XGroup->isVisible());
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(TipDialog, NameComesFromTheLoggedInDetective)
{
    tUser user;
    user.Name = "Jörg";
    CurrentUser = &user;
    addWort({0, 2, 2, 0, 0}, {0, 2, 2, 0, 0}); // 200: K5
    QStringList lines = showArea(1);
    // The global points to a local object, so it is cleared before the checks and before that
    // object goes away.
    CurrentUser = nullptr;
    EXPECT_EQ(lines, QStringList{""} + withBlanks({"Detektiv Jörg,", "Ihre Erfolge sind sichtbar!",
                                                   "Sie fassen etwas mehr als die Hälfte aller", "Memo-Täter."}));
}

TEST_F(TipDialog, AdviceOfThePictureAreaHasOneMoreEmptyLine)
{
    TipNumbers[1] = 3;
    TipNumbers[2] = 3;
    // 1 hit in 4 gives 25, below the limit of 200, so both areas fall to the advice of tip 3.
    addWort({0, 4, 0, 0, 0}, {0, 1, 0, 0, 0}); // 25
    addBild(4, 1);
    QStringList word = showArea(1);
    EXPECT_EQ(word, withBlanks({"Lesen Sie die Worte doch mal laut mit. ", "Das kann sehr beim Einprägen helfen!", "",
                                "", ""}));
    QStringList picture = showArea(2);
    EXPECT_EQ(picture,
              QStringList{""} + withBlanks({"Haben Sie schon versucht, die Bilder ", "laut zu benennen?", "", "", ""}));
    EXPECT_EQ(dlg.pn_Top->Caption(), "Tagestipp zur Bild-Fahndung");
}

TEST_F(TipDialog, TableLinesArePlain)
{
    addTele(6);
    showArea(3);
    for (QTextBlock b = dlg.RichEdit->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            EXPECT_EQ(it.fragment().charFormat().fontWeight(), QFont::Normal) << b.text().toStdString();
}

TEST_F(TipDialog, SpanPraiseByLength)
{
    addTele(6);
    EXPECT_EQ(showArea(3), QStringList{""} + withBlanks({"Hallo Detektiv Anna, Sie leisten eine gute Arbeit!",
                                                         "Gratulation, so arbeitet nur ein echter Detektiv!",
                                                         "Wie wär´s einmal mit einer anderen Aufgabe? "}));
    EXPECT_EQ(dlg.pn_Top->Caption(), "Tagestipp zur Telefonvermittlung");
    EXPECT_EQ(dlg.windowTitle(), "Telefonvermittlung");
    addMemo(12);
    EXPECT_EQ(showArea(4), QStringList{""} + withBlanks({"Wenn Sie nicht für einen Auftritt bei",
                                                         "`Wetten-Dass?´ trainieren wollen, dann wenden ",
                                                         "Sie sich jetzt bitte anderen Aufgaben zu!"}));
    EXPECT_EQ(dlg.pn_Top->Caption(), "Tagestipp zum Memo-Protokoll");
    // The new length 15 replaces 6 as the last record. In the result, index 0 is the choice's
    // empty line, 1 the one before the first table line, and 2 that line itself.
    addTele(15);
    EXPECT_EQ(showArea(3).mid(2, 1), QStringList{"Diese Übung kann Ihnen nichts Neues mehr bieten! "});
}

TEST_F(TipDialog, NoResultShowsAnEmptyTipWithoutMessage)
{
    addTele(kMissing);
    EXPECT_TRUE(showArea(3).isEmpty());
    EXPECT_TRUE(showArea(4).isEmpty()); // no record at all
    addWort({0, 0, 0, 0, 0}, {0, 0, 0, 0, 0});
    EXPECT_TRUE(showArea(1).isEmpty());
    EXPECT_TRUE(showArea(7).isEmpty());
    EXPECT_EQ(dlg.windowTitle(), "--");
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(TipDialog, ShortSpanLoadsTheTipPageOfItsNumber)
{
    // The installation's names may differ in case.
    writeFile(hlp.path() + "/TIP4.RTF", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\qc\\f0 Atmen Sie ruhig\\par "
                                        "und z\\'e4hlen Sie mit.\\par}");
    TipNumbers[3] = 4;
    addTele(5);
    QStringList lines = showArea(3);
    EXPECT_TRUE(lines.contains("Atmen Sie ruhig")) << lines.join('|').toStdString();
    EXPECT_TRUE(lines.contains("und zählen Sie mit.")) << lines.join('|').toStdString();
    keepShot(dlg, "SingleTipDlg-page");
    EXPECT_TRUE(recorder.messages().empty());

    // After a page, table lines of another showing start afresh.
    addTele(9);
    EXPECT_EQ(showArea(3).mid(0, 3), (QStringList{"", "", "Sie sind ein begabter Detektiv!"}));
}

TEST_F(TipDialog, MissingTipPageIsReportedAndLeavesTheTipEmpty)
{
    TipNumbers[4] = 9;
    addMemo(2);
    EXPECT_TRUE(showArea(4).isEmpty());
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_TRUE(recorder.messages()[0].plain);
    // With position 0, rfind looks only at the start of the text, so this checks the prefix
    // without fixing the wording after it.
    EXPECT_EQ(recorder.messages()[0].text.rfind("Fehler: ", 0), 0u) << recorder.messages()[0].text;
    EXPECT_NE(recorder.messages()[0].text.find("tip9.rtf"), std::string::npos);
}

TEST_F(TipDialog, OversizedTipPageIsRefusedAndLeavesTheTipEmpty)
{
    const QString page = hlp.path() + "/tip3.rtf";
    writeFile(page, "{\\rtf1 Atmen Sie ruhig\\par}");
    // Growing the file makes it 20 * 1024 * 1024 bytes without building them in memory; its start
    // is still a readable page, so the refusal must come from the size.
    std::filesystem::resize_file(page.toStdString(), 20u * 1024 * 1024);
    TipNumbers[3] = 3;
    addTele(4);
    EXPECT_TRUE(showArea(3).isEmpty());
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_TRUE(recorder.messages()[0].plain);
    EXPECT_EQ(recorder.messages()[0].text, "Die Hilfe kann nicht angezeigt werden.\nDie Datei " + page.toStdString() +
                                               " ist 20,0 MB groß; eine Hilfeseite darf höchstens 16 MB groß sein.");
}

TEST_F(TipDialog, ControlsArePlacedWhenShown)
{
    showArea(3);
    EXPECT_EQ(dlg.OKBtn->x(), dlg.StatusPanel->width() - dlg.OKBtn->width() - 15);
    EXPECT_EQ(dlg.XGroup->x(), 15);
    EXPECT_EQ(dlg.OKBtn->text(), "&Weiter");
    EXPECT_FALSE(dlg.testBtn->isVisible());
    TestRun = true;
    showArea(3);
    EXPECT_TRUE(dlg.testBtn->isVisible());
}

TEST_F(TipDialog, ChoosingAnotherAreaInTheGroupShowsItsTip)
{
    // This word result would earn the first praise group, so the empty tip after XGroupClick(0)
    // comes from the choice of area and not from a lack of records.
    addWort({0, 4, 2, 10, 20}, {0, 4, 2, 9, 19});
    addTele(6);
    showArea(3);
    // Only the area of the showing has a result; another area stays empty.
    dlg.XGroupClick(0);
    EXPECT_TRUE(viewLines(dlg.RichEdit).isEmpty());
    EXPECT_EQ(dlg.pn_Top->Caption(), "Tagestipp zur Wort-Fahndung");
    dlg.XGroupClick(2);
    EXPECT_EQ(viewLines(dlg.RichEdit).value(2), "Hallo Detektiv Anna, Sie leisten eine gute Arbeit!");
}

TEST_F(TipDialog, TestButtonLoadsAChosenPage)
{
    TestRun = true;
    writeFile(hlp.path() + "/probe.rtf", "{\\rtf1 Probeseite\\par}");
    QString chosen = hlp.path() + "/probe.rtf";
    // The chooser captures the path by reference, so each later change of it decides what the next
    // click receives.
    dlg.SetFileChooser([&](QWidget*) { return chosen; });
    showArea(3);
    dlg.testBtn->click();
    EXPECT_TRUE(viewLines(dlg.RichEdit).contains("Probeseite"));
    chosen = hlp.path() + "/fehlt.rtf";
    dlg.testBtn->click();
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0].text.rfind("Fehler: ", 0), 0u);
    // An empty path stands for a cancelled choice: the count stays at the one message from the
    // missing file.
    chosen.clear();
    dlg.testBtn->click();
    EXPECT_EQ(recorder.messages().size(), 1u);
}

TEST_F(TipDialog, WeiterEndsWithResultOne)
{
    addTele(6);
    dlg.SetWorkArea(3);
    // ShowModal does not return until the window ends, so the click is queued first and runs from
    // its event loop.
    QTimer::singleShot(0, [&] { dlg.OKBtn->click(); });
    EXPECT_EQ(dlg.ShowModal(), 1);
}

TEST_F(TipDialog, EscapeEndsAsCancel)
{
    addTele(6);
    dlg.SetWorkArea(3);
    QTimer::singleShot(
        0, [&] { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dlg, Qt::Key_Escape); });
    EXPECT_EQ(dlg.ShowModal(), 2);
    EXPECT_FALSE(dlg.isVisible());
}

// The tip's text, its table lines and a loaded page alike, grows with the
// window on a large screen.
TEST_F(TipDialog, PageTextGrowsWithTheWindow)
{
    writeFile(hlp.path() + "/tip4.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs24 Atmen Sie ruhig\\par}");
    TipNumbers[3] = 4;
    struct Screen {
        int width, height;
    };
    for (const Screen screen : {Screen{800, 600}, Screen{1024, 768}, Screen{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(screen.width));
        TSingleTipDlg scaled;
        const ScaleFactors f = ComputeScaleFactors(1.0, screen.width, screen.height);
        ScaleWindow(&scaled, f, screen.width, screen.height);
        // Growth follows the width alone: at 1920 by 1080 it is 2.4, not the 1.8 of the height, so
        // the box font becomes 55.2, rounded to 55 pixels.
        const double grow = screen.width / 800.0;
        EXPECT_EQ(scaled.RichEdit->font().pixelSize(), qRound(23 * grow));

        SessionResults->TeleResults.clear();
        addTele(5);
        scaled.SetWorkArea(3);
        scaled.show();
        QApplication::processEvents();
        const QTextCharFormat page = scaled.RichEdit->document()->begin().begin().fragment().charFormat();
        EXPECT_EQ(scaled.RichEdit->document()->begin().text(), "Atmen Sie ruhig");
        // The page's font size is given in half points, so 24 means 12 points; at 1024 wide it
        // grows by 1.28 to 15.36.
        EXPECT_DOUBLE_EQ(page.fontPointSize(), 12 * grow);
        scaled.hide();

        SessionResults->TeleResults.clear();
        addTele(9);
        // Showing again without SetWorkArea keeps area 3 and picks up the new record.
        scaled.show();
        QApplication::processEvents();
        // Table lines are written in the box's own font.
        EXPECT_TRUE(viewLines(scaled.RichEdit).contains("Sie sind ein begabter Detektiv!"));
        EXPECT_EQ(scaled.RichEdit->document()->defaultFont().pixelSize(), qRound(23 * grow));
        keepShot(scaled, ("SingleTipDlg-" + std::to_string(screen.width)).c_str());
        scaled.hide();
    }
}
