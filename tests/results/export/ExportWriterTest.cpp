// Whole export files: records from the monthly files in list order, then
// from the run, filtered by date; and what happens when a file fails.
#include "results/export/ExportWriter.h"
#include "results/export/GermanFormat.h"

#include "core/Binary.h"
#include "core/DateTime.h"
#include "core/Paths.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {
// Without a time the result is midnight, which the export shows as 00:00:00.
double at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return EncodeDateTime({y, mo, d, h, mi, s, 0});
}

// A keep-track record as its 26 bytes: Version, StartTime, then per depth
// Queries and Hits.
std::string katBytes(double start, std::array<int, 4> q, std::array<int, 4> h)
{
    // The layout is built by hand instead of through the program's own record writing, so the
    // export is tested against fixed bytes.
    ByteWriter w;
    w.i16(2);
    w.f64(start);
    for (int d = 0; d < 4; ++d) {
        // Queries and hits alternate depth by depth here, unlike the span records, which store a
        // whole array of trials before the hits.
        w.u16(static_cast<std::uint16_t>(q[d]));
        w.u16(static_cast<std::uint16_t>(h[d]));
    }
    // 2 bytes of version, 8 of start time and 4 * 4 of counters. A mismatch is reported but does
    // not end the test, since a helper that returns a value cannot use ASSERT.
    EXPECT_EQ(w.size(), 26u);
    return w.bytes();
}

// A span record: the 24-byte head, then the pair of per-length arrays as
// often as the kind repeats it.
std::string spanBytes(int mode, double start, int minLen, int maxLen, int firstLen, int lastLen, int copies,
                      const std::map<int, std::pair<int, int>>& counts)
{
    // The head adds up to 24 bytes: three 16-bit values, the 8-byte start time, a 16-bit value, a
    // 32-bit one and the two 16-bit length limits.
    ByteWriter w;
    w.i16(2);
    w.i16(0);
    w.i16(static_cast<std::int16_t>(mode));
    w.f64(start);
    w.u16(10);
    w.i32(minLen);
    w.u16(static_cast<std::uint16_t>(minLen));
    w.u16(static_cast<std::uint16_t>(maxLen));
    // The copies written here are identical. A test that needs to know which one is read has to
    // change the bytes afterwards.
    for (int c = 0; c < copies; ++c) {
        // The map holds trials first and hits second for a length, and a length missing from it is
        // stored as 0. The array starts at firstLen, so length 3 is the first entry of a telephone
        // record.
        for (int len = firstLen; len <= lastLen; ++len)
            w.u16(counts.count(len) ? static_cast<std::uint16_t>(counts.at(len).first) : 0);
        for (int len = firstLen; len <= lastLen; ++len)
            w.u16(counts.count(len) ? static_cast<std::uint16_t>(counts.at(len).second) : 0);
    }
    return w.bytes();
}

// 13 lengths take 26 bytes per array and 52 per copy, so 13 copies after the head make 24 + 13 *
// 52 = 700 bytes.
std::string teleBytes(int mode, double start, int minLen, int maxLen, const std::map<int, std::pair<int, int>>& c)
{
    std::string b = spanBytes(mode, start, minLen, maxLen, 3, 15, 13, c);
    EXPECT_EQ(b.size(), 700u);
    return b;
}

// 20 lengths take 80 bytes per copy, so the size is 24 + 20 * 80 = 1624 bytes.
std::string memoBytes(int mode, double start, int minLen, int maxLen, const std::map<int, std::pair<int, int>>& c)
{
    std::string b = spanBytes(mode, start, minLen, maxLen, 1, 20, 20, c);
    EXPECT_EQ(b.size(), 1624u);
    return b;
}

// Reads in binary so that "\r\n" reaches the comparison unchanged on every platform. A file that
// cannot be opened gives an empty string.
std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Gives a test its own folder, which serves both as the data folder and as the place of the
// export. The record files are real files there, because the writer takes paths from the user's
// lists and reads them itself.
class ExportWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The random number and the test's name keep runs that happen at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() /
              ("quorvel_export_" + std::to_string(std::random_device{}()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Only the name is set; the file comes into being when a test exports.
        out = (dir / "Anna.exp").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Returns the full path, ready to be put into one of the user's file lists.
    std::string file(const std::string& name, const std::string& bytes)
    {
        writeFile(dir / name, bytes);
        return (dir / name).string();
    }

    // No filter is set, so the default request takes records of any date. Tests change single
    // fields afterwards.
    tExportRequest request(ExportKind kind)
    {
        tExportRequest r;
        r.FilePath = out;
        r.Kind = kind;
        r.Format = GermanExportFormat();
        r.DataDir = dir.string() + "/";
        return r;
    }

    fs::path dir;
    std::string out;
};
} // namespace

// The order is by kind, then files before run, and not by date: the telephone record of 14.02.
// from the run stands before the memo record of 03.02. from a file.
TEST_F(ExportWriterTest, AllSpanRecordsOfFilesThenRun)
{
    tUser user;
    user.Name = "Anna";
    // Two records stand back to back in one file, so reading has to go on after the first 700
    // bytes.
    user.TeleFiles.push_back(file("AnnaTS_09_01.dat", teleBytes(1, at(2009, 1, 5, 9, 0, 0), 3, 4, {{3, {2, 2}}, {4, {2, 1}}}) +
                                                          teleBytes(2, at(2009, 1, 6, 9, 0, 0), 3, 3, {{3, {2, 0}}})));
    user.TeleFiles.push_back(file("AnnaTS_09_02.dat", teleBytes(3, at(2009, 2, 2, 18, 0, 0), 3, 6,
                                                                {{3, {2, 2}}, {4, {2, 2}}, {5, {2, 1}}, {6, {1, 0}}})));
    user.MemoFiles.push_back(file("AnnaBS_09_02.dat", memoBytes(2, at(2009, 2, 3, 7, 0, 0), 15, 17,
                                                                {{15, {2, 2}}, {16, {2, 1}}, {17, {1, 1}}})));
    // Results of the current run exist in memory only; each kind's run records are expected right
    // after the records from that kind's files.
    tSessionResults run;
    auto t = std::make_unique<tTeleStat>();
    t->Mode = 1;
    t->StartTime = at(2009, 2, 14, 10, 30, 15);
    t->MinLength = 3;
    t->MaxLength = 3;
    t->TrialsPerLength[3] = 2;
    t->HitsPerLength[3] = 1;
    run.TeleResults.push_back(std::move(t));
    auto m = std::make_unique<tBmpSndStat>();
    m->Mode = 3;
    m->StartTime = at(2009, 2, 14, 11, 0, 0);
    m->MinLength = 1;
    m->MaxLength = 2;
    m->TrialsPerLength[1] = 2;
    m->HitsPerLength[1] = 2;
    m->TrialsPerLength[2] = 4;
    m->HitsPerLength[2] = 3;
    run.MemoResults.push_back(std::move(m));

    std::string error;
    ASSERT_TRUE(WriteExportFile(request(ExportKind::Span), user, &run, error)) << error;
    const std::string expected =
        "TYP\tModus\tDatum\tZeit\tL_1\tL_2\tL_3\tL_4\tL_5\tL_6\tL_7\tL_8\tL_9\tL_10\tL_11\tL_12\tL_13\tL_14\tL_15\r\n"
        "TEL\tH\t05.01.2009\t09:00:00\t\t\t100,00\t50,00\t\t\t\t\t\t\t\t\t\t\t\r\n"
        "TEL\tS\t06.01.2009\t09:00:00\t\t\t0,00\t\t\t\t\t\t\t\t\t\t\t\t\r\n"
        "TEL\tHS\t02.02.2009\t18:00:00\t\t\t100,00\t100,00\t50,00\t0,00\t\t\t\t\t\t\t\t\t\r\n"
        "TEL\tH\t14.02.2009\t10:30:15\t\t\t50,00\t\t\t\t\t\t\t\t\t\t\t\t\r\n"
        "MEMO\tS\t03.02.2009\t07:00:00\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t100,00\t50,00\t100,00\t\t\t\r\n"
        "MEMO\tHS\t14.02.2009\t11:00:00\t100,00\t75,00\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\r\n";
    EXPECT_EQ(readFile(out), expected);
}

// The filter has to treat file and run records alike. Of the six records, those at 31.01. 23:59,
// 01.03. 00:00:01 and 02.03. fall outside the period, which leaves three lines.
TEST_F(ExportWriterTest, PeriodKeepsWholeDaysOfFilesAndRun)
{
    tUser user;
    user.Name = "Anna";
    user.WortFiles.push_back(file("AnnaWS_09_01.dat", katBytes(at(2009, 1, 31, 23, 59, 0), {1, 0, 0, 0}, {1, 0, 0, 0})));
    user.WortFiles.push_back(file("AnnaWS_09_02.dat", katBytes(at(2009, 2, 1, 23, 59, 0), {3, 2, 0, 0}, {3, 1, 0, 0}) +
                                                          katBytes(at(2009, 3, 1, 0, 0, 1), {2, 0, 0, 0}, {2, 0, 0, 0})));
    user.BildFiles.push_back(file("AnnaBK_09_02.dat", katBytes(at(2009, 2, 28, 20, 0, 0), {0, 0, 0, 4}, {0, 0, 0, 3})));
    tSessionResults run;
    auto w = std::make_unique<tWortKatStat>();
    w->StartTime = at(2009, 2, 14, 8, 0, 0);
    // Slot 0 is unused, so the 2 queries belong to depth 1 and give 50,00 with 1 hit.
    w->Queries = {0, 2, 0, 0, 0};
    w->Hits = {0, 1, 0, 0, 0};
    run.WortResults.push_back(std::move(w));
    auto b = std::make_unique<tBmpKatStat>();
    b->StartTime = at(2009, 3, 2, 8, 0, 0);
    // Hits keep their default here; the unfiltered export below shows this depth as 0,00.
    b->Queries = {0, 2, 0, 0, 0};
    run.BildResults.push_back(std::move(b));

    tExportRequest r = request(ExportKind::KeepTrack);
    r.Filter = {true, true, EncodeDate(2009, 2, 1), EncodeDate(2009, 2, 28)};
    std::string error;
    ASSERT_TRUE(WriteExportFile(r, user, &run, error)) << error;
    EXPECT_EQ(readFile(out), "TYP\tDatum\tZeit\tS_I\tS_II\tS_III\tS_IV\t\r\n"
                             "WORT\t01.02.2009\t23:59:00\t100,00\t50,00\t\t\t\r\n"
                             "WORT\t14.02.2009\t08:00:00\t50,00\t\t\t\t\r\n"
                             "BILD\t28.02.2009\t20:00:00\t\t\t\t75,00\r\n");

    // "alle" takes every record.
    r.Filter = {};
    ASSERT_TRUE(WriteExportFile(r, user, &run, error)) << error;
    const std::string all = readFile(out);
    // The header, four records from files and two from the run make seven lines. Had the second
    // export been appended to the first, there would be eleven.
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 1 + 5 + 1);
    EXPECT_NE(all.find("WORT\t31.01.2009\t23:59:00\t100,00\t\t\t\t\r\n"), std::string::npos);
    EXPECT_NE(all.find("WORT\t01.03.2009\t00:00:01\t100,00\t\t\t\t\r\n"), std::string::npos);
    EXPECT_NE(all.find("BILD\t02.03.2009\t08:00:00\t0,00\t\t\t\t\r\n"), std::string::npos);
}

// Both groups have a record, and the kind of the request decides which one appears. Without a run,
// nullptr is passed and the files alone supply the records.
TEST_F(ExportWriterTest, OnlyTheChosenGroupIsWritten)
{
    tUser user;
    user.Name = "Anna";
    user.WortFiles.push_back(file("AnnaWS_09_02.dat", katBytes(at(2009, 2, 1), {1, 0, 0, 0}, {1, 0, 0, 0})));
    user.TeleFiles.push_back(file("AnnaTS_09_02.dat", teleBytes(1, at(2009, 2, 1), 3, 3, {{3, {1, 1}}})));
    std::string error;
    ASSERT_TRUE(WriteExportFile(request(ExportKind::KeepTrack), user, nullptr, error));
    EXPECT_EQ(readFile(out).find("TEL"), std::string::npos);
    ASSERT_TRUE(WriteExportFile(request(ExportKind::Span), user, nullptr, error));
    EXPECT_EQ(readFile(out).find("WORT"), std::string::npos);
    EXPECT_NE(readFile(out).find("TEL\tH\t01.02.2009"), std::string::npos);
}

// The copies inside a record can differ, and the last one counts. With 4 trials in it and 2 hits
// the result is 50,00, while the earlier copies would give 100,00.
TEST_F(ExportWriterTest, LastCopyOfTheLengthCountsIsRead)
{
    // The first counter of a copy is the number of trials for length 3. It is stored low byte
    // first, so changing one byte turns 2 into 4.
    std::string bytes = teleBytes(1, at(2009, 2, 1), 3, 3, {{3, {2, 2}}});
    // Change the last copy only: trials of length 3 at 24 + 12 * 52.
    bytes[24 + 12 * 52] = 4;
    tUser user;
    user.Name = "Anna";
    user.TeleFiles.push_back(file("AnnaTS_09_02.dat", bytes));
    std::string error;
    ASSERT_TRUE(WriteExportFile(request(ExportKind::Span), user, nullptr, error)) << error;
    // One tab ends the time and two more stand for the empty lengths 1 and 2.
    EXPECT_NE(readFile(out).find("\t\t\t50,00\t"), std::string::npos);
}

// A file that ends inside a record makes the export fail, and the message text names that file.
// Nothing after the broken record is written, including the results of the run.
TEST_F(ExportWriterTest, ShortRecordFileStopsTheExport)
{
    tUser user;
    user.Name = "Anna";
    const std::string good = katBytes(at(2009, 2, 1), {1, 0, 0, 0}, {1, 0, 0, 0});
    // One whole record of 26 bytes is followed by one that lacks its last byte.
    user.WortFiles.push_back(file("AnnaWS_09_02.dat", good + good.substr(0, 25)));
    tSessionResults run;
    // This record would add a second WORT line if the export went on to the run after the error.
    run.WortResults.push_back(std::make_unique<tWortKatStat>());
    std::string error;
    EXPECT_FALSE(WriteExportFile(request(ExportKind::KeepTrack), user, &run, error));
    EXPECT_NE(error.find("AnnaWS_09_02.dat"), std::string::npos) << error;
    // What came before the broken record stays in the file.
    EXPECT_EQ(readFile(out), "TYP\tDatum\tZeit\tS_I\tS_II\tS_III\tS_IV\t\r\n"
                             "WORT\t01.02.2009\t00:00:00\t100,00\t\t\t\t\r\n");
}

// RunExport turns a failure into one message and a false result. The message starts with the path
// of the export file, even when the real trouble is a record file, whose name follows in the text.
TEST_F(ExportWriterTest, FailuresAreReportedWithTheFileName)
{
    tUser user;
    user.Name = "Anna";
    user.TeleFiles.push_back((dir / "gone" / "AnnaTS_09_01.dat").string());
    {
        MessageRecorder messages;
        EXPECT_FALSE(RunExport(request(ExportKind::Span), user, nullptr));
        ASSERT_EQ(messages.messages().size(), 1u);
        const RecordedMessage& m = messages.messages()[0];
        // rfind with position 0 matches at the start of the text only, so this is a "begins with"
        // check. The line break is "\n\r", in that order.
        EXPECT_EQ(m.text.rfind("Fehler beim Erstellen der Datei " + out + ":\n\r", 0), 0u) << m.text;
        EXPECT_NE(m.text.find("AnnaTS_09_01.dat"), std::string::npos);
        EXPECT_EQ(m.kind, 1);
        EXPECT_EQ(m.buttons, 4);
    }
    {
        MessageRecorder messages;
        tExportRequest r = request(ExportKind::Span);
        // The missing folder is not created by the export, so opening the target fails.
        r.FilePath = (dir / "no such folder" / "x.exp").string();
        EXPECT_FALSE(RunExport(r, tUser(), nullptr));
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].text.rfind("Fehler beim Erstellen der Datei " + r.FilePath + ":\n\r", 0), 0u);
    }
    {
        MessageRecorder messages;
        // A user without records is no error: the export succeeds silently and leaves a file with
        // the header alone. This also replaces what the failed first step may have left there.
        EXPECT_TRUE(RunExport(request(ExportKind::Span), tUser(), nullptr));
        EXPECT_TRUE(messages.messages().empty());
        EXPECT_EQ(readFile(out), SpanExportHeader());
    }
}

// The user's list can hold a path that no longer exists. The record is then found by its file name
// in the request's data folder.
TEST_F(ExportWriterTest, RecordFilesAreFoundAfterTheDataFolderMoved)
{
    tUser user;
    user.Name = "Anna";
    // The returned path is dropped on purpose, since the list below gets the outdated one.
    file("AnnaWS_09_02.dat", katBytes(at(2009, 2, 1), {2, 0, 0, 0}, {1, 0, 0, 0}));
    user.WortFiles.push_back("/old/place/of/the/data/AnnaWS_09_02.dat");
    std::string error;
    ASSERT_TRUE(WriteExportFile(request(ExportKind::KeepTrack), user, nullptr, error)) << error;
    EXPECT_NE(readFile(out).find("WORT\t01.02.2009\t00:00:00\t50,00\t"), std::string::npos);
}

// A target that is one of the user's own files must be refused before it is opened for writing, as
// opening would already empty it. Record and summary files are known from the user; other files to
// protect come in through KeepFiles.
TEST_F(ExportWriterTest, NeverOverwritesTheDetectivesOwnFiles)
{
    tUser user;
    user.Name = "Anna";
    const std::string records = katBytes(at(2009, 2, 1), {2, 0, 0, 0}, {1, 0, 0, 0});
    const std::string path = file("AnnaWS_09_02.dat", records);
    user.WortFiles.push_back(path);
    user.TeleSummaryFile = file("AnnaTS.dat", std::string(68, '\0'));
    const std::string userFile = file("Anna.mnu", "\x07Quorvel");
    for (const std::string& target : {path, user.TeleSummaryFile, userFile}) {
        MessageRecorder messages;
        tExportRequest r = request(ExportKind::KeepTrack);
        r.FilePath = target;
        r.KeepFiles.push_back(userFile);
        EXPECT_FALSE(RunExport(r, user, nullptr)) << target;
        EXPECT_EQ(messages.messages().size(), 1u);
    }
    // The contents are compared after all three attempts, so damage done by a later attempt to an
    // earlier file would show too.
    EXPECT_EQ(readFile(path), records);
    EXPECT_EQ(readFile(user.TeleSummaryFile), std::string(68, '\0'));
    EXPECT_EQ(readFile(userFile), "\x07Quorvel");
}

// Text is UTF-8 inside the program and is converted on writing: the two bytes C3 A4 become the
// single byte E4.
TEST_F(ExportWriterTest, TextIsWrittenInWindows1252)
{
    tExportRequest r = request(ExportKind::KeepTrack);
    // Replacing the time formatter is a simple way to get a non-ASCII letter into a line; the
    // record's time plays no part.
    r.Format.Time = [](double) { return std::string("10.30 Uhr \xC3\xA4"); };  // "ä" in UTF-8
    tSessionResults run;
    run.WortResults.push_back(std::make_unique<tWortKatStat>());
    std::string error;
    ASSERT_TRUE(WriteExportFile(r, tUser(), &run, error));
    EXPECT_NE(readFile(out).find("10.30 Uhr \xE4\t"), std::string::npos);
}
