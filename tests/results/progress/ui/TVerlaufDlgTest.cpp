// The progress window: opened from the daily results with their choice of
// exercises, the period switch, the help page and a landscape PDF page with
// the program's header.
#include "results/progress/ui/TVerlaufDlg.h"

#include "core/Binary.h"
#include "core/DateTime.h"
#include "core/Globals.h"
#include "results/daily/ui/TTagDlg.h"
#include "results/progress/ui/ProgressChart.h"
#include "support/MessageRecorder.h"
#include "support/ModalHelper.h"
#include "users/RecordFiles.h"
#include "users/Session.h"
#include "widgets/HelpTopic.h"
#include "widgets/Scaling.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/TRadioGroup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

namespace fs = std::filesystem;

namespace {
// The folder lies under the working directory, not in the temporary folder that TearDown deletes,
// so the PDF and the pictures stay for a look after the run. The next run writes over them under
// the same names.
QString outDir()
{
    QString dir = QDir::currentPath() + "/progress_out";
    QDir().mkpath(dir);
    return dir;
}

// Dates are day numbers with the time as the fraction, so adding 1 moves on one day at the same
// hour. The hour of 10 keeps a record inside its day; tests that compare chart days use
// EncodeDate, which has no time part.
double at(int y, int mo, int d, int h = 10)
{
    return EncodeDateTime({y, mo, d, h, 0, 0, 0});
}

// The window takes its detective, data folder, run results and clock from globals, so each test
// gets a fresh set of them and a folder of its own.
class TVerlaufDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("quorvel-verlauf-" + std::to_string(rd()));
        fs::create_directories(dir_);
        DataDir = dir_.string() + "/";
        SessionResults = std::make_unique<tSessionResults>();
        Summary.reset();
        user_ = std::make_unique<tUser>();
        user_->Name = "Anna";
        // A plain pointer into user_, which keeps the ownership; TearDown has to clear it before
        // the fixture dies.
        CurrentUser = user_.get();
        CurrentUserName = "Anna";
        FontScale = 1.0;
        // "Today" is 30 April 2009 in all tests of this fixture. The expected period starts, the
        // planted records and the printed date are worked out from that day, so moving the clock
        // means changing them too.
        SetClockSource([] { return EncodeDateTime({2009, 4, 30, 10, 30, 0, 0}); });
    }
    void TearDown() override
    {
        CurrentUser = nullptr;
        SessionResults.reset();
        SetClockSource(nullptr);
        // The help test installs a handler that refers to a local list of its own; left in place,
        // it would point to a dead object.
        SetHelpTopicHandler(nullptr);
        fs::remove_all(dir_);
    }

    // Four months of span and keep-track series, written by the record
    // layout, one file per kind and month; a gap of weeks in March.
    void plantRecords()
    {
        // Collects the bytes per file name before anything is written. The map is sorted, so each
        // list of the detective is filled from January on, and WortFiles.front() is the January
        // file, which the test of unreadable files needs.
        std::map<std::string, std::string> files;
        // The step leaves out every i that gives 1 when divided by 3: 0, 2, 3, 5, 6, 8 and so on
        // up to 119, which is 30 April. So 29 April (i = 118) stays free, and the test that
        // appends a record for that day counts on it.
        for (int i = 0; i < 120; i += (i % 3 == 0 ? 2 : 1)) {
            const double t = at(2009, 1, 1) + i;
            // Both limits are at 10 o'clock like t itself, so the comparison is exact: 5 March is
            // the first day left out and 26 March the first one back.
            if (t >= at(2009, 3, 5) && t < at(2009, 3, 26))
                continue;
            const DateParts p = DecodeDateTime(t);
            const std::string month = (p.month < 10 ? "0" : "") + std::to_string(p.month);
            tTeleStat tel;
            // Even days give mode 1 and odd days mode 2. Mode 3 is left out so that its line can
            // be checked to be empty. Today (i = 119) has mode 2 only.
            tel.Mode = static_cast<std::int16_t>(1 + i % 2);
            tel.StartTime = t;
            // The length rises by one every 30 days, and mode 2 lies one above mode 1: 4 on 1
            // January, 4 + 3 + 1 = 8 on 30 April. The steady rise gives the summary a positive
            // change.
            tel.SafeLength = 4 + i / 30 + (i % 2);
            files["AnnaTS_09_" + month + ".dat"] += EncodeRecord(tel);
            tBmpSndStat seq;
            seq.Mode = 3;
            seq.StartTime = t;
            seq.SafeLength = 3 + i / 40;
            files["AnnaBS_09_" + month + ".dat"] += EncodeRecord(seq);
            tWortKatStat w;
            w.StartTime = t;
            w.Queries = {0, 5, 5, 5, 5};
            // Index 0 stays empty; the depths are 1 to 4. The hits at depth 2 go from 2 to 4 and
            // so never pass the 5 questions, since more hits than questions would count as damage.
            // The rate of a day climbs from 10 of 20 to 12 of 20.
            w.Hits = {0, 5, static_cast<std::uint16_t>(2 + i / 40), 2, 1};
            files["AnnaWS_09_" + month + ".dat"] += EncodeRecord(w);
        }
        for (const auto& [name, bytes] : files) {
            // The stream is a temporary and closes at the end of the statement, so the bytes are
            // on disk before a window reads them.
            std::ofstream(dir_ / name, std::ios::binary) << bytes;
            // The letter after "Anna" tells the kind: T for telephone, B for sequences, otherwise
            // W for words. A detective's name of another length would break this index.
            auto& list = name[4] == 'T' ? user_->TeleFiles : name[4] == 'B' ? user_->MemoFiles : user_->WortFiles;
            list.push_back((dir_ / name).string());
        }
    }

    // On the radio button's circle: a short caption leaves the middle of
    // the button empty.
    static void clickPeriod(TVerlaufDlg& dlg, int index)
    {
        QRadioButton* b = dlg.PeriodGroup()->Button(index);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }

    // Turns the first page into a picture of 60 dots per inch, about 702 by 496 pixels for A4
    // landscape. False means that the tool is missing, failed or took over 30 seconds, or that its
    // picture did not load.
    static bool renderPdf(const QString& pdf, const QString& prefix, QImage& page)
    {
        if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
            return false;
        QProcess proc;
        // With -singlefile the tool adds no page number to the name, so the picture is found at
        // the prefix plus ".png".
        proc.start("pdftoppm", {"-png", "-r", "60", "-singlefile", pdf, prefix});
        if (!proc.waitForFinished(30000) || proc.exitCode() != 0)
            return false;
        return page.load(prefix + ".png");
    }

    fs::path dir_;
    std::unique_ptr<tUser> user_;
};

TEST_F(TVerlaufDlgTest, OpensFromTheDailyResultsWithTheirChoice)
{
    plantRecords();
    TTagDlg tag;
    // As the application wires it.
    tag.SetShowProgress([&tag](int area) {
        // The dialog lives only as long as this callback, so whatever the test wants to know must
        // be copied out while the window is open.
        TVerlaufDlg dlg(&tag);
        dlg.SetArea(area);
        dlg.ShowModal();
    });
    tag.show();
    QApplication::processEvents();
    ASSERT_EQ(tag.ProgressBtn()->text(), "&Verlauf");
    for (int area : {0, 1}) {
        tag.Group()->SetItemIndex(area);
        QString caption;
        // No area has the number -1, so the comparison below fails if the progress window never
        // appeared.
        int seenArea = -1;
        QString upperTitle;
        // Has to be set up before the click: the click does not return until the modal window
        // closes, and this handler is what closes it.
        OnModal([&](QWidget* w) {
            auto* dlg = qobject_cast<TVerlaufDlg*>(w);
            if (!dlg)
                return;
            caption = dlg->windowTitle();
            seenArea = dlg->Area();
            upperTitle = dlg->UpperChart()->Title();
            QTest::mouseClick(dlg->OKBtn(), Qt::LeftButton);
        });
        QTest::mouseClick(tag.ProgressBtn(), Qt::LeftButton);
        EXPECT_EQ(caption, "Verlauf");
        EXPECT_EQ(seenArea, area);
        EXPECT_TRUE(upperTitle.startsWith(area == 0 ? "Wort-Fahndung" : "Telefonvermittler"))
            << upperTitle.toStdString();
    }
    tag.hide();
}

// The four buttons of the daily results sit in one centred row with equal
// gaps, inside the panel at the design size and scaled.
TEST_F(TVerlaufDlgTest, DailyResultsButtonRow)
{
    // A new dialog for every width, so that no scaling is laid on top of an earlier one. The
    // heights follow as 4:3, for example 600 for 800.
    for (int w : {800, 1024, 1600}) {
        TTagDlg tag;
        ScaleWindow(&tag, ComputeScaleFactors(1.0, w, w * 3 / 4), w, w * 3 / 4);
        tag.show();
        QApplication::processEvents();
        const TButton* row[] = {tag.PrintBtn(), tag.TipBtn(), tag.ProgressBtn(), tag.OKBtn()};
        // QRect::right() is the last pixel inside the button, hence the extra 1: a button at x =
        // 10 with width 100 ends at 109, and a neighbour at 118 leaves 118 - 109 - 1 = 8 pixels.
        const int gap = row[1]->x() - row[0]->geometry().right() - 1;
        EXPECT_GE(gap, 8) << w;
        for (int i = 1; i < 4; ++i)
            EXPECT_EQ(row[i]->x() - row[i - 1]->geometry().right() - 1, gap) << w;
        EXPECT_GE(row[0]->x(), 0) << w;
        EXPECT_LE(row[3]->geometry().right(), tag.StatusPanel()->width()) << w;
        // Left margin against right margin; two pixels are allowed for rounding while scaling.
        // Positions are relative to the parent widget, so this needs a parent that shares the
        // panel's left edge.
        EXPECT_NEAR(row[0]->x(), tag.StatusPanel()->width() - 1 - row[3]->geometry().right(), 2) << w;
        tag.hide();
    }
}

TEST_F(TVerlaufDlgTest, PeriodSwitchChangesTheDaysShown)
{
    plantRecords();
    // A series of the current run, with no start time set. The planted records have only mode 2 on
    // 30 April, so today's point for mode 1 is this 9 alone and not a mean with a stored length.
    auto t = std::make_unique<tTeleStat>();
    t->Mode = 1;
    t->SafeLength = 9;
    SessionResults->TeleResults.push_back(std::move(t));
    MessageRecorder messages;
    TVerlaufDlg dlg;
    dlg.SetArea(1);
    dlg.show();
    QApplication::processEvents();
    const double today = EncodeDate(2009, 4, 30);
    // The index is both the button's place and the value of the period. Four weeks are 28 days
    // with today, so they start at today - 27; three months back from 30 April is 30 January, and
    // the period starts the day after. "All" starts at the first planted record.
    struct Case {
        int index;
        double first;
    } cases[] = {
        {0, today - 27}, {1, EncodeDate(2009, 1, 31)}, {2, EncodeDate(2008, 5, 1)}, {3, EncodeDate(2009, 1, 1)}};
    for (const Case& c : cases) {
        clickPeriod(dlg, c.index);
        EXPECT_EQ(static_cast<int>(dlg.Period()), c.index);
        EXPECT_EQ(dlg.UpperChart()->FirstDay(), c.first) << c.index;
        EXPECT_EQ(dlg.UpperChart()->LastDay(), today);
        const tProgressLine& hear = dlg.UpperChart()->Lines().at(0).Points;
        ASSERT_FALSE(hear.empty());
        EXPECT_GE(hear.front().Day, c.first);
        // The run's series is today's point.
        EXPECT_EQ(hear.back().Day, today);
        EXPECT_DOUBLE_EQ(hear.back().Value, 9.0);
    }
    // A mode never practised has no points; the sequence shows only mode 3.
    EXPECT_TRUE(dlg.UpperChart()->Lines().at(2).Points.empty());
    // A line's index is its mode less one, so index 2 holds the planted mode 3.
    EXPECT_TRUE(dlg.LowerChart()->Lines().at(0).Points.empty());
    EXPECT_FALSE(dlg.LowerChart()->Lines().at(2).Points.empty());
    // The last button chosen was "all". Mode 1 starts with 4 on each of its days in the first two
    // weeks; the last two weeks hold four days of 7 and today's 9, a mean of 7.4, so the change is
    // +3.4.
    EXPECT_TRUE(dlg.UpperChart()->Summary().contains("Hören +")) << dlg.UpperChart()->Summary().toStdString();
    // Without a problem the note says what a point counts.
    EXPECT_TRUE(dlg.NotePanel()->Caption().startsWith("Jede beendete Serie zählt einmal"))
        << dlg.NotePanel()->Caption().toStdString();
    EXPECT_TRUE(messages.messages().empty());
    dlg.hide();
}

// A detective who trained every day of the last four weeks but not yet
// today sees the change in "4 Wochen"; a change of hit rates is in points.
TEST_F(TVerlaufDlgTest, FourWeeksOfDailyTrainingShowTheirChangeInPoints)
{
    const double today = EncodeDate(2009, 4, 30);
    std::string tele, words;
    // 27 days, today left out. The first 14 (today - 27 to today - 14) have the lower values, the
    // other 13 the higher ones, so the split falls exactly between the two fortnights that are
    // compared.
    for (double d = today - 27; d < today; d += 1) {
        tTeleStat t;
        t.Mode = 1;
        t.StartTime = d + 0.4;
        t.SafeLength = d < today - 13 ? 5 : 6;
        tele += EncodeRecord(t);
        tWortKatStat w;
        w.StartTime = d + 0.5;
        w.Queries = {0, 4, 0, 0, 0};
        // 2 of 4 is 50 %, 3 of 4 is 75 %: a change of 25 points. The telephone length goes from 5
        // to 6 at the same day, hence +1,0 below.
        w.Hits = {0, static_cast<std::uint16_t>(d < today - 13 ? 2 : 3), 0, 0, 0};
        words += EncodeRecord(w);
    }
    std::ofstream(dir_ / "AnnaTS_09_04.dat", std::ios::binary) << tele;
    std::ofstream(dir_ / "AnnaWS_09_04.dat", std::ios::binary) << words;
    user_->TeleFiles.push_back((dir_ / "AnnaTS_09_04.dat").string());
    user_->WortFiles.push_back((dir_ / "AnnaWS_09_04.dat").string());

    TVerlaufDlg dlg;
    dlg.show();
    QApplication::processEvents();
    clickPeriod(dlg, 0);
    EXPECT_TRUE(dlg.UpperChart()->Summary().endsWith("Wochen: +25 Prozentpunkte"))
        << dlg.UpperChart()->Summary().toStdString();
    // Changes the exercises while the window is open; the charts must follow without being shown
    // anew.
    dlg.SetArea(1);
    EXPECT_TRUE(dlg.UpperChart()->Summary().contains("Hören +1,0 Ziffern"))
        << dlg.UpperChart()->Summary().toStdString();
    dlg.hide();
}

// Opening the window again reads the record files again only when one of
// them has changed.
TEST_F(TVerlaufDlgTest, RecordFilesAreRememberedBetweenOpenings)
{
    plantRecords();
    TVerlaufDlg dlg;
    dlg.SetArea(1);
    for (int opening = 0; opening < 3; ++opening) {
        dlg.show();
        QApplication::processEvents();
        dlg.hide();
    }
    EXPECT_EQ(dlg.FileReads(), 1);
    // Taken from the last opening, since the charts keep their lines while the window is hidden.
    const std::size_t before = dlg.UpperChart()->Lines().at(0).Points.size();
    tTeleStat t;
    t.Mode = 1;
    // plantRecords leaves 29 April free, so this record adds a new point; on a day already used it
    // would only change that day's mean. The day lies in all four periods, so the one in use does
    // not matter.
    t.StartTime = EncodeDateTime({2009, 4, 29, 10, 0, 0, 0});
    t.SafeLength = 7;
    const std::string april = (dir_ / "AnnaTS_09_04.dat").string();
    std::ofstream(april, std::ios::binary | std::ios::app) << EncodeRecord(t);
    // plantRecords has listed the April file already; the check keeps it from being entered twice.
    if (std::find(user_->TeleFiles.begin(), user_->TeleFiles.end(), april) == user_->TeleFiles.end())
        user_->TeleFiles.push_back(april);
    dlg.show();
    QApplication::processEvents();
    EXPECT_EQ(dlg.FileReads(), 2);
    EXPECT_GT(dlg.UpperChart()->Lines().at(0).Points.size(), before);
    dlg.hide();
}

TEST_F(TVerlaufDlgTest, UnreadableFilesAreNamedBelowTheCharts)
{
    plantRecords();
    {
        // Three bytes are less than a record, so the January file ends in a broken tail. The whole
        // records before it still count, which is why the upper chart must have points below.
        std::ofstream(user_->WortFiles.front(), std::ios::binary | std::ios::app) << "xyz";
    }
    TVerlaufDlg dlg;
    dlg.show();
    QApplication::processEvents();
    EXPECT_EQ(dlg.NotePanel()->Caption(),
              "Nicht alle gespeicherten Ergebnisse sind lesbar: AnnaWS_09_01.dat endet mitten in einem Datensatz.");
    EXPECT_FALSE(dlg.UpperChart()->Lines().at(0).Points.empty());
    dlg.hide();
}

TEST_F(TVerlaufDlgTest, HelpOpensItsPage)
{
    QStringList topics;
    // Stands in for the real help window and only notes the topic asked for. Comparing the whole
    // list also shows that one click asks once.
    SetHelpTopicHandler([&](const QString& t) { topics << t; });
    TVerlaufDlg dlg;
    dlg.show();
    QApplication::processEvents();
    QTest::mouseClick(dlg.HelpBtn(), Qt::LeftButton);
    EXPECT_EQ(topics, QStringList{"verlauf"});
    dlg.hide();
}

TEST_F(TVerlaufDlgTest, PrintsBothChartsOnALandscapePageWithTheHeader)
{
    plantRecords();
    MessageRecorder messages;
    TVerlaufDlg dlg;
    dlg.SetArea(1);
    dlg.show();
    QApplication::processEvents();
    clickPeriod(dlg, 3);
    const QString pdf = outDir() + "/verlauf.pdf";
    // The output folder outlives the run, so without this an old PDF would satisfy the check that
    // the file exists.
    QFile::remove(pdf);
    int asked = 0;
    // Takes the place of the print dialog; true stands for the user's OK. It sets the paper size
    // but no orientation, so the check for landscape further down tests the window's own choice.
    dlg.SetPrintDialogHook([&](QPrinter& printer) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setResolution(300);
        return true;
    });
    QTest::mouseClick(dlg.PrintBtn(), Qt::LeftButton);
    ASSERT_EQ(asked, 1);
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(messages.messages().empty());

    // The heading names the window, the exercises, the detective, the
    // period and the day of printing.
    if (!QStandardPaths::findExecutable("pdftotext").isEmpty()) {
        QProcess text;
        text.start("pdftotext", {pdf, "-"});
        ASSERT_TRUE(text.waitForFinished(30000));
        // simplified() turns line breaks and runs of spaces into single spaces, so the heading is
        // found even if it was wrapped on the page.
        const QString words = QString::fromUtf8(text.readAllStandardOutput()).simplified();
        EXPECT_TRUE(words.contains(QString::fromUtf8("Verlauf: Telefonvermittler und Memo-Protokoll – Detektiv: Anna – "
                                                     "Zeitraum: alles (01.01.2009 bis 30.04.2009) – gedruckt am "
                                                     "30.04.2009")))
            << words.toStdString();
    }

    QImage page;
    if (!renderPdf(pdf, outDir() + "/verlauf", page))
        GTEST_SKIP() << "pdftoppm not available";
    page.save(outDir() + "/verlauf-page.png");
    EXPECT_GT(page.width(), page.height()) << "landscape";
    // The header line above the charts, white paper, and coloured lines in
    // both halves.
    int headerDark = 0;
    // Counts dark pixels in the top eighth of the page, where the heading stands.
    for (int y = 0; y < page.height() / 8; ++y)
        for (int x = 0; x < page.width(); ++x)
            headerDark += page.pixelColor(x, y).lightness() < 100;
    EXPECT_GT(headerDark, 20);
    // Strong colour picks out the curves and passes over black text, grey grid lines and white
    // paper. An eighth of the width is left out on either side.
    auto colouredIn = [&](int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = page.width() / 8; x < 7 * page.width() / 8; ++x) {
                const QColor c = page.pixelColor(x, y);
                n += c.saturation() > 120 && c.value() > 60;
            }
        return n;
    };
    // The middle of the area left for the charts, below the top eighth and above a bottom
    // sixteenth. For a page 496 pixels high: 62 + (496 - 31 - 62) / 2 = 263.
    const int mid = page.height() / 8 + (page.height() - page.height() / 16 - page.height() / 8) / 2;
    EXPECT_GT(colouredIn(page.height() / 8, mid), 50);
    EXPECT_GT(colouredIn(mid, page.height()), 50);
    EXPECT_GT(page.pixelColor(page.width() / 2, page.height() / 2).lightness(), 200);
    dlg.hide();
}

// Checks only the size of the window at 800 by 600; the pictures of both areas are saved for
// looking at.
TEST_F(TVerlaufDlgTest, ScreenShot)
{
    plantRecords();
    TVerlaufDlg dlg;
    ScaleWindow(&dlg, ComputeScaleFactors(1.0, 800, 600), 800, 600);
    dlg.SetArea(1);
    dlg.show();
    clickPeriod(dlg, 3);
    QApplication::processEvents();
    const QImage shot = dlg.grab().toImage();
    EXPECT_EQ(shot.size(), QSize(800, 600));
    shot.save(outDir() + "/verlauf-span.png");
    dlg.SetArea(0);
    QApplication::processEvents();
    dlg.grab().toImage().save(outDir() + "/verlauf-kat.png");
    dlg.hide();
}

// The time axis: the year where a period spans years, labels apart from
// each other at every width.
TEST(ProgressChartAxis, YearsNamedAndLabelsApart)
{
    // A size in pixels keeps the label widths independent of the screen's resolution. TimeLabels
    // gets the same font that measures the labels here.
    QFont font("Arial");
    font.setPixelSize(11);
    const QFontMetrics fm(font);
    struct Case {
        double from, to;
        bool firstNamesTheYear;
        bool everyLabelAYear;
    } cases[] = {
        {EncodeDate(2008, 12, 20), EncodeDate(2009, 1, 16), true, false}, // 4 weeks over the new year
        {EncodeDate(2008, 5, 1), EncodeDate(2009, 4, 30), true, false},   // 12 months
        {EncodeDate(2009, 1, 31), EncodeDate(2009, 4, 30), false, false}, // 3 months in one year
        {EncodeDate(1989, 3, 1), EncodeDate(2009, 4, 30), true, true},    // twenty years
    };
    for (const Case& c : cases)
        for (int width : {300, 700, 1700}) {
            const auto labels = ProgressChart::TimeLabels(c.from, c.to, width, font);
            ASSERT_GE(labels.size(), 2u) << width;
            EXPECT_EQ(labels.front().Label.contains(QRegularExpression("(19|20)\\d\\d$")), c.firstNamesTheYear)
                << labels.front().Label.toStdString() << " " << width;
            bool newYearNamed = false;
            for (std::size_t i = 0; i < labels.size(); ++i) {
                const QString& l = labels[i].Label;
                if (c.everyLabelAYear) {
                    EXPECT_EQ(l.size(), 4) << l.toStdString();
                }
                // The label that names the new year is 1 January in the long periods; in the four
                // weeks from 20 December a step of 14 days lands on 3 January.
                newYearNamed |= l.startsWith("01.01.20") || l.startsWith("03.01.2009");
                if (i == 0)
                    continue;
                // Labels are taken as centred on their day, so two neighbours are apart when their
                // distance exceeds half the sum of their widths. For 14 of 27 days on 300 pixels
                // the distance is about 156.
                const double px = (labels[i].Day - labels[i - 1].Day) / (c.to - c.from) * width;
                EXPECT_GT(px, (fm.horizontalAdvance(l) + fm.horizontalAdvance(labels[i - 1].Label)) / 2.0)
                    << l.toStdString() << " " << width;
            }
            // Asked only at the greatest width, since on a narrow axis the label after the new
            // year may have to give way.
            if (!c.everyLabelAYear && c.firstNamesTheYear && width == 1700) {
                EXPECT_TRUE(newYearNamed) << "the label after the new year names it";
            }
        }
}

// Five years of daily series and a single day: the axis names the years
// and its labels keep apart, the days lie under a line of weekly means,
// and the single day is a large mark.
TEST_F(TVerlaufDlgTest, LongPeriodsAndASingleDay)
{
    std::string tele;
    for (double d = EncodeDate(2004, 5, 1); d < EncodeDate(2009, 4, 30); d += 1) {
        tTeleStat t;
        t.Mode = 2;
        t.StartTime = d + 0.4;
        // The length changes daily between 5, 6 and 7, so single days and weekly means differ
        // visibly in the saved picture.
        t.SafeLength = 5 + static_cast<int>(d) % 3;
        tele += EncodeRecord(t);
    }
    // Five years in one file named for a single month: the days of the chart have to come from the
    // records' start times, not from the file name.
    std::ofstream(dir_ / "AnnaTS_04_05.dat", std::ios::binary) << tele;
    user_->TeleFiles.push_back((dir_ / "AnnaTS_04_05.dat").string());
    tBmpSndStat one;
    one.Mode = 1;
    // Lies within the four weeks that begin on 3 April, so the point is still there after the
    // period is switched.
    one.StartTime = EncodeDateTime({2009, 4, 20, 10, 0, 0, 0});
    one.SafeLength = 4;
    std::ofstream(dir_ / "AnnaBS_09_04.dat", std::ios::binary) << EncodeRecord(one);
    user_->MemoFiles.push_back((dir_ / "AnnaBS_09_04.dat").string());

    TVerlaufDlg dlg;
    ScaleWindow(&dlg, ComputeScaleFactors(1.0, 800, 600), 800, 600);
    dlg.SetArea(1);
    dlg.show();
    clickPeriod(dlg, 3);
    QApplication::processEvents();
    EXPECT_TRUE(ProgressChart::IsDense(dlg.UpperChart()->FirstDay(), dlg.UpperChart()->LastDay()));
    const QImage shot = dlg.grab().toImage();
    shot.save(outDir() + "/verlauf-years.png");
    clickPeriod(dlg, 0);
    QApplication::processEvents();
    EXPECT_FALSE(ProgressChart::IsDense(dlg.UpperChart()->FirstDay(), dlg.UpperChart()->LastDay()));
    // The single sequence day: a mark of the mode's colour, several pixels
    // across, in the lower chart.
    const QImage weeks = dlg.LowerChart()->grab().toImage();
    weeks.save(outDir() + "/verlauf-single-day.png");
    int marked = 0;
    for (int y = 0; y < weeks.height(); ++y)
        for (int x = 0; x < weeks.width(); ++x)
            marked += weeks.pixelColor(x, y) == QColor(255, 200, 60);
    // Only pixels of exactly this colour count, so blended edges do not. A disc 7 pixels across
    // has about 38 pixels, so 40 asks for a mark that is plain to see.
    EXPECT_GE(marked, 40);
    dlg.hide();
}
} // namespace
