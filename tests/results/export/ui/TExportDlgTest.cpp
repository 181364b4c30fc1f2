// The export window: date choices and their controls, the save dialog's
// settings, the checks before writing, and a whole export in German.
#include "results/export/ui/TExportDlg.h"

#include "core/DateTime.h"
#include "core/Globals.h"
#include "results/export/ExportLines.h"
#include "support/MessageRecorder.h"
#include "users/Session.h"
#include "widgets/HelpTopic.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/TRadioGroup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Runs the real window against globals that point to test data. The save dialog is replaced by a
// hook that records the request and returns answer, so tests can check both what was asked for and
// what was written.
class TExportDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        DataDir = tmp.path().toStdString() + "/";
        CurrentUserName = "Anna";
        users.clear();
        users.push_back(std::make_unique<tUser>());
        // The user lives on the heap, so this pointer stays valid until users is cleared in
        // TearDown, which resets the pointer first.
        CurrentUser = users.back().get();
        CurrentUser->Name = "Anna";
        SessionResults = std::make_unique<tSessionResults>();
        dlg = std::make_unique<TExportDlg>();
        // Fixing the locale keeps dates and decimals independent of the machine the test runs on.
        dlg->SetLocale(QLocale(QLocale::German, QLocale::Germany));
        dlg->SetSaveDialogHook([this](const tExportSaveRequest& r) {
            requests.push_back(r);
            // An empty answer stands for a cancelled dialog.
            return answer;
        });
        dlg->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        dlg.reset();
        CurrentUser = nullptr;
        users.clear();
        SessionResults.reset();
        DataDir.clear();
        // HelpOpensTheExportTopic installs a handler that refers to one of its local variables, so
        // it must not survive the test.
        SetHelpTopicHandler(nullptr);
    }

    // Adds a result to the current run, with q[0] and h[0] meaning depth 1.
    void addWordRecord(double start, std::array<int, 4> q, std::array<int, 4> h)
    {
        auto w = std::make_unique<tWortKatStat>();
        w->StartTime = start;
        for (int d = 1; d <= 4; ++d) {
            w->Queries[d] = static_cast<std::uint16_t>(q[d - 1]);
            w->Hits[d] = static_cast<std::uint16_t>(h[d - 1]);
        }
        SessionResults->WortResults.push_back(std::move(w));
    }

    QByteArray exported() const
    {
        QFile f(answer);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir tmp;
    std::vector<std::unique_ptr<tUser>> users;
    std::unique_ptr<TExportDlg> dlg;
    std::vector<tExportSaveRequest> requests;
    QString answer;
};

// Clicks an item on its round mark, as a user would.
void clickItem(TRadioGroup* group, int index)
{
    QRadioButton* b = group->Button(index);
    // ASSERT leaves only this helper, so the test itself goes on after a missing button.
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

// The controls that appear and vanish together with the start date; endControls holds the same for
// the end date.
std::vector<QWidget*> startControls(TExportDlg& d)
{
    return {d.FromLbl(), d.StartEdit(), d.FromDLbl()};
}
std::vector<QWidget*> endControls(TExportDlg& d)
{
    return {d.ToLbl(), d.EndEdit(), d.ToDLbl()};
}
} // namespace

// The reset happens on showing and not only on construction, which the second half proves by
// changing the choices and then hiding and showing the same window.
TEST_F(TExportDlgTest, ShowingResetsTheChoices)
{
    EXPECT_EQ(dlg->windowTitle(), "Daten exportieren");
    EXPECT_EQ(dlg->Group()->ItemIndex(), 0);
    EXPECT_EQ(dlg->StatGroup()->ItemIndex(), 0);
    EXPECT_EQ(dlg->Group()->title(), "Ergebnisse:");
    EXPECT_EQ(dlg->Group()->Items(), QStringList({"alle", "Anfangsdatum", "Enddatum", "Zeitraum"}));
    EXPECT_EQ(dlg->StatGroup()->title(), "Statistik für:");
    EXPECT_EQ(dlg->StatGroup()->Items(), QStringList({"Wortfahndung/Bildfahndung", "Telefon/Memo-Protokoll"}));
    EXPECT_EQ(dlg->FromLbl()->text(), "vom: ");
    EXPECT_EQ(dlg->ToLbl()->text(), "bis zum:");
    EXPECT_FALSE(dlg->FileEdit()->isVisible());
    for (QWidget* w : startControls(*dlg))
        EXPECT_FALSE(w->isVisible());
    for (QWidget* w : endControls(*dlg))
        EXPECT_FALSE(w->isVisible());

    EXPECT_EQ(dlg->OKBtn()->text(), "&Zurück");
    EXPECT_EQ(dlg->HelpBtn()->text(), "&Hilfe");
    EXPECT_EQ(dlg->FileNameBtn()->text(), "&Ergebnisse exportieren");
    // Back is centred on the status panel and the other two buttons are placed relative to it.
    const int centre = dlg->StatusPanel()->width() / 2 - dlg->OKBtn()->width() / 2;
    EXPECT_EQ(dlg->OKBtn()->x(), centre);
    // right() is the last pixel inside the button, that is x + width - 1, so the extra 1 makes the
    // gap exactly 50 pixels.
    EXPECT_EQ(dlg->OKBtn()->x() - dlg->HelpBtn()->geometry().right() - 1, 50);
    EXPECT_EQ(dlg->FileNameBtn()->x() - dlg->OKBtn()->geometry().right() - 1, 50);

    // Another showing starts over.
    clickItem(dlg->Group(), 3);
    dlg->StartEdit()->setText("01.02.2009");
    dlg->hide();
    dlg->show();
    QApplication::processEvents();
    EXPECT_EQ(dlg->Group()->ItemIndex(), 0);
    EXPECT_TRUE(dlg->StartEdit()->text().isEmpty());
    EXPECT_FALSE(dlg->StartEdit()->isVisible());
}

// Choosing a period shows just the date fields it needs. Any change of the choices also empties
// the file name, because the name belongs to an export made with the former settings.
TEST_F(TExportDlgTest, DateChoiceShowsItsControls)
{
    struct Case {
        int index;
        bool start, end;
    } cases[] = {{1, true, false}, {2, false, true}, {3, true, true}, {0, false, false}};
    for (const Case& c : cases) {
        // Puts text into the field before each click, so that its being empty afterwards is a
        // result of the click.
        dlg->FileEdit()->setText("x");
        clickItem(dlg->Group(), c.index);
        EXPECT_EQ(dlg->UseStart(), c.start) << c.index;
        EXPECT_EQ(dlg->UseEnd(), c.end) << c.index;
        for (QWidget* w : startControls(*dlg))
            EXPECT_EQ(w->isVisible(), c.start) << c.index;
        for (QWidget* w : endControls(*dlg))
            EXPECT_EQ(w->isVisible(), c.end) << c.index;
        EXPECT_TRUE(dlg->FileEdit()->text().isEmpty());
    }
    dlg->FileEdit()->setText("x");
    clickItem(dlg->StatGroup(), 1);
    EXPECT_TRUE(dlg->FileEdit()->text().isEmpty());
}

// Checks what the window proposes: the data folder and the user's name with the suffix exp.
TEST_F(TExportDlgTest, SaveDialogStartsInTheDataFolder)
{
    answer.clear();
    MessageRecorder messages;
    // An older name must disappear on cancelling, too.
    dlg->FileEdit()->setText("old");
    QTest::mouseClick(dlg->FileNameBtn(), Qt::LeftButton);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Directory, QString::fromStdString(DataDir));
    EXPECT_EQ(requests[0].DefaultSuffix, "exp");
    EXPECT_EQ(requests[0].FileName, "Anna.exp");
    EXPECT_EQ(requests[0].Filter, "Text, durch TABS getrennt (*.DAT *.ASC *.TXT)");
    // Cancelled: nothing written, nothing said.
    EXPECT_TRUE(dlg->FileEdit()->text().isEmpty());
    EXPECT_TRUE(messages.messages().empty());
}

// The save dialog writes the name it shows: the proposed one as it is, the
// default suffix only after a name without one.
TEST_F(TExportDlgTest, SaveDialogKeepsTheNameItShows)
{
    // A suffix already typed is kept as it is, whatever it is: "Daten.2009" counts as having one,
    // and "Liste.TXT" keeps its capitals. Only "Bericht" gets .exp added.
    struct Case {
        const char* typed; // nullptr: the proposed name is taken
        const char* saved;
    } cases[] = {{nullptr, "Anna.exp"}, {"Bericht", "Bericht.exp"}, {"Liste.TXT", "Liste.TXT"},
                 {"Anna.exp", "Anna.exp"}, {"Daten.2009", "Daten.2009"}};
    for (const Case& c : cases) {
        const std::unique_ptr<QFileDialog> dialog = dlg->MakeSaveDialog();
        // Qt's own dialog is needed here, because the name field is looked up among its child
        // widgets, which a system dialog does not have.
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        // open() returns at once, so the test can type into the dialog; exec() would wait for it
        // to close.
        dialog->open();
        QApplication::processEvents();
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        ASSERT_TRUE(name->isVisible());
        EXPECT_EQ(name->text(), "Anna.exp");
        if (c.typed)
            name->setText(c.typed);
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << c.saved;
        EXPECT_EQ(dialog->selectedFiles(), QStringList{tmp.filePath(c.saved)}) << c.saved;
    }
}

// A wrong date stops the export before anything is written and puts the focus into the field at
// fault. An empty field counts as wrong when the chosen period needs it.
TEST_F(TExportDlgTest, InvalidDatesAreRefused)
{
    // The file name is a usable one, so that a missing file can only be due to the dates.
    answer = tmp.filePath("Anna.exp");
    clickItem(dlg->Group(), 3);
    struct Case {
        const char* start;
        const char* end;
        bool startFocused;
    } cases[] = {{"32.01.2009", "28.02.2009", true}, {"01.02.2009", "01.13.2009", false}, {"", "28.02.2009", true}};
    for (const Case& c : cases) {
        MessageRecorder messages;
        dlg->StartEdit()->setText(c.start);
        dlg->EndEdit()->setText(c.end);
        dlg->activateWindow();
        QTest::mouseClick(dlg->FileNameBtn(), Qt::LeftButton);
        ASSERT_EQ(messages.messages().size(), 1u) << c.start;
        EXPECT_EQ(messages.messages()[0].text, "Ungültige Datumsangabe");
        EXPECT_EQ(messages.messages()[0].kind, 1);
        EXPECT_EQ(messages.messages()[0].buttons, 4);
        // focusWidget() names the child that was last given the focus, even if the window itself
        // is not active on the test machine.
        EXPECT_EQ(dlg->focusWidget(), c.startFocused ? dlg->StartEdit() : dlg->EndEdit()) << c.start;
        EXPECT_FALSE(QFile::exists(answer));
    }
}

// Follows a period from the typed dates to the file's bytes: the record of 31.01. is left out, the
// one of 01.02. 23:59 is kept.
TEST_F(TExportDlgTest, PeriodExportInGerman)
{
    answer = tmp.filePath("Anna.exp");
    addWordRecord(EncodeDateTime({2009, 1, 31, 12, 0, 0, 0}), {1, 0, 0, 0}, {1, 0, 0, 0});
    addWordRecord(EncodeDateTime({2009, 2, 1, 23, 59, 0, 0}), {3, 2, 0, 0}, {3, 1, 0, 0});
    MessageRecorder messages;
    clickItem(dlg->Group(), 3);
    dlg->StartEdit()->setText("01.02.2009");
    dlg->EndEdit()->setText("28.02.2009");
    QTest::mouseClick(dlg->FileNameBtn(), Qt::LeftButton);
    EXPECT_TRUE(messages.messages().empty());
    // After a successful export the field holds the chosen path.
    EXPECT_EQ(dlg->FileEdit()->text(), answer);
    EXPECT_EQ(exported(), QByteArray("TYP\tDatum\tZeit\tS_I\tS_II\tS_III\tS_IV\t\r\n"
                                     "WORT\t01.02.2009\t23:59:00\t100,00\t50,00\t\t\t\r\n"));
}

// The default "alle" is left in place, so no dates are needed. The word record is there to show
// that it stays out of a span export.
TEST_F(TExportDlgTest, SpanExportOfAllRecords)
{
    answer = tmp.filePath("Anna.exp");
    auto t = std::make_unique<tTeleStat>();
    t->Mode = 2;
    t->StartTime = EncodeDateTime({2009, 2, 14, 10, 30, 15, 0});
    t->MinLength = 3;
    t->MaxLength = 4;
    t->TrialsPerLength[3] = 3;
    t->HitsPerLength[3] = 2;
    SessionResults->TeleResults.push_back(std::move(t));
    addWordRecord(EncodeDateTime({2009, 2, 14, 9, 0, 0, 0}), {1, 0, 0, 0}, {1, 0, 0, 0});
    MessageRecorder messages;
    clickItem(dlg->StatGroup(), 1);
    QTest::mouseClick(dlg->FileNameBtn(), Qt::LeftButton);
    EXPECT_TRUE(messages.messages().empty());
    const QByteArray text = exported();
    EXPECT_TRUE(text.startsWith("TYP\tModus\tDatum\tZeit\tL_1\t"));
    // 2 hits of 3 trials round to 66,67. Length 4 is within the range but has no trials, so its
    // field is empty like those after it.
    EXPECT_TRUE(text.endsWith("TEL\tS\t14.02.2009\t10:30:15\t\t\t66,67\t\t\t\t\t\t\t\t\t\t\t\t\r\n"));
    EXPECT_FALSE(text.contains("WORT"));
}

// Export is called directly, because the button ends silently when its dialog returns no name and
// would not reach this message.
TEST_F(TExportDlgTest, EmptyChosenNameAsksForOne)
{
    MessageRecorder messages;
    dlg->FileEdit()->clear();
    dlg->Export();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, "Bitte geben Sie einen Dateinamen an!");
    EXPECT_EQ(messages.messages()[0].kind, 0);
}

TEST_F(TExportDlgTest, HelpOpensTheExportTopic)
{
    QStringList topics;
    // The handler collects the topics by reference; the click is handled before mouseClick
    // returns, so the list is complete at the comparison.
    SetHelpTopicHandler([&](const QString& t) { topics << t; });
    QTest::mouseClick(dlg->HelpBtn(), Qt::LeftButton);
    EXPECT_EQ(topics, QStringList{"ExportDlg"});
}

// Both date groups are shown to get the fullest picture of the window. The image goes to
// export_out under the working folder and stays there after the test.
TEST_F(TExportDlgTest, ScreenShotWithPeriod)
{
    clickItem(dlg->Group(), 3);
    dlg->StartEdit()->setText("01.02.2009");
    dlg->EndEdit()->setText("28.02.2009");
    QApplication::processEvents();
    // grab() renders the window itself, so nothing lying over it on the screen gets into the
    // picture.
    const QImage shot = dlg->grab().toImage();
    QDir().mkpath("export_out");
    EXPECT_TRUE(shot.save("export_out/exportdlg.png"));
    // The window colour around the controls, the status panel at the bottom.
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(31, 73, 116));
    EXPECT_EQ(shot.pixelColor(5, shot.height() - 5), QColor(42, 101, 154));
}

// Needs no window, since FormatFor depends on the locale alone. German dates have leading zeros,
// while the American one puts the month first, has none and still shows four digits of the year.
TEST(TExportDlgFormat, GermanDatesTimesAndDecimals)
{
    const tExportFormat f = TExportDlg::FormatFor(QLocale(QLocale::German, QLocale::Germany));
    const double t = EncodeDateTime({2009, 2, 1, 23, 59, 7, 0});
    EXPECT_EQ(f.Date(t), "01.02.2009");
    EXPECT_EQ(f.Time(t), "23:59:07");
    EXPECT_EQ(f.DecimalSeparator, ",");
    const tExportFormat us = TExportDlg::FormatFor(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(us.DecimalSeparator, ".");
    EXPECT_EQ(us.Date(t), "2/1/2009");
}
