/*
 * Checks the message window from its text to its modal result: how a message is split into lines,
 * which heading and buttons it gets, how large it becomes and what keys and clicks return. The
 * tests of layout and texts only construct the window and read it, without a modal loop. The tests
 * of results must queue their key or click before ShowModal, because that call returns only when
 * the window has been closed. The screen size is passed to the constructor, so the expected
 * positions do not depend on the real screen.
 */
#include "support/ModalHelper.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/TxMsgDlg.h"
#include "widgets/tViewMemo.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Follows the order of ShownButtons and keeps the & of each label, so one comparison covers the
// choice of buttons, their order and their shortcut letters.
QStringList captions(const TxMsgDlg& dlg)
{
    QStringList out;
    for (TButton* b : dlg.ShownButtons())
        out << b->text();
    return out;
}

// Presses a key in the next modal window and returns what exec() gave.
int execWithKey(TxMsgDlg& dlg, Qt::Key key)
{
    // Must be registered before ShowModal: that call blocks, and this key press is what ends it.
    OnModal([key](QWidget* w) { QTest::keyClick(w, key); });
    return dlg.ShowModal();
}
} // namespace

struct SplitCase {
    const char* text;
    QStringList lines;
};

class XMsgSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(XMsgSplit, BreaksOnlyAtLineFeedCarriageReturn)
{
    EXPECT_EQ(TxMsgDlg::SplitMessage(QString::fromUtf8(GetParam().text)), GetParam().lines);
}

// Every non-empty text gets a blank line in front. Only the pair line feed, carriage return
// breaks: a lone line feed vanishes ("A\nB" gives "AB"), and in the reverse pair the carriage
// return stays in the text. The pair alone gives three empty lines, the leading one and the two
// empty halves; an empty text gives just one.
INSTANTIATE_TEST_SUITE_P(Cases, XMsgSplit,
                         ::testing::Values(SplitCase{"A\n\rB", {"", "A", "B"}}, SplitCase{"A\nB", {"", "AB"}},
                                           SplitCase{"A\r\nB", {"", "A\rB"}}, SplitCase{"", {""}},
                                           SplitCase{"\n\r", {"", "", ""}},
                                           SplitCase{"Ä\n\r\n\rÖ", {"", "Ä", "", "Ö"}}));

TEST(XMsg, HeadingsPerKind)
{
    EXPECT_EQ(TxMsgDlg::HeadingFor(0), "  Achtung:");
    EXPECT_EQ(TxMsgDlg::HeadingFor(1), "  Fehlermeldung: ");
    EXPECT_EQ(TxMsgDlg::HeadingFor(2), "  Hinweis:");
    EXPECT_EQ(TxMsgDlg::HeadingFor(3), "  Bitte bestätigen Sie: ");
    // A kind without a heading of its own gives an empty text.
    EXPECT_EQ(TxMsgDlg::HeadingFor(7), "");
}

struct ButtonCase {
    int set;
    QStringList shown;
};

class XMsgButtons : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(XMsgButtons, ShowsTheSetInFixedOrder)
{
    TxMsgDlg dlg("Text", 2, GetParam().set, 800, 600);
    EXPECT_EQ(captions(dlg), GetParam().shown);
}

// Set 0 still shows OK, so the window can always be answered with a button. 11 is 3 + 8 and adds
// Abbrechen to the two buttons of 3, while 128 stands for all eight buttons at once.
INSTANTIATE_TEST_SUITE_P(
    Sets, XMsgButtons,
    ::testing::Values(
        ButtonCase{4, {"OK"}}, ButtonCase{0, {"OK"}}, ButtonCase{3, {"&Ja", "&Nein"}},
        ButtonCase{11, {"&Ja", "&Nein", "Abbrechen"}}, ButtonCase{1 << 10, {"&Hilfe"}},
        ButtonCase{128, {"&Ja", "&Nein", "OK", "Abbrechen", "&Hilfe", "Abbruch", "&Wiederholen", "&Ignorieren"}}));

TEST(XMsg, OneLineMessageShowsBlankLineAndText)
{
    TxMsgDlg dlg("A\n\rB", 2, 4, 800, 600);
    EXPECT_EQ(dlg.Heading()->Caption(), "  Hinweis:");
    EXPECT_EQ(dlg.Memo()->Lines(), (QStringList{"", "A", "B"}));
}

TEST(XMsg, EmptyTextKeepsDesignWidth)
{
    TxMsgDlg dlg("", 2, 4, 800, 600);
    QFontMetrics fm(dlg.Memo()->font());
    EXPECT_EQ(dlg.width(), 660);
    // An empty text counts as one line: a single font height plus 3, and 200 for the rest of the
    // window.
    EXPECT_EQ(dlg.height(), fm.height() + 3 + 200);
    EXPECT_EQ(dlg.x(), (800 - 660) / 2);
}

TEST(XMsg, SizeFollowsTextAndButtons)
{
    const QString text = "Eine Zeile\n\rund noch eine etwas längere Zeile";
    TxMsgDlg dlg(text, 3, 11, 1600, 1200);
    QFontMetrics fm(dlg.Memo()->font());
    // The second line is the wider one, so it alone decides the text's share of the width.
    int maxWidth = fm.horizontalAdvance("und noch eine etwas längere Zeile");
    EXPECT_EQ(dlg.width(), std::max(maxWidth, 3 * 132) + 250);
    // Three lines: the blank one in front and the two of the text.
    EXPECT_EQ(dlg.height(), (fm.height() + 3) * 3 + 200);
    // Slot, button width and gap from the bottom strip's width.
    int slot = (dlg.width() - 60) / 3;
    // Half the slot, held between 130 and 200. If the text is narrower than 396, the window is 396
    // + 250 = 646 wide, the slot 586 / 3 = 195, the button 130 instead of 97, and the gap (195 -
    // 130) / 2 = 32. The first button then starts at 32 + 30 = 62, the second at 256.
    int w = std::clamp(slot / 2, 130, 200);
    int g = (slot - w) / 2;
    QList<TButton*> b = dlg.ShownButtons();
    ASSERT_EQ(b.size(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(b[k]->width(), w);
        EXPECT_EQ(b[k]->x(), (2 * g + w) * k + g + 30);
        EXPECT_EQ(b[k]->y(), 8);
    }
}

TEST(XMsg, ManyButtonsOnShortTextUseNarrowWidth)
{
    // Eight buttons ask for max(text, 8 * 132) + 250 = 1306 pixels, more
    // than the screen holds.
    TxMsgDlg dlg("x", 0, 128, 800, 600);
    EXPECT_EQ(dlg.width(), 800);
    EXPECT_EQ(dlg.x(), 0);
}

// A text wider than the screen wraps its lines in a window that leaves a
// twentieth of the screen free on each side.
TEST(XMsg, WiderThanScreenWrapsWithMargins)
{
    const QString words = QString("Wort ").repeated(80);
    // One word without any space and one text of many words, so breaking inside a word is covered
    // as well as breaking between words.
    for (const QString& text : {QString(400, 'W'), words}) {
        TxMsgDlg dlg(text, 0, 4, 800, 600);
        EXPECT_EQ(dlg.x(), 40);
        EXPECT_EQ(dlg.width(), 720);
        EXPECT_LE(dlg.y() + dlg.height(), 600);
    }
}

TEST(XMsg, KeysGiveResults)
{
    {
        TxMsgDlg dlg("A", 2, 4, 800, 600);
        EXPECT_EQ(execWithKey(dlg, Qt::Key_Return), 1);
    }
    {
        TxMsgDlg dlg("A", 2, 4, 800, 600);
        // Escape gives 2 although this set shows only OK; below it gives 2 for a yes/no question
        // too, not the 7 of &Nein.
        EXPECT_EQ(execWithKey(dlg, Qt::Key_Escape), 2);
    }
    {
        TxMsgDlg dlg("Frage?", 3, 3, 800, 600);
        EXPECT_EQ(execWithKey(dlg, Qt::Key_Return), 6);
    }
    {
        TxMsgDlg dlg("Frage?", 3, 3, 800, 600);
        EXPECT_EQ(execWithKey(dlg, Qt::Key_Escape), 2);
    }
}

TEST(XMsg, ButtonsGiveTheirResultsAndHelpDoesNothing)
{
    // Indexed by the button's number in TxMsgDlg::Btn; -1 marks the one button that must leave the
    // window open.
    const int expected[] = {6, 7, 1, 2, -1, 3, 4, 5};
    for (int b = 0; b < TxMsgDlg::ButtonCount; ++b) {
        TxMsgDlg dlg("A", 2, 128, 800, 600);
        TButton* button = dlg.Button(static_cast<TxMsgDlg::Btn>(b));
        if (expected[b] < 0) {
            // The second timer is started after the click and closes the window with 99. Had the
            // click itself closed it, ShowModal would have returned another value.
            QTimer::singleShot(0, [&] {
                QTest::mouseClick(button, Qt::LeftButton);
                QTimer::singleShot(0, [&] { dlg.done(99); });
            });
            EXPECT_EQ(dlg.ShowModal(), 99);
            continue;
        }
        QTimer::singleShot(0, [&] { QTest::mouseClick(button, Qt::LeftButton); });
        EXPECT_EQ(dlg.ShowModal(), expected[b]) << b;
    }
}
