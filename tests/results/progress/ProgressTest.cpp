// The progress over weeks and months from fixture record files laid out
// byte by byte: days and means, gaps, month changes, broken and moved
// files, implausible values, the periods and the line in words.
#include "results/progress/Progress.h"
#include "results/progress/ProgressCache.h"

#include "core/Binary.h"
#include "core/DateTime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <random>

namespace fs = std::filesystem;

namespace {
double at(int y, int mo, int d, int h = 10)
{
    return EncodeDateTime({y, mo, d, h, 0, 0, 0});
}
double day(int y, int mo, int d)
{
    return EncodeDate(y, mo, d);
}

// 26 bytes: Version, StartTime, then per depth Queries and Hits.
std::string katBytes(double start, std::array<int, 4> q, std::array<int, 4> h)
{
    ByteWriter w;
    w.i16(2);
    w.f64(start);
    for (int d = 0; d < 4; ++d) {
        w.u16(static_cast<std::uint16_t>(q[d]));
        w.u16(static_cast<std::uint16_t>(h[d]));
    }
    EXPECT_EQ(w.size(), 26u);
    return w.bytes();
}

// The 24-byte head (Version, 2 bytes of alignment, Mode, StartTime,
// TrialCount, SafeLength, Min/MaxLength), then the per-length pairs.
std::string spanBytes(int mode, double start, std::int32_t safe, int firstLen, int lastLen, int copies)
{
    ByteWriter w;
    w.i16(2);
    w.i16(0);
    w.i16(static_cast<std::int16_t>(mode));
    w.f64(start);
    w.u16(10);
    w.i32(safe);
    w.u16(static_cast<std::uint16_t>(firstLen));
    w.u16(static_cast<std::uint16_t>(firstLen + 2));
    for (int c = 0; c < copies; ++c)
        for (int i = 0; i < 2 * (lastLen - firstLen + 1); ++i)
            w.u16(1);
    return w.bytes();
}
std::string tele(int mode, double start, std::int32_t safe)
{
    std::string b = spanBytes(mode, start, safe, 3, 15, 13);
    EXPECT_EQ(b.size(), 700u);
    return b;
}
std::string memo(int mode, double start, std::int32_t safe)
{
    std::string b = spanBytes(mode, start, safe, 1, 20, 20);
    EXPECT_EQ(b.size(), 1624u);
    return b;
}

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("quorvel-progress-" + std::to_string(rd()));
        fs::create_directories(dir_);
        dataDir_ = dir_.string() + "/";
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string file(const std::string& name, const std::string& bytes)
    {
        std::ofstream out(dir_ / name, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return (dir_ / name).string();
    }

    fs::path dir_;
    std::string dataDir_;
};

// Three months of telephone series: January and February in their monthly
// files, a gap of weeks, then March; two series on one day; an implausible
// length and a "none" length; the mode "Hören und Sehen" never practised.
TEST_F(ProgressTest, SpanDaysAcrossMonthsWithGapsMeansAndNoValues)
{
    tUser user;
    user.Name = "Anna";
    user.TeleFiles.push_back(file("AnnaTS_09_01.dat", tele(1, at(2009, 1, 5), 5) + tele(1, at(2009, 1, 6, 9), 5) +
                                                          tele(1, at(2009, 1, 6, 18), 6) + tele(2, at(2009, 1, 6), 4) +
                                                          tele(1, at(2009, 1, 31), 6)));
    user.TeleFiles.push_back(file("AnnaTS_09_02.dat", tele(1, at(2009, 2, 1), 6) + tele(1, at(2009, 2, 2), 99) +
                                                          tele(1, at(2009, 2, 3), kMissing)));
    user.TeleFiles.push_back(file("AnnaTS_09_03.dat", tele(1, at(2009, 3, 10), 7)));

    const tProgressRecords r = ReadProgressRecords(user, dataDir_, nullptr, day(2009, 3, 20));
    EXPECT_TRUE(r.Problems.empty());
    ASSERT_EQ(r.Tele.size(), 9u);

    const tProgressLine hear = TeleProgress(r.Tele, 1, 0, day(2009, 3, 20));
    const std::vector<std::pair<double, double>> expected = {{day(2009, 1, 5), 5.0},
                                                             {day(2009, 1, 6), 5.5},
                                                             {day(2009, 1, 31), 6.0},
                                                             {day(2009, 2, 1), 6.0},
                                                             {day(2009, 3, 10), 7.0}};
    ASSERT_EQ(hear.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(hear[i].Day, expected[i].first) << i;
        EXPECT_DOUBLE_EQ(hear[i].Value, expected[i].second) << i;
    }
    EXPECT_EQ(hear[1].Series, 2);

    const tProgressLine see = TeleProgress(r.Tele, 2, 0, day(2009, 3, 20));
    ASSERT_EQ(see.size(), 1u);
    EXPECT_DOUBLE_EQ(see[0].Value, 4.0);
    EXPECT_TRUE(TeleProgress(r.Tele, 3, 0, day(2009, 3, 20)).empty());

    // The window of days cuts by calendar day, not by time of day.
    const tProgressLine feb = TeleProgress(r.Tele, 1, day(2009, 1, 6), day(2009, 2, 1));
    ASSERT_EQ(feb.size(), 3u);
    EXPECT_EQ(feb.front().Day, day(2009, 1, 6));
    EXPECT_EQ(feb.back().Day, day(2009, 2, 1));

    // The first two weeks (5.0, 5.5) against the last two (7.0).
    double change = 0;
    ASSERT_TRUE(ProgressChange(hear, change));
    EXPECT_DOUBLE_EQ(change, 7.0 - 5.25);
    EXPECT_EQ(ProgressSummary({{"Hören", &hear}, {"Sehen", &see}, {"Hören und Sehen", nullptr}}, "Ziffern", 1),
              "05.01.2009 bis 10.03.2009, 7 Serien; Veränderung erste zu letzte zwei Wochen: "
              "Hören +1,8 Ziffern, Sehen zu wenige Tage");
}

TEST_F(ProgressTest, SequenceLengthsOutsideTheirRangeAreNoValue)
{
    tUser user;
    user.Name = "Anna";
    user.MemoFiles.push_back(file("AnnaBS_09_01.dat", memo(3, at(2009, 1, 2), 1) + memo(3, at(2009, 1, 2), 20) +
                                                          memo(3, at(2009, 1, 3), 21) + memo(3, at(2009, 1, 4), 0) +
                                                          memo(4, at(2009, 1, 5), 5)));
    const tProgressRecords r = ReadProgressRecords(user, dataDir_, nullptr, day(2009, 1, 20));
    const tProgressLine line = MemoProgress(r.Memo, 3, 0, day(2009, 1, 20));
    ASSERT_EQ(line.size(), 1u);
    EXPECT_DOUBLE_EQ(line[0].Value, 10.5);
    EXPECT_EQ(line[0].Series, 2);
}

// A broken tail keeps the whole records before it; a missing file and a
// file that moved with the data folder; a damaged date is left out.
TEST_F(ProgressTest, BrokenMissingAndMovedFiles)
{
    tUser user;
    user.Name = "Anna";
    user.WortFiles.push_back(file("AnnaWS_09_01.dat", katBytes(at(2009, 1, 5), {4, 4, 0, 0}, {4, 2, 0, 0}) +
                                                          katBytes(at(2009, 1, 7), {2, 0, 0, 0}, {1, 0, 0, 0}) +
                                                          std::string(11, '\x01')));
    user.WortFiles.push_back((dir_ / "gone" / "AnnaWS_09_02.dat").string());
    file("AnnaWS_09_03.dat", katBytes(at(2009, 3, 1), {1, 1, 1, 1}, {1, 1, 1, 0}) +
                                 katBytes(std::numeric_limits<double>::quiet_NaN(), {1, 0, 0, 0}, {1, 0, 0, 0}) +
                                 katBytes(-5.0, {1, 0, 0, 0}, {1, 0, 0, 0}));
    user.WortFiles.push_back("C:\\Alte Daten\\AnnaWS_09_03.dat");

    const tProgressRecords r = ReadProgressRecords(user, dataDir_, nullptr, day(2009, 3, 20));
    ASSERT_EQ(r.Problems.size(), 2u);
    EXPECT_EQ(r.Problems[0], "AnnaWS_09_01.dat endet mitten in einem Datensatz.");
    EXPECT_EQ(r.Problems[1].rfind("AnnaWS_09_02.dat: ", 0), 0u) << r.Problems[1];
    ASSERT_EQ(r.Wort.size(), 3u);

    const tProgressLine line = KatProgressOf(r.Wort, 0, day(2009, 3, 20));
    ASSERT_EQ(line.size(), 3u);
    EXPECT_DOUBLE_EQ(line[0].Value, 75.0);
    EXPECT_DOUBLE_EQ(line[1].Value, 50.0);
    EXPECT_EQ(line[2].Day, day(2009, 3, 1));
    EXPECT_DOUBLE_EQ(line[2].Value, 75.0);
}

// All hits and all questions of a day count together; a depth with more
// hits than questions is damage and counts as no value; a series without
// questions gives no point.
TEST_F(ProgressTest, HitRatePerDayOverAllDepths)
{
    std::vector<tBmpKatStat> recs(4);
    recs[0].StartTime = at(2009, 5, 1, 9);
    recs[0].Queries = {0, 4, 4, 2, 0};
    recs[0].Hits = {0, 4, 2, 0, 0};
    recs[1].StartTime = at(2009, 5, 1, 20);
    recs[1].Queries = {0, 2, 0, 0, 3};
    recs[1].Hits = {0, 2, 0, 0, 9};
    recs[2].StartTime = at(2009, 5, 2);
    recs[3].StartTime = at(2009, 5, 3);
    recs[3].Queries = {0, 1, 0, 0, 0};
    recs[3].Hits = {0, 5, 0, 0, 0};
    const tProgressLine line = KatProgressOf(recs, 0, day(2009, 5, 31));
    ASSERT_EQ(line.size(), 1u);
    EXPECT_DOUBLE_EQ(line[0].Value, 100.0 * 8 / 12);
    EXPECT_EQ(line[0].Series, 2);
}

TEST_F(ProgressTest, TheRunCountsAsToday)
{
    tUser user;
    user.Name = "Anna";
    user.TeleFiles.push_back(file("AnnaTS_09_03.dat", tele(2, at(2009, 3, 19), 6)));
    tSessionResults run;
    auto t = std::make_unique<tTeleStat>();
    t->Mode = 2;
    t->SafeLength = 8;
    t->StartTime = at(2009, 3, 19, 23); // begun before midnight
    run.TeleResults.push_back(std::move(t));
    auto b = std::make_unique<tBmpKatStat>();
    b->Queries = {0, 2, 0, 0, 0};
    b->Hits = {0, 1, 0, 0, 0};
    run.BildResults.push_back(std::move(b));

    const tProgressRecords r = ReadProgressRecords(user, dataDir_, &run, day(2009, 3, 20));
    const tProgressLine see = TeleProgress(r.Tele, 2, 0, day(2009, 3, 20));
    ASSERT_EQ(see.size(), 2u);
    EXPECT_EQ(see[1].Day, day(2009, 3, 20));
    EXPECT_DOUBLE_EQ(see[1].Value, 8.0);
    const tProgressLine pics = KatProgressOf(r.Bild, 0, day(2009, 3, 20));
    ASSERT_EQ(pics.size(), 1u);
    EXPECT_EQ(pics[0].Day, day(2009, 3, 20));
}

// The files are read once and remembered while none of them changes; the
// run's records are added anew at every reading.
TEST_F(ProgressTest, RecordFilesAreReadAgainOnlyWhenOneChanges)
{
    tUser user;
    user.Name = "Anna";
    const std::string march = file("AnnaTS_09_03.dat", tele(1, at(2009, 3, 2), 5));
    user.TeleFiles.push_back(march);
    tSessionResults run;
    tProgressCache cache;
    const double today = day(2009, 3, 20);

    EXPECT_EQ(cache.Read(user, dataDir_, &run, today).Tele.size(), 1u);
    auto t = std::make_unique<tTeleStat>();
    t->Mode = 1;
    t->SafeLength = 7;
    run.TeleResults.push_back(std::move(t));
    EXPECT_EQ(cache.Read(user, dataDir_, &run, today).Tele.size(), 2u);
    EXPECT_EQ(cache.Reads(), 1);

    // A record appended to a file (a second program closing) is seen.
    file("AnnaTS_09_03.dat", tele(1, at(2009, 3, 2), 5) + tele(1, at(2009, 3, 3), 6));
    EXPECT_EQ(cache.Read(user, dataDir_, nullptr, today).Tele.size(), 2u);
    EXPECT_EQ(cache.Reads(), 2);
    // A new file, another detective and a new day read again.
    user.TeleFiles.push_back(file("AnnaTS_09_02.dat", tele(1, at(2009, 2, 2), 4)));
    EXPECT_EQ(cache.Read(user, dataDir_, nullptr, today).Tele.size(), 3u);
    user.Name = "Bert";
    cache.Read(user, dataDir_, nullptr, today);
    user.Name = "Anna";
    cache.Read(user, dataDir_, nullptr, today + 1);
    EXPECT_EQ(cache.Reads(), 5);
    // A file gone is a problem named at once.
    fs::remove(march);
    const tProgressRecords r = cache.Read(user, dataDir_, nullptr, today + 1);
    EXPECT_EQ(r.Tele.size(), 1u);
    EXPECT_EQ(r.Problems.size(), 1u);
}

// The list may point elsewhere (a folder moved or copied); the file read is
// the one in the data folder, and only that one decides a reading again.
TEST_F(ProgressTest, OnlyTheFilesReadDecideAReadingAgain)
{
    const fs::path elsewhere = dir_ / "elsewhere";
    fs::create_directories(elsewhere);
    const std::string stored = (elsewhere / "AnnaTS_09_03.dat").string();
    auto writeTo = [](const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
    writeTo(stored, tele(1, at(2009, 3, 2), 5));
    file("AnnaTS_09_03.dat", tele(1, at(2009, 3, 2), 5));
    tUser user;
    user.Name = "Anna";
    user.TeleFiles.push_back(stored);
    tProgressCache cache;
    const double today = day(2009, 3, 20);
    EXPECT_EQ(cache.Read(user, dataDir_, nullptr, today).Tele.size(), 1u);

    writeTo(stored, tele(1, at(2009, 3, 2), 5) + tele(1, at(2009, 3, 3), 6));
    EXPECT_EQ(cache.Read(user, dataDir_, nullptr, today).Tele.size(), 1u);
    EXPECT_EQ(cache.Reads(), 1);

    file("AnnaTS_09_03.dat", tele(1, at(2009, 3, 2), 5) + tele(1, at(2009, 3, 4), 7));
    EXPECT_EQ(cache.Read(user, dataDir_, nullptr, today).Tele.size(), 2u);
    EXPECT_EQ(cache.Reads(), 2);
}

TEST(ProgressPeriods, FirstDayOfEachPeriod)
{
    struct Case {
        ProgressPeriod period;
        double today;
        double first;
    } cases[] = {
        {ProgressPeriod::Weeks4, day(2009, 3, 20), day(2009, 2, 21)},
        {ProgressPeriod::Months3, day(2009, 3, 20), day(2008, 12, 21)},
        {ProgressPeriod::Months3, day(2009, 5, 31), day(2009, 3, 1)}, // 31 Feb is 28 Feb
        {ProgressPeriod::Months12, day(2008, 2, 29), day(2007, 3, 1)},
        {ProgressPeriod::Months12, day(2009, 3, 20) + 0.75, day(2008, 3, 21)},
        {ProgressPeriod::All, day(2009, 3, 20), 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PeriodStart(c.period, c.today), c.first) << ProgressDate(c.today);
}

TEST(ProgressChange, NeedsFourWeeksAndAValueAtBothEnds)
{
    const double d0 = day(2009, 1, 1);
    double change = 0;
    EXPECT_FALSE(ProgressChange({}, change));
    EXPECT_FALSE(ProgressChange({{d0, 5, 1}, {d0 + 26, 6, 1}}, change)); // 27 days
    ASSERT_TRUE(ProgressChange({{d0, 5, 1}, {d0 + 27, 6, 1}}, change));  // 28 days
    EXPECT_DOUBLE_EQ(change, 1.0);
    ASSERT_TRUE(ProgressChange({{d0, 80, 1}, {d0 + 13, 70, 3}, {d0 + 14, 10, 1}, {d0 + 50, 63, 1}}, change));
    EXPECT_DOUBLE_EQ(change, 63 - 75.0);
}

// "4 Wochen" shows the days today-27 .. today: a detective who trained on
// every one of them, or on every one but today, sees the change; one who
// began 27 days ago does not.
TEST(ProgressChange, FourWeeksOfDailyTrainingShowTheirChange)
{
    const double today = day(2009, 3, 20);
    const double from = PeriodStart(ProgressPeriod::Weeks4, today);
    auto daily = [](double first, double last) {
        tProgressLine line;
        for (double d = first; d <= last; d += 1)
            line.push_back({d, d < first + 14 ? 4.0 : 5.0, 1});
        return line;
    };
    double change = 0;
    ASSERT_TRUE(ProgressChange(daily(from, today), change, today));
    EXPECT_DOUBLE_EQ(change, 1.0);
    ASSERT_TRUE(ProgressChange(daily(from, today - 1), change, today));
    EXPECT_DOUBLE_EQ(change, 1.0);
    EXPECT_FALSE(ProgressChange(daily(from + 1, today), change, today));
    // Without the period, the line's own days decide.
    EXPECT_FALSE(ProgressChange(daily(from, today - 1), change));
    // A line that ended long before the period's end keeps its own last
    // two weeks.
    ASSERT_TRUE(ProgressChange(daily(from - 100, from - 50), change, today));
    EXPECT_DOUBLE_EQ(change, 1.0);
}

TEST(ProgressChange, InGermanWithARealMinus)
{
    EXPECT_EQ(FormatChange(1.0, "Ziffern", 1), "+1,0 Ziffern");
    EXPECT_EQ(FormatChange(-12.4, "%", 0), "\xE2\x88\x92"
                                           "12 %");
    EXPECT_EQ(FormatChange(0.04, "Ziffern", 1), "\xC2\xB1"
                                                "0,0 Ziffern");
    EXPECT_EQ(FormatChange(-0.25, "Elemente", 1), "\xE2\x88\x92"
                                                  "0,3 Elemente");
}

TEST(ProgressSummary, EmptyAndSingleDay)
{
    const tProgressLine none;
    EXPECT_EQ(ProgressSummary({{"", &none}}, "%", 0), "Im gewählten Zeitraum gibt es keine Serie.");
    const tProgressLine one{{day(2009, 1, 2), 50, 1}};
    EXPECT_EQ(ProgressSummary({{"", &one}}, "%", 0),
              "02.01.2009, 1 Serie; Veränderung erste zu letzte zwei Wochen: zu wenige Tage");
    // A change of hit rates is named in points.
    tProgressLine month;
    for (int i = 0; i < 27; ++i)
        month.push_back({day(2009, 1, 1) + i, i < 14 ? 50.0 : 75.0, 1});
    EXPECT_EQ(ProgressSummary({{"", &month}}, kPercentPoints, 0, day(2009, 1, 28)),
              "01.01.2009 bis 27.01.2009, 27 Serien; Veränderung erste zu letzte zwei Wochen: +25 Prozentpunkte");
}

// Series dated after today (the clock was set back since) stay in the chart:
// it runs on to the last of them; the period still counts back from today.
TEST(ProgressDays, RecordsAfterTodayAreShown)
{
    tProgressRecords r;
    tTeleStat tele;
    tele.Mode = 1;
    tele.SafeLength = 5;
    tele.StartTime = day(2009, 5, 10) + 0.5;
    r.Tele.push_back(tele);
    tWortKatStat wort;
    wort.StartTime = day(2009, 1, 2) + 0.5;
    r.Wort.push_back(wort);
    const double today = day(2009, 4, 30) + 0.4;
    struct Case {
        const char* what;
        int area;
        ProgressPeriod period;
        double from, to;
    };
    const Case cases[] = {
        {"span, four weeks", 1, ProgressPeriod::Weeks4, day(2009, 4, 3), day(2009, 5, 10)},
        {"span, all", 1, ProgressPeriod::All, day(2009, 4, 3), day(2009, 5, 10)},
        {"keep-track, all: from the first series", 0, ProgressPeriod::All, day(2009, 1, 2), day(2009, 4, 30)},
        {"keep-track, three months: up to today", 0, ProgressPeriod::Months3, day(2009, 1, 31), day(2009, 4, 30)},
    };
    for (const Case& c : cases) {
        const tProgressDays d = ProgressDays(r, c.area, c.period, today);
        EXPECT_EQ(d.From, c.from) << c.what;
        EXPECT_EQ(d.To, c.to) << c.what;
    }
    const tProgressDays span = ProgressDays(r, 1, ProgressPeriod::Months3, today);
    EXPECT_EQ(TeleProgress(r.Tele, 1, span.From, span.To).size(), 1u);
}
} // namespace
