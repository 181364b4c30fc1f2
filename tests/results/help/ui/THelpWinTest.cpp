/*
 * Tests the help window from the topic name to the page on screen, and the RTF reader on the pages
 * it shows. The fixture sends HlpDir to a temporary folder with three small pages and restores the
 * globals and the topic handler afterwards. Tests either go through ShowHelpTopic, which needs the
 * handler installed first, or build a THelpWin and set HelpFile before ShowModal. As ShowModal
 * blocks, checks on the open window run in an OnModal callback, while message boxes are caught by
 * a recorder or a handler. TestRun switches the window from reading to editing and has to be set
 * before the window is built.
 */
#include "core/Globals.h"
#include "core/Paths.h"
#include "support/ModalHelper.h"
#include "results/help/ui/HelpTopicHandler.h"
#include "results/help/ui/THelpWin.h"
#include "richtext/RtfDescribe.h"
#include "richtext/RtfReader.h"
#include "richtext/ui/TViewRichEdit.h"
#include "support/MessageRecorder.h"
#include "widgets/HelpTopic.h"
#include "widgets/Scaling.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <cstdlib>

namespace {

// Later tests depend on these formats: \fs counts half points, so the heading has 20 points and
// the body 14, and \cf1 is the colour 0, 0, 128. After \b0 and \i0 the first blank only ends the
// control word, so a second one is needed where a blank should appear in the text.
const char* kPage19 =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fnil Comic Sans MS;}}"
    "{\\colortbl ;\\red0\\green0\\blue128;}"
    "\\pard\\qc\\b\\fs40\\cf1 Hilfe zum Datenexport\\par"
    "\\pard\\plain\\f1\\fs28 Hier w\\'e4hlen Sie den \\b Detektiv\\b0  und den \\i Zeitraum\\i0 .\\par}";

std::string readFile(const std::string& path)
{
    std::string bytes;
    ReadWholeFile(path, bytes);
    return bytes;
}

class HelpWinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedHlp_ = HlpDir;
        savedData_ = DataDir;
        savedTestRun_ = TestRun;
        HlpDir = WithTrailingBackslash(dir_.path().toStdString());
        // Reading mode is the default here; tests of the editor set the flag themselves.
        TestRun = false;
        write("HLP19.rtf", kPage19);
        write("stat.rtf", "{\\rtf1 Erkl\\'e4rung der Tagesergebnisse\\par}");
        write("hlp4.rtf", "{\\rtf1 Wort-Fahndung\\par}");
    }
    void TearDown() override
    {
        HlpDir = savedHlp_;
        DataDir = savedData_;
        TestRun = savedTestRun_;
        // The handler is global, so one installed by a test would otherwise stay active for the
        // tests after it.
        SetHelpTopicHandler(nullptr);
    }
    // The text is written up to its first zero byte. A failed open ends this helper only, not the
    // calling test.
    void write(const char* name, const char* text)
    {
        QFile f(dir_.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    std::string path(const char* name) const { return HlpDir + name; }

    QTemporaryDir dir_;
    std::string savedHlp_, savedData_;
    bool savedTestRun_ = false;
};

// What a window showed, captured while it was open.
struct Seen {
    // Stays false when the topic opens no help window, which is what some cases expect.
    bool shown = false;
    QString title;
    QString text;
    std::string helpFile;
    QImage shot;
};

// The window is created behind ShowHelpTopic, so the test has no pointer to it. The callback
// copies out what the caller checks and then presses OK, which lets ShowHelpTopic return.
Seen showTopic(const QString& topic)
{
    Seen seen;
    ModalGuard guard;
    QPointer<QTimer> poll = OnModal([&seen](QWidget* w) {
        auto* win = qobject_cast<THelpWin*>(w);
        if (!win)
            return;
        seen.shown = true;
        seen.title = win->windowTitle();
        seen.text = win->RichEdit->toPlainText();
        seen.shot = win->grab().toImage();
        seen.helpFile = win->HelpFile;
        win->OKBtn->click();
    }, 2000);
    ShowHelpTopic(topic);
    // The callback refers to the local variable seen. For a topic without a window it has not run,
    // and polling has to end before this function returns, or it could write to a variable that is
    // gone.
    StopPoll(poll);
    return seen;
}

TEST_F(HelpWinTest, TopicsOpenTheirPagesThroughTheHook)
{
    InstallHelpTopicHandler();
    struct Case {
        const char* topic;
        const char* page;  // nullptr: no window
        const char* text;
    } cases[] = {
        {"ExportDlg", "HLP19.rtf", "Hilfe zum Datenexport\nHier wählen Sie den Detektiv und den Zeitraum."},
        {"exportdlg", "HLP19.rtf", "Hilfe zum Datenexport\nHier wählen Sie den Detektiv und den Zeitraum."},
        {"WORTDLG", "hlp4.rtf", "Wort-Fahndung"},
        {"stat", "stat.rtf", "Erklärung der Tagesergebnisse"},
        {"Stat", nullptr, nullptr},
        {"BmpTastDlg", nullptr, nullptr},
        {"MainWin", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // A fresh recorder for each case keeps the messages of one topic from counting against the
        // next. A topic without a page must stay silent as well as closed.
        MessageRecorder rec;
        Seen seen = showTopic(c.topic);
        EXPECT_EQ(seen.shown, c.page != nullptr) << c.topic;
        EXPECT_TRUE(rec.messages().empty()) << c.topic;
        if (!c.page)
            continue;
        EXPECT_EQ(seen.helpFile, path(c.page)) << c.topic;
        EXPECT_EQ(seen.text.toStdString(), c.text) << c.topic;
        EXPECT_EQ(seen.title, "Hilfe [Programmrelease: 05.02.2010]");
    }
}

TEST_F(HelpWinTest, ShownReadOnlyWithOkCentredInStatusPanel)
{
    MessageRecorder rec;
    THelpWin win;
    // The release text is added to the title only when the window is shown; the callback sees the
    // longer one.
    EXPECT_EQ(win.windowTitle(), "Hilfe");
    win.HelpFile = path("HLP19.rtf");
    ModalGuard guard;
    bool checked = false;
    OnModal([&](QWidget*) {
        checked = true;
        EXPECT_EQ(win.windowTitle(), "Hilfe [Programmrelease: 05.02.2010]");
        EXPECT_TRUE(win.RichEdit->isVisible());
        EXPECT_FALSE(win.WriteMemo->isVisible());
        EXPECT_FALSE(win.SaveBtn->isVisible());
        EXPECT_TRUE(win.RichEdit->isReadOnly());
        EXPECT_EQ(win.StatusPanel->height(), 40);
        // QRect::bottom() is top + height - 1, so a panel flush with the lower edge ends at height
        // - 1.
        EXPECT_EQ(win.StatusPanel->geometry().bottom(), win.height() - 1);
        EXPECT_EQ(win.StatusPanel->Color(), QColor(42, 101, 154));
        EXPECT_EQ(win.OKBtn->width(), 300);
        EXPECT_EQ(win.OKBtn->text(), "&OK");
        // Half of the button's width of 300 is 150, which puts its centre on the centre of the
        // panel.
        EXPECT_EQ(win.OKBtn->x(), win.StatusPanel->width() / 2 - 150);
        EXPECT_EQ(win.RichEdit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(win.RichEdit->palette().color(QPalette::Base), QColor(192, 192, 192));
        EXPECT_EQ(win.size(), QApplication::primaryScreen()->geometry().size());
        // Return acts as OK in the reading view, so ShowModal gives 1. In the editor the same key
        // starts a new line.
        QTest::keyClick(&win, Qt::Key_Return);
    });
    EXPECT_EQ(win.ShowModal(), 1);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(rec.messages().empty());
}

TEST_F(HelpWinTest, ClosingThroughTheWindowSystemOrEscapeEndsAsCancel)
{
    MessageRecorder rec;
    for (bool escape : {false, true}) {
        THelpWin win;
        win.HelpFile = path("HLP19.rtf");
        ModalGuard guard(5000);
        OnModal([&](QWidget*) {
            // The key goes to the text view, not to the window, so Escape has to work from inside
            // the view too.
            if (escape)
                QTest::keyClick(win.RichEdit, Qt::Key_Escape);
            else
                win.close();
        });
        // 2 is the cancel result, as opposed to the 1 that OK gives.
        EXPECT_EQ(win.ShowModal(), 2) << (escape ? "Escape" : "closed");
    }
}

TEST_F(HelpWinTest, UnreadablePageGivesMessageAndClosesItself)
{
    MessageRecorder rec;
    THelpWin win;
    // SetUp writes no hlp7.rtf, so this page does not exist. No callback presses a button here:
    // the window has to close on its own for ShowModal to return.
    win.HelpFile = path("hlp7.rtf");
    ModalGuard guard(5000);
    EXPECT_EQ(win.ShowModal(), 2);
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].kind, 1);
    EXPECT_EQ(rec.messages()[0].buttons, 4);
    EXPECT_NE(rec.messages()[0].text.find("Die Hilfe kann nicht angezeigt werden.\n\r"), std::string::npos);
    EXPECT_NE(rec.messages()[0].text.find(path("hlp7.rtf")), std::string::npos);
    EXPECT_FALSE(win.LoadedOk());
}

// A help page far larger than any page of the installation is refused
// before it is read, in the reading view and in the editing view of a test
// run alike.
TEST_F(HelpWinTest, OversizedPageIsRefusedWithItsSize)
{
    write("hlp7.rtf", "{\\rtf1 x\\par}");
    // The small page is stretched to 52,428,800 bytes without writing them out. The message counts
    // a megabyte as 1024 * 1024 bytes and uses a decimal comma, hence 50,0 MB.
    std::filesystem::resize_file(path("hlp7.rtf"), 50u * 1024 * 1024);
    for (bool testRun : {false, true}) {
        TestRun = testRun;
        MessageRecorder rec;
        THelpWin win;
        win.HelpFile = path("hlp7.rtf");
        ModalGuard guard(5000);
        EXPECT_EQ(win.ShowModal(), 2);
        ASSERT_EQ(rec.messages().size(), 1u);
        EXPECT_EQ(rec.messages()[0].kind, 1);
        EXPECT_EQ(rec.messages()[0].text, "Die Hilfe kann nicht angezeigt werden.\n\rDie Datei " + path("hlp7.rtf") +
                                              " ist 50,0 MB groß; eine Hilfeseite darf höchstens 16 MB groß sein.");
        EXPECT_FALSE(win.LoadedOk());
    }
}

TEST_F(HelpWinTest, DeeplyNestedPageOpensWithANoteThatItWasCut)
{
    // The braces are balanced, so only the depth of 100,000 groups is unusual. "Oben" stands
    // before them and is kept, "innen" lies at the bottom and is lost, and the note comes first as
    // a paragraph of its own.
    const std::string deep = "{\\rtf1 Oben" + std::string(100000, '{') + "innen" + std::string(100000, '}') + "\\par}";
    write("hlp4.rtf", deep.c_str());
    InstallHelpTopicHandler();
    MessageRecorder rec;
    Seen seen = showTopic("WortDlg");
    EXPECT_TRUE(seen.shown);
    // With QUORVEL_SHOT_DIR set, a picture of the window is kept there for a look by eye.
    if (const QString dir = qEnvironmentVariable("QUORVEL_SHOT_DIR"); !dir.isEmpty())
        seen.shot.save(dir + "/HelpWin-cut-page.png");
    EXPECT_EQ(seen.text.toStdString(),
              "Hinweis: Diese Seite ist zu tief verschachtelt und wird gekürzt angezeigt; ein Teil des Inhalts "
              "fehlt.\nOben");
    EXPECT_TRUE(rec.messages().empty());
}

TEST_F(HelpWinTest, MissingPageThroughTheHookDoesNotCrash)
{
    // The topic still resolves to a path when its page is gone, so the window is the one to report
    // it, with exactly one message.
    QFile::remove(dir_.filePath("hlp4.rtf"));
    InstallHelpTopicHandler();
    MessageRecorder rec;
    ModalGuard guard(5000);
    ShowHelpTopic("WortDlg");
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_NE(rec.messages()[0].text.find("hlp4.rtf"), std::string::npos);
}

TEST_F(HelpWinTest, F11ShowsTheDataPath)
{
    DataDir = "/srv/Quorvel/Daten/";
    struct Call {
        std::string text;
        int kind, buttons, help;
    };
    std::vector<Call> calls;
    // This handler records the help number along with the text, kind and buttons, and answers each
    // box with 1.
    XMsgHandler old = SetXMsgHandler([&calls](const std::string& t, int k, int b, int h) {
        calls.push_back({t, k, b, h});
        return 1;
    });
    THelpWin win;
    win.HelpFile = path("HLP19.rtf");
    ModalGuard guard;
    OnModal([&](QWidget*) {
        QTest::keyClick(win.RichEdit, Qt::Key_F11);
        win.OKBtn->click();
    });
    win.ShowModal();
    // The old handler returns before the ASSERT below, which may leave the test early; the lambda
    // refers to calls, which ends with this function.
    SetXMsgHandler(old);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "Datenspeicherpfad: /srv/Quorvel/Daten/");
    EXPECT_EQ(calls[0].kind, 2);
    EXPECT_EQ(calls[0].buttons, 4);
    EXPECT_EQ(calls[0].help, 2222);
}

TEST_F(HelpWinTest, TestRunEditsAndSavesThePageAfterAsking)
{
    TestRun = true;
    const std::string file = path("HLP19.rtf");
    const std::string before = readFile(file);
    MessageRecorder rec;
    // The answers are used in this order: the first click on Save gets No, the second Yes.
    rec.answer(mrNo);
    rec.answer(mrYes);
    THelpWin win;
    win.HelpFile = file;
    ModalGuard guard;
    std::string afterNo;
    OnModal([&](QWidget*) {
        EXPECT_FALSE(win.RichEdit->isVisible());
        EXPECT_TRUE(win.WriteMemo->isVisible());
        EXPECT_TRUE(win.SaveBtn->isVisible());
        EXPECT_FALSE(win.WriteMemo->isReadOnly());
        EXPECT_TRUE(win.WriteMemo->toPlainText().startsWith("Hilfe zum Datenexport"));
        win.WriteMemo->moveCursor(QTextCursor::End);
        QTest::keyClick(win.WriteMemo, Qt::Key_Return);  // a new line, the window stays
        QTest::keyClicks(win.WriteMemo, "Neuer Absatz");
        EXPECT_TRUE(win.isVisible());
        win.SaveBtn->click();  // answered No
        // Read between the two clicks, because after the second one the file has changed and the
        // effect of No could no longer be seen.
        afterNo = readFile(file);
        win.SaveBtn->click();  // answered Yes
        win.OKBtn->click();
    });
    EXPECT_EQ(win.ShowModal(), 1);
    EXPECT_EQ(afterNo, before);
    ASSERT_EQ(rec.messages().size(), 2u);
    for (const RecordedMessage& m : rec.messages()) {
        EXPECT_EQ(m.text, "Möchten Sie " + file + " wirklich speichern?");
        EXPECT_EQ(m.kind, 3);
        EXPECT_EQ(m.buttons, 3);
    }

    // Our reader sees the old page with its formats and the new paragraph.
    const std::string saved = readFile(file);
    ASSERT_NE(saved, before);
    RtfReadResult r = ReadRtf(saved);
    ASSERT_TRUE(r.isRtf);
    ASSERT_EQ(r.document.paragraphs.size(), 3u);
    // The description reads as centred, bold, 40 half points, colour 0, 0, 128 and Arial, which is
    // the heading of kPage19 unchanged after a round trip through the editor.
    EXPECT_EQ(DescribeParagraph(r.document.paragraphs[0]), "C:(b,fs40,#000080,f=Arial)Hilfe zum Datenexport");
    EXPECT_EQ(r.document.paragraphs[1].Text(), "Hier wählen Sie den Detektiv und den Zeitraum.");
    EXPECT_EQ(r.document.paragraphs[2].Text(), "Neuer Absatz");

    // So does another program's reader.
    if (std::system("command -v unrtf >/dev/null 2>&1") == 0) {
        std::string html;
        if (FILE* p = popen(("unrtf --html '" + file + "' 2>/dev/null").c_str(), "r")) {
            char buf[4096];
            std::size_t n;
            // The buffer is not zero-terminated and the last block is usually shorter, so exactly
            // n bytes are appended.
            while ((n = fread(buf, 1, sizeof buf, p)) > 0)
                html.append(buf, n);
            pclose(p);
        }
        EXPECT_NE(html.find("Hilfe zum Datenexport"), std::string::npos) << html;
        // The expected text stops before "Detektiv", which is bold and would be preceded by tags
        // in the HTML.
        EXPECT_NE(html.find("Hier w&auml;hlen Sie den"), std::string::npos) << html;
        EXPECT_NE(html.find("Neuer Absatz"), std::string::npos) << html;
    }
}

// The point size of a block's first run of text.
double firstRunPoints(const QTextBlock& block)
{
    // An invalid block gives 0, so a missing paragraph shows up as a wrong size in the caller's
    // comparison.
    return block.isValid() ? block.begin().fragment().charFormat().fontPointSize() : 0.0;
}

// On a large screen the page's text grows with the window, in the view as
// in the test run's editor; saved from there, the page keeps its own sizes.
TEST_F(HelpWinTest, PageTextGrowsWithTheScreenAndIsSavedAtItsOwnSizes)
{
    // The width factor is 1920 / 800 = 2.4. It is confirmed before ScaleForms changes the scaling
    // for the whole program.
    const ScaleFactors large = ComputeScaleFactors(1.0, 1920, 1080);
    ASSERT_DOUBLE_EQ(large.sx, 2.4);
    ScaleForms(large, 1920, 1080);
    for (bool testRun : {false, true}) {
        SCOPED_TRACE(testRun ? "test run" : "view");
        TestRun = testRun;
        MessageRecorder rec;
        rec.answer(mrYes);
        THelpWin win;
        win.HelpFile = path("HLP19.rtf");
        ModalGuard guard;
        double heading = 0, body = 0;
        int pagePixels = 0;
        OnModal([&](QWidget*) {
            // The cast gives both branches one pointer type, so the checks below serve the view
            // and the editor alike.
            QTextEdit* page = testRun ? win.WriteMemo : static_cast<QTextEdit*>(win.RichEdit);
            heading = firstRunPoints(page->document()->begin());
            body = firstRunPoints(page->document()->begin().next());
            pagePixels = page->font().pixelSize();
            // Only the second pass saves, and it uses up the Yes queued above; the first pass asks
            // nothing.
            if (testRun)
                win.SaveBtn->click();
            win.OKBtn->click();
        });
        EXPECT_EQ(win.ShowModal(), 1);
        EXPECT_DOUBLE_EQ(heading, 20 * 2.4); // \fs40
        EXPECT_DOUBLE_EQ(body, 14 * 2.4);    // \fs28
        // 19 * 2.4 is 45.6, rounded to 46. The point sizes keep their fraction: 14 points become
        // 33.6.
        EXPECT_EQ(pagePixels, 46);           // 19 px grown
    }
    // Puts the scaling back to its base of 800 by 600, since later tests check unscaled sizes such
    // as the 300 pixel button.
    ScaleForms(ScaleFactors{}, 800, 600);

    RtfReadResult r = ReadRtf(readFile(path("HLP19.rtf")));
    ASSERT_EQ(r.document.paragraphs.size(), 2u);
    EXPECT_EQ(DescribeParagraph(r.document.paragraphs[0]), "C:(b,fs40,#000080,f=Arial)Hilfe zum Datenexport");
    ASSERT_FALSE(r.document.paragraphs[1].runs.empty());
    // The editor showed 33.6 points, about 67 half points. Finding 28 again shows that the growth
    // was taken out when saving.
    EXPECT_EQ(r.document.paragraphs[1].runs[0].format.halfPoints, 28);
}

// The generated installation's help folder; empty when it does not exist.
std::string installedHelpDir()
{
    const char* layout = std::getenv("QUORVEL_INSTALL_LAYOUT");
    // The inner call separates the layout folder from HLP, the outer one ends the result so that
    // file names can be appended. The environment variable takes precedence over the folder
    // compiled in.
    std::string dir = WithTrailingBackslash(WithTrailingBackslash(layout ? layout : QUORVEL_TEST_LAYOUT_DIR) + "HLP");
    return DirectoryExists(dir) ? dir : std::string();
}

TEST_F(HelpWinTest, EveryInstalledPageReads)
{
    const std::string hlp = installedHelpDir();
    if (hlp.empty())
        GTEST_SKIP() << "installation data not generated";
    // Together 29 pages: stat, hlp1 to hlp19 and tip1 to tip9.
    std::vector<std::string> names{"stat.rtf"};
    for (int i = 1; i <= 19; ++i)
        names.push_back("hlp" + std::to_string(i) + ".rtf");
    for (int i = 1; i <= 9; ++i)
        names.push_back("tip" + std::to_string(i) + ".rtf");
    for (const std::string& name : names) {
        // An ASSERT, because the checks that follow mean nothing without the bytes. The name on
        // disk may differ in case, hence the search.
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(FindFileNoCase(hlp, name), bytes)) << name;
        RtfReadResult r = ReadRtf(bytes);
        EXPECT_TRUE(r.isRtf) << name;
        EXPECT_GE(r.document.PlainText().size(), 20u) << name;
        EXPECT_EQ(r.document.PlainText().find('\\'), std::string::npos) << name << ": a control word shown as text";
        // The same page also goes through the widget's own loading, which can fail separately from
        // the reader.
        TViewRichEdit view;
        std::string error;
        EXPECT_TRUE(view.LoadFromFile(FindFileNoCase(hlp, name), &error)) << error;
        EXPECT_FALSE(view.toPlainText().trimmed().isEmpty()) << name;
        // QUORVEL_SHOT_DIR keeps a picture of every page for looking at.
        if (const char* shots = std::getenv("QUORVEL_SHOT_DIR")) {
            // The view is never shown, so it needs a size before grab() renders it.
            view.resize(800, 560);
            view.grab().save(QString::fromStdString(WithTrailingBackslash(shots) + name + ".png"));
        }
    }
}

TEST_F(HelpWinTest, RenderedPageShowsText)
{
    // The installation's own page when it has been generated, else ours.
    std::string page = path("HLP19.rtf");
    const std::string hlp = installedHelpDir();
    if (!hlp.empty() && FileExistsNoCase(hlp, "hlp19.rtf"))
        page = FindFileNoCase(hlp, "hlp19.rtf");
    MessageRecorder rec;
    THelpWin win;
    win.HelpFile = page;
    QImage shot;
    ModalGuard guard;
    OnModal([&](QWidget*) {
        shot = win.grab().toImage();
        win.OKBtn->click();
    });
    win.ShowModal();
    // The pixel checks below need a real image; a null one means that the callback never took the
    // picture.
    ASSERT_FALSE(shot.isNull());
    shot.save("help_window.png");
    EXPECT_TRUE(rec.messages().empty());
    // The page area is silver with dark text on it.
    QRect client = win.Clientpanel->geometry();
    int dark = 0;
    // Only the top 200 rows are searched, and the 30 pixels at the right are left out so that the
    // scroll bar does not count as text. Silver has a grey value of 192; the heading's dark blue
    // comes to 20 and is counted.
    for (int y = client.top(); y < client.top() + 200; ++y)
        for (int x = client.left(); x < client.right() - 30; ++x)
            if (qGray(shot.pixel(x, y)) < 100)
                ++dark;
    EXPECT_GT(dark, 200);
    // This point near the lower right corner lies left of the scroll bar and is expected to be
    // free of text, so it has to show the plain page colour.
    EXPECT_EQ(QColor(shot.pixel(client.right() - 40, client.bottom() - 5)), QColor(192, 192, 192));
}

} // namespace
