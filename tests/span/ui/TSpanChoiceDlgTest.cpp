/*
 * Drives the small dialogs shown around a span exercise by simulated clicks and keys and checks
 * their texts, layout and results. A test shows a dialog, selects a radio button or leaves the
 * choice open, then presses a button and reads the result: 1 after OKBtn, 2 after CancelBtn or
 * Escape. Message boxes and help requests are caught by recorders, which are created before the
 * dialog so that they are in place when it acts. Most tests use show() and keep control; where
 * ShowModal() blocks, the input is queued beforehand with a single-shot timer.
 */
#include "core/Globals.h"
#include "span/ui/TChooseModeDlg.h"
#include "span/ui/TLevelDlg.h"
#include "span/ui/TSndBmpInfDlg.h"
#include "span/ui/TTeleInfoDlg.h"
#include "support/MessageRecorder.h"
#include "widgets/HelpTopic.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/TRadioGroup.h"
#include "widgets/tViewMemo.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Collects the requested help topics in order. The handler is one global slot and captures this,
// so the destructor has to clear it before topics goes away. It clears the slot instead of
// restoring an earlier handler, so two spies must not overlap.
struct HelpSpy {
    HelpSpy()
    {
        SetHelpTopicHandler([this](const QString& t) { topics << t; });
    }
    ~HelpSpy() { SetHelpTopicHandler(nullptr); }
    QStringList topics;
};

// Sets the global TestRun for one scope and puts the old value back even when an ASSERT leaves the
// test early, so later tests don't inherit it.
struct TestRunScope {
    explicit TestRunScope(bool on) : old(TestRun) { TestRun = on; }
    ~TestRunScope() { TestRun = old; }
    bool old;
};

} // namespace

TEST(SpanChoiceDlgs, ButtonsAreCentredAroundZurueck)
{
    TLevelDlg dlg;
    dlg.show();
    // With a width of 800 and buttons of 130, CancelBtn starts at 400 - 65 = 335; gaps of 50 then
    // put HelpBtn at 155 and OKBtn at 515.
    EXPECT_EQ(dlg.CancelBtn->x(), 800 / 2 - 130 / 2);
    EXPECT_EQ(dlg.HelpBtn->x(), dlg.CancelBtn->x() - 50 - 130);
    EXPECT_EQ(dlg.OKBtn->x(), dlg.CancelBtn->x() + 130 + 50);
    EXPECT_EQ(dlg.StatusPanel->height(), 40);
    EXPECT_EQ(dlg.StatusPanel->y() + 40, 600);
    EXPECT_EQ(dlg.CancelBtn->text(), "&Zurück");
    EXPECT_EQ(dlg.OKBtn->text(), "&Weiter");
    EXPECT_EQ(dlg.HelpBtn->text(), "&Hilfe");
}

TEST(ChooseModeDlg, WarnsWithoutChoiceThenReturnsTheChosenMode)
{
    MessageRecorder rec;
    HelpSpy help;
    TChooseModeDlg dlg;
    dlg.SetItems("Hören", "Sehen", "Hören und Sehen");
    dlg.SetHelpTopicName("ChooseTelMode");
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Art der Übung");
    EXPECT_EQ(dlg.Box->title(), "Bitte legen Sie die Art der Übung fest:");
    EXPECT_EQ(dlg.Box->Items(), (QStringList{"Hören", "Sehen", "Hören und Sehen"}));
    EXPECT_EQ(dlg.Box->ItemIndex(), -1);
    EXPECT_EQ(dlg.Mode, 0);

    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    // ASSERT rather than EXPECT, because the next lines index the first message.
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].text, "Bitte wählen Sie eine Übungsart aus!");
    EXPECT_EQ(rec.messages()[0].kind, mtWarning);
    EXPECT_EQ(rec.messages()[0].buttons, mbOK);
    EXPECT_TRUE(dlg.isVisible());

    QTest::mouseClick(dlg.HelpBtn, Qt::LeftButton);
    EXPECT_EQ(help.topics, QStringList{"ChooseTelMode"});

    // Mode is the item index plus one, so index 2 gives 3 and 0 stays free for no choice. It
    // follows each click at once, before OKBtn is pressed.
    dlg.Box->Button(2)->click();
    EXPECT_EQ(dlg.Mode, 3);
    dlg.Box->Button(1)->click();
    EXPECT_EQ(dlg.Mode, 2);
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), 1);
    EXPECT_EQ(dlg.Mode, 2); // still readable after closing
}

TEST(ChooseModeDlg, EveryShowingStartsWithoutChoiceAndEscapeGoesBack)
{
    MessageRecorder rec;
    TChooseModeDlg dlg;
    dlg.SetItems("a", "b", "c");
    dlg.show();
    dlg.Box->Button(0)->click();
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), 1);

    // The same dialog is shown again after a choice that left Mode at 1; both the selection and
    // Mode must be back at their empty state.
    dlg.SetItems("Hören", "Sehen", "Hören und Sehen");
    dlg.show();
    EXPECT_EQ(dlg.Mode, 0);
    EXPECT_EQ(dlg.Box->ItemIndex(), -1);
    EXPECT_EQ(dlg.Box->Items()[0], "Hören");
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), 2);
}

TEST(LevelDlg, ItemsGiveTheirCounts)
{
    MessageRecorder rec;
    HelpSpy help;
    for (bool testRun : {false, true}) {
        // Set before the dialog is constructed, since the flag decides whether the fourth item
        // exists.
        TestRunScope scope(testRun);
        const int items = testRun ? 4 : 3;
        for (int i = 0; i < items; ++i) {
            TLevelDlg dlg;
            dlg.show();
            EXPECT_EQ(dlg.Label1->text(), "Bitte wählen Sie die Anzahl der Übungen:");
            QStringList expected{"10 Übungen", "20 Übungen", "30 Übungen"};
            if (testRun)
                expected << "2 Übungen";
            ASSERT_EQ(dlg.LevelGroup->Items(), expected);
            EXPECT_EQ(dlg.LevelGroup->ItemIndex(), -1);
            dlg.LevelGroup->Button(i)->click();
            QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
            EXPECT_EQ(dlg.result(), 1);
            // Same order as the items, not sorted: index 3, reached only in the test run, stands
            // for 2 exercises.
            const int counts[] = {10, 20, 30, 2};
            EXPECT_EQ(dlg.TrialCount, counts[i]);
        }
    }
    // One recorder spans all seven dialogs, three plus four, so a warning in any round would show
    // here.
    EXPECT_TRUE(rec.messages().empty());
}

TEST(LevelDlg, WarnsWithoutChoiceAndZurueckGivesZero)
{
    MessageRecorder rec;
    HelpSpy help;
    TLevelDlg dlg;
    dlg.show();
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    ASSERT_EQ(rec.texts(), std::vector<std::string>{"Bitte wählen Sie einen Schwierigkeitsgrad aus!"});
    EXPECT_EQ(rec.messages()[0].kind, mtWarning);
    EXPECT_TRUE(dlg.isVisible());
    QTest::mouseClick(dlg.HelpBtn, Qt::LeftButton);
    EXPECT_EQ(help.topics, QStringList{"LevelDlg"});
    // Index 1 would mean 20 exercises; leaving by CancelBtn must discard it.
    dlg.LevelGroup->Button(1)->click();
    QTest::mouseClick(dlg.CancelBtn, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), 2);
    EXPECT_EQ(dlg.TrialCount, 0);
}

TEST(LevelDlg, RunsModally)
{
    TLevelDlg dlg;
    // Queued before ShowModal() blocks; it fires once the modal event loop runs, when the dialog
    // can take the clicks.
    QTimer::singleShot(0, [&] {
        dlg.LevelGroup->Button(2)->click();
        dlg.OKBtn->click();
    });
    EXPECT_EQ(dlg.ShowModal(), 1);
    EXPECT_EQ(dlg.TrialCount, 30);
    // The key goes to the button, not the dialog, so a result of 2 also shows that Escape gets
    // through from the focused child.
    QTimer::singleShot(0, [&] { QTest::keyClick(dlg.OKBtn, Qt::Key_Escape); });
    dlg.setModal(true);
    EXPECT_EQ(dlg.ShowModal(), 2);
}

TEST(TeleInfoDlg, TextsAndHelp)
{
    HelpSpy help;
    TTeleInfoDlg dlg;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), " ");
    EXPECT_EQ(dlg.Memo1->Lines(),
              (QStringList{"In dieser Aufgabe erhalten Sie ", "Rufnummern über eine Auskunft.", "",
                           "Sie stellen die Verbindung zu den", "Mitarbeitern des Detektivs her.", "",
                           "Rufnummern bitte merken + wählen!", "", "Die Länge der Rufnummern wächst,",
                           "wenn Sie richtig wählen!", "", ""}));
    QTest::mouseClick(dlg.HelpBtn, Qt::LeftButton);
    EXPECT_EQ(help.topics, QStringList{"TeleInfoDlg"});
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), 1);
}

TEST(SndBmpInfDlg, TextsCaptionFocusAndHelp)
{
    HelpSpy help;
    TSndBmpInfDlg dlg;
    // The second round reuses the dialog: text appended on each showing or focus not set again
    // would fail here.
    for (int showing = 0; showing < 2; ++showing) {
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), "Quorvel: Einleitung");
        EXPECT_EQ(dlg.xMemo->Lines(), (QStringList{"Auf einem Bauernhof üben Musiker ", "für ihre nächstes Konzert.",
                                                   "", "Eines abends schleicht ein Unbekannter ", "um den Bauernhof.",
                                                   "", "Sie sind der einzige Zeuge!", "",
                                                   "Merken Sie sich bitte genau ", "die Reihenfolge der Ereignisse!",
                                                   "", "Die Aufklärung dieses Falles hängt von Ihnen ab!"}));
        EXPECT_EQ(dlg.focusWidget(), dlg.OKBtn);
        QTest::keyClick(&dlg, Qt::Key_Escape);
        EXPECT_EQ(dlg.result(), 2);
    }
    QTest::mouseClick(dlg.HelpBtn, Qt::LeftButton);
    EXPECT_EQ(help.topics, QStringList{"SndBmpInfDlg"});
}

// The introduction is only read: "&Weiter" has the focus, so Space and Enter
// go on instead of opening the help.
TEST(SpanChoiceDlgs, TeleInfoGivesTheFocusToWeiter)
{
    HelpSpy help;
    TTeleInfoDlg dlg;
    QWidget* focused = nullptr;
    QTimer::singleShot(0, &dlg, [&] {
        // Read inside the modal loop, because the focus is of interest while the dialog is open.
        // Space then goes to that widget, or to the dialog if none has the focus.
        focused = dlg.focusWidget();
        QTest::keyClick(focused ? focused : &dlg, Qt::Key_Space);
    });
    // Ends the modal loop with 9 if Space did not close the dialog, so the test fails instead of
    // hanging. With dlg as context, the pending timer is dropped when the dialog is destroyed.
    QTimer::singleShot(2000, &dlg, [&] { dlg.done(9); });
    EXPECT_EQ(dlg.ShowModal(), 1);
    EXPECT_EQ(focused, dlg.OKBtn);
    EXPECT_TRUE(help.topics.isEmpty());
}
