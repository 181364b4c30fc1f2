/*
 * Drives the introduction dialogs and the exercise count dialog through real clicks and key
 * presses, then checks the modal result, texts, positions and stored values. A modal run goes
 * through katui::RunModal, which queues the action and enters ShowModal, so the expectations
 * inside the lambda run while the form is up. The dialogs depend on program-wide state: the help
 * handler, the directories, the current word and picture sets, the random source and TestRun. Each
 * fixture therefore puts back what its tests change, so the order of the tests does not matter.
 */
#include "core/Globals.h"
#include "core/Paths.h"
#include "core/Random.h"
#include "keeptrack/CategorySets.h"
#include "keeptrack/KatFixtures.h"
#include "keeptrack/ui/KatUiSupport.h"
#include "keeptrack/ui/TBmpErkl2Dlg.h"
#include "keeptrack/ui/TBmpErklaer3Dlg.h"
#include "keeptrack/ui/TBmpErklaerDlg.h"
#include "keeptrack/ui/TLevelKatDlg.h"
#include "keeptrack/ui/TXErklaer2Dlg.h"
#include "keeptrack/ui/TXErklaer3Dlg.h"
#include "keeptrack/ui/TXErklaerDlg.h"
#include "support/MessageRecorder.h"
#include "widgets/HelpTopic.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/TPicture.h"
#include "widgets/TRadioGroup.h"
#include "widgets/tViewMemo.h"

#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace {

enum class Action { Weiter, Zurueck, Escape };

struct IntroCase {
    const char* name;
    std::function<std::unique_ptr<TKatIntroForm>()> make;
    const char* topic;
    // Modal result expected from CancelBtn. Where it is 2 it equals the Escape result, so Zurück
    // and Escape look alike to the caller; where it is 5 the two can be told apart.
    int back;
};

// The name labels the test and its failure messages, while the topic is what the help handler must
// receive. They are separate fields because they can differ: BmpErkl2Dlg asks for help on
// BmpErklaer2Dlg.
const IntroCase kIntros[] = {
    {"XErklaerDlg", [] { return std::make_unique<TXErklaerDlg>(); }, "XErklaerDlg", 2},
    {"XErklaer2Dlg", [] { return std::make_unique<TXErklaer2Dlg>(); }, "XErklaer2Dlg", 5},
    {"XErklaer3Dlg", [] { return std::make_unique<TXErklaer3Dlg>(); }, "XErklaer3Dlg", 5},
    {"BmpErklaerDlg", [] { return std::make_unique<TBmpErklaerDlg>(); }, "BmpErklaerDlg", 2},
    {"BmpErkl2Dlg", [] { return std::make_unique<TBmpErkl2Dlg>(); }, "BmpErklaer2Dlg", 5},
    {"BmpErklaer3Dlg", [] { return std::make_unique<TBmpErklaer3Dlg>(); }, "BmpErklaer3Dlg", 5},
};

class KatIntroResults : public ::testing::TestWithParam<IntroCase> {
protected:
    // The handler set in the test captures a local string by reference. Clearing it here keeps a
    // later help click from writing to a string that no longer exists.
    void TearDown() override { SetHelpTopicHandler({}); }
};

TEST_P(KatIntroResults, WeiterZurueckEscapeAndHelp)
{
    const IntroCase& c = GetParam();
    auto dlg = c.make();
    EXPECT_EQ(dlg->windowTitle(), "Quorvel: Einleitung");
    const struct {
        Action action;
        int result;
    } runs[] = {{Action::Weiter, 1}, {Action::Zurueck, c.back}, {Action::Escape, 2}};
    // One dialog object serves all three runs, so this also proves that a form can be shown again
    // and that the result of the previous run does not stick.
    for (const auto& run : runs) {
        int result = katui::RunModal(*dlg, [&] {
            switch (run.action) {
            case Action::Weiter:
                QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
                break;
            case Action::Zurueck:
                QTest::mouseClick(dlg->CancelBtn, Qt::LeftButton);
                break;
            case Action::Escape:
                // The key goes to the button, not to the form, and must still end the dialog with
                // 2. The level dialog further down behaves differently: there Escape on a focused
                // button leaves the form open.
                QTest::keyClick(dlg->OKBtn, Qt::Key_Escape);
                break;
            }
        });
        EXPECT_EQ(result, run.result) << c.name;
    }
    // Buttons around the strip's centre, 50 pixels apart.
    EXPECT_EQ(dlg->CancelBtn->x(), 400 - 65);
    // CancelBtn is 130 wide and centred on 400, so it starts at 335. HelpBtn starts at 335 - 130 -
    // 50 = 155 and ends 50 pixels before it; OKBtn starts at 335 + 130 + 50 = 515.
    EXPECT_EQ(dlg->HelpBtn->x(), 335 - 130 - 50);
    EXPECT_EQ(dlg->OKBtn->x(), 335 + 130 + 50);
    EXPECT_EQ(dlg->HelpBtn->text(), "&Hilfe");
    EXPECT_EQ(dlg->CancelBtn->text(), "&Zurück");
    EXPECT_EQ(dlg->OKBtn->text(), "&Weiter");

    QString topic;
    // The dialog is no longer in a modal run here; the click on HelpBtn reaches the handler
    // directly, and the string is read right after it.
    SetHelpTopicHandler([&](const QString& t) { topic = t; });
    QTest::mouseClick(dlg->HelpBtn, Qt::LeftButton);
    EXPECT_EQ(topic, c.topic);
}

INSTANTIATE_TEST_SUITE_P(Six, KatIntroResults, ::testing::ValuesIn(kIntros),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KatIntro, FirstIntroductionsTellTheirStory)
{
    TXErklaerDlg word;
    // Fatal on purpose: the fixed indexes below would run past the end of a shorter list.
    ASSERT_EQ(word.Memo1->LineCount(), 9);
    EXPECT_EQ(word.Memo1->Lines()[0], "In Ihrer Memo-Detektei gehen alle ");
    EXPECT_EQ(word.Memo1->Lines()[2], "");
    EXPECT_EQ(word.Memo1->Lines()[8], "befragt!");
    TBmpErklaerDlg picture;
    ASSERT_EQ(picture.Memo1->LineCount(), 13);
    EXPECT_EQ(picture.Memo1->Lines()[0], "Die Festnahme des Täters steht bevor!");
    EXPECT_EQ(picture.Memo1->Lines()[12], "Eins der letzten vier Faxbilder ermöglicht den Zugriff!");
}

class KatIntroSets : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedInstall_ = InstallDir;
        savedBmp_ = BmpDir;
        // The separator at the end matters because the picture test appends the file name directly
        // to BmpDir. Both directories point into the temporary folder, so the tests do not touch
        // an installation.
        InstallDir = WithTrailingBackslash(dir_.path().toStdString());
        BmpDir = InstallDir;
    }
    void TearDown() override
    {
        InstallDir = savedInstall_;
        BmpDir = savedBmp_;
        // The current sets and the random source outlive a test. Without this a dialog in the next
        // test could start with a set left over from this one.
        SetCurrentSet(tSetKind::Word, nullptr);
        SetCurrentSet(tSetKind::Picture, nullptr);
        SetRandomSource({});
    }
    QTemporaryDir dir_;
    std::string savedInstall_;
    std::string savedBmp_;
};

TEST_F(KatIntroSets, SecondIntroductionTakesTheLinesOfTheDrawnSet)
{
    // Both dialogs exist before a set is loaded and neither is shown until the end, so the changed
    // lines prove that loading reaches forms that are already built.
    TXErklaer2Dlg word;
    TBmpErkl2Dlg picture;
    // Until a set brings lines of its own, the introduction shows its own text.
    const QStringList placeholder = picture.Memo1->Lines();
    EXPECT_FALSE(placeholder.join("").trimmed().isEmpty());
    katfix::SetRecord a = katfix::GridRecord("A", 6, 5, "A");
    a.introCount = 2;
    a.intro = {"Ein Überfall in der Stadt.", "Merken Sie sich alles!"};
    // Replaces the first line with one holding Ü as the single byte DC, while the expected text
    // below is UTF-8, so loading has to convert it. The literal is split because the b and e that
    // follow are hex digits too and would be read as part of the escape.
    a.intro[0] = "Ein \xDC"
                 "berfall in der Stadt.";
    katfix::SetRecord b = katfix::GridRecord("B", 6, 5, "B");
    // The stream is a temporary that is destroyed at the end of this statement, so the file is
    // flushed and closed before LoadCategorySets opens it. Binary mode keeps the bytes as built.
    std::ofstream(dir_.path().toStdString() + "/std.cfg", std::ios::binary) << katfix::BuildSetFile({a, b}, 1000);
    // A fixed 0 draws the first set, A. Further down n - 1 draws the last one whatever the number
    // of sets, which here is B.
    SetRandomSource([](int) { return 0; });
    ASSERT_TRUE(LoadCategorySets("std.cfg"));
    EXPECT_EQ(word.Memo1->Lines(), (QStringList{"Ein Überfall in der Stadt.", "Merken Sie sich alles!"}));
    // The loaded file changes the word introduction only; the picture introduction keeps its own
    // text.
    EXPECT_EQ(picture.Memo1->Lines(), placeholder);
    // A set without lines leaves the text as it was.
    SetRandomSource([](int n) { return n - 1; });
    ASSERT_TRUE(LoadCategorySets("std.cfg"));
    EXPECT_EQ(CurrentWordSet()->Name, "B");
    // B is current by now, yet the two lines of A remain.
    EXPECT_EQ(word.Memo1->LineCount(), 2);
    // Showing changes nothing but the buttons.
    word.show();
    EXPECT_EQ(word.Memo1->LineCount(), 2);
    word.hide();
}

TEST_F(KatIntroSets, ThirdWordIntroductionShowsTheCurrentSet)
{
    TXErklaer3Dlg dlg;
    SetCurrentSet(tSetKind::Word, katfix::MakeExampleSet());
    dlg.show();
    EXPECT_EQ(dlg.Memo1->Lines(),
              (QStringList{"Die Fahndung konzentriert sich im Moment", "auf Zeugenaussagen zu folgenden Themen:"}));
    EXPECT_EQ(dlg.KatPanel[0]->Caption(), "Kleidung");
    EXPECT_EQ(dlg.KatPanel[3]->Caption(), "Haarfarbe");
    // Panels are numbered category by category, four to each: Panel[5] is 1 * 4 + 1, the second
    // item of the second category, and Panel[11] is 2 * 4 + 3, the fourth item of the third.
    EXPECT_EQ(dlg.Panel[0]->Caption(), "Mantel");
    EXPECT_EQ(dlg.Panel[5]->Caption(), "Köln");
    EXPECT_EQ(dlg.Panel[11]->Caption(), "Sonnenbrille");
    EXPECT_EQ(dlg.Panel[15]->Caption(), "grau");
    dlg.hide();
    // A smaller set fills what it has; the rest keeps its text.
    SetCurrentSet(tSetKind::Word, katfix::MakeSet(2, 3));
    dlg.show();
    EXPECT_EQ(dlg.KatPanel[0]->Caption(), "Kat1");
    EXPECT_EQ(dlg.KatPanel[1]->Caption(), "Kat2");
    EXPECT_EQ(dlg.KatPanel[2]->Caption(), QString::fromUtf8("Auffälligkeiten"));
    EXPECT_EQ(dlg.Panel[2]->Caption(), "K1I3");
    EXPECT_EQ(dlg.Panel[3]->Caption(), "Windjacke");
    EXPECT_EQ(dlg.Panel[6]->Caption(), "K2I3");
    EXPECT_EQ(dlg.Panel[7]->Caption(), "Berlin");
    EXPECT_EQ(dlg.Memo1->LineCount(), 2);
    dlg.hide();
}

TEST_F(KatIntroSets, ThirdPictureIntroductionLoadsSixteenPicturesColumnByColumn)
{
    auto set = katfix::MakeSet(4, 4);
    SetCurrentSet(tSetKind::Picture, set);
    // Each picture a different width, so its place can be told.
    for (int c = 2; c <= 5; ++c)
        for (int r = 3; r <= 6; ++r) {
            // Widths run from 10 to 25, with the row r counting fastest. The cell with c = 3 and r
            // = 5 gets 10 + 4 + 2 = 16 and must therefore turn up in Image[6], where the loop
            // below expects 10 + k.
            QImage image(10 + (c - 2) * 4 + (r - 3), 8, QImage::Format_RGB32);
            image.fill(Qt::blue);
            ASSERT_TRUE(image.save(QString::fromStdString(BmpDir + set->Cells[r][c].Text + ".bmp"), "BMP"));
        }
    TBmpErklaer3Dlg dlg;
    dlg.show();
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(dlg.Panel[k]->Caption(), QString("Kat%1").arg(k + 1));
    for (int k = 0; k < 16; ++k) {
        ASSERT_TRUE(dlg.Image[k]->HasPicture()) << k;
        EXPECT_EQ(dlg.Image[k]->Picture().width(), 10 + k) << k;
    }
    // Image[1] lies in the same column as Image[0], and Image[4] opens the next column to the
    // right.
    EXPECT_EQ(dlg.Image[1]->x(), dlg.Image[0]->x());
    EXPECT_GT(dlg.Image[4]->x(), dlg.Image[0]->x());
    dlg.hide();
}

class KatLevel : public ::testing::Test {
protected:
    void TearDown() override { TestRun = false; }
    MessageRecorder rec;
};

TEST_F(KatLevel, OffersThreeCountsAndATestRunFourth)
{
    struct Case {
        bool testRun;
        int item;
        int count;
    };
    for (const Case& c : {Case{false, 0, 8}, Case{false, 1, 16}, Case{false, 2, 32}, Case{true, 3, 2}}) {
        // Set before the dialog is built, so the form sees the right mode from its constructor on.
        TestRun = c.testRun;
        TLevelKatDlg dlg;
        EXPECT_EQ(dlg.ExerciseCount(), 0);
        int result = katui::RunModal(dlg, [&] {
            EXPECT_EQ(dlg.Label1->text(), "Bitte wählen Sie die Anzahl der Übungen:");
            EXPECT_EQ(dlg.LevelGroup->Items().size(), c.testRun ? 4 : 3);
            EXPECT_EQ(dlg.LevelGroup->Items()[0], " 8 Übungen");
            katui::ClickRadio(dlg.LevelGroup->Button(c.item));
            QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
        });
        EXPECT_EQ(result, 1);
        EXPECT_EQ(dlg.ExerciseCount(), c.count);
    }
    EXPECT_TRUE(rec.messages().empty());
}

TEST_F(KatLevel, WeiterWithoutAChoiceWarnsAndZurueckKeepsTheCount)
{
    TLevelKatDlg dlg;
    int result = katui::RunModal(dlg, [&] {
        // Without a choice the click must leave the form open and produce the one warning counted
        // below. The second click, in the same showing, then ends it with 1.
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
        EXPECT_TRUE(dlg.isVisible());
        katui::ClickRadio(dlg.LevelGroup->Button(1));
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    });
    EXPECT_EQ(result, 1);
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].text, "Bitte wählen Sie einen Schwierigkeitsgrad aus!");
    EXPECT_EQ(rec.messages()[0].kind, mtWarning);
    EXPECT_EQ(rec.messages()[0].buttons, mbOK);
    EXPECT_EQ(dlg.ExerciseCount(), 16);

    // Shown again: nothing chosen; Zurück leaves the stored count.
    result = katui::RunModal(dlg, [&] {
        EXPECT_EQ(dlg.LevelGroup->ItemIndex(), -1);
        katui::ClickRadio(dlg.LevelGroup->Button(2));
        QTest::mouseClick(dlg.CancelBtn, Qt::LeftButton);
    });
    EXPECT_EQ(result, 5);
    // Button 2 stands for 32 exercises, so a count still at 16 shows that the choice is taken over
    // by OKBtn and not by the click on the list.
    EXPECT_EQ(dlg.ExerciseCount(), 16);
}

TEST_F(KatLevel, EscapeLeavesOnlyWhenTheFormHasTheFocus)
{
    TLevelKatDlg dlg;
    int result = katui::RunModal(dlg, [&] {
        // Two events alive at once, so the form cannot take the second for
        // the first.
        QKeyEvent onButton(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QKeyEvent onForm(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        dlg.OKBtn->setFocus();
        // sendEvent returns only after the event has been handled, so visibility can be checked on
        // the next line.
        QApplication::sendEvent(dlg.OKBtn, &onButton);
        EXPECT_TRUE(dlg.isVisible());
        dlg.OKBtn->clearFocus();
        EXPECT_EQ(dlg.focusWidget(), nullptr);
        QApplication::sendEvent(&dlg, &onForm);
        // Fallback for a failing run: if Escape did not close the form, ShowModal would never
        // return. CancelBtn ends it with 5 instead, and the check for 2 then fails.
        if (dlg.isVisible())
            QTest::mouseClick(dlg.CancelBtn, Qt::LeftButton);
    });
    EXPECT_EQ(result, 2);
}

} // namespace
