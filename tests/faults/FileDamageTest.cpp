// Files damaged outside the program: a user file cut anywhere, a summary
// file gone, a record file cut inside a record, a set file with counts out
// of range. Each is told to the user in German, refused or read as far as it
// is whole, and the file itself is left as it was.
#include "FaultFixture.h"

#include "core/Binary.h"
#include "core/FileAccess.h"
#include "keeptrack/CategorySets.h"
#include "users/RecordFiles.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace faults;

namespace {

TEST_F(FaultFixture, UserFileCutAtEveryByteIsRefusedAndLeftAlone)
{
    MakeDetectiveWithHistory();
    const std::string whole = ReadBytes(Data("Anna.mnu"));
    ASSERT_GT(whole.size(), 2379u) << "the history adds file names to the lists";
    const Snapshot others = [&] {
        Snapshot s = TakeSnapshot(root_ / "data");
        s.erase("Anna.mnu");
        return s;
    }();

    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        const std::string damaged = whole.substr(0, cut);
        WriteBytes(Data("Anna.mnu"), damaged);
        ResetSession();
        messages_.clear();
        EXPECT_FALSE(LogIn());
        ASSERT_EQ(messages_.messages().size(), 1u);
        const RecordedMessage& m = messages_.messages()[0];
        EXPECT_EQ(m.kind, mtError);
        EXPECT_FALSE(m.plain);
        // Every prefix starts like a user file, so nothing is "invalid":
        // the file ends too early, also inside the magic.
        EXPECT_EQ(m.text, "Fehler beim Lesen der Benutzerinformationen.");
        EXPECT_EQ(ReadBytes(Data("Anna.mnu")), damaged);
        Snapshot now = TakeSnapshot(root_ / "data");
        now.erase("Anna.mnu");
        ASSERT_EQ(now, others);
    }
    // And whole again, it reads.
    WriteBytes(Data("Anna.mnu"), whole);
    ResetSession();
    EXPECT_TRUE(LogIn());
}

class MissingSummary : public FaultFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(MissingSummary, LoginFailsWithTheReadMessageAndCreatesNothing)
{
    MakeDetectiveWithHistory();
    fs::remove(Data(std::string("Anna") + GetParam() + ".dat"));
    const Snapshot before = TakeSnapshot(root_ / "data");

    EXPECT_FALSE(LogIn());
    ASSERT_EQ(messages_.messages().size(), 1u);
    const RecordedMessage& m = messages_.messages()[0];
    EXPECT_TRUE(m.plain);
    EXPECT_TRUE(m.text.starts_with("Fehler beim Lesen von Dateien")) << m.text;
    EXPECT_EQ(TakeSnapshot(root_ / "data"), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MissingSummary, ::testing::Values("TS", "BS", "WS", "BK"));

struct CutRecord {
    const char* code;
    std::size_t recordSize;
};

class RecordFileCutMidRecord : public FaultFixture, public ::testing::WithParamInterface<CutRecord> {
protected:
    // Counts the whole records at the file's start, decoded as the export
    // and the progress window read a record file.
    std::size_t ReadAll(const fs::path& path)
    {
        std::string bytes;
        if (!ReadWholeFile(path.string(), bytes))
            return 0;
        ByteReader in(bytes);
        std::size_t n = 0;
        const std::string code = GetParam().code;
        while (!in.atEnd()) {
            bool ok;
            if (code == "TS") {
                tTeleStat r;
                ok = DecodeRecord(in, r);
            } else if (code == "BS") {
                tBmpSndStat r;
                ok = DecodeRecord(in, r);
            } else if (code == "WS") {
                tWortKatStat r;
                ok = DecodeRecord(in, r);
            } else {
                tBmpKatStat r;
                ok = DecodeRecord(in, r);
            }
            if (!ok)
                break;
            ++n;
        }
        return n;
    }
};

TEST_P(RecordFileCutMidRecord, ReadsTheWholeRecordsAndTheNextRunAppendsWholeOnes)
{
    MakeDetectiveWithHistory();
    const fs::path file = Data(std::string("Anna") + GetParam().code + "_05_03.dat");
    const std::size_t size = GetParam().recordSize;
    const std::string whole = ReadBytes(file);
    ASSERT_EQ(whole.size(), 2 * size);
    // One whole record and the first half of the second.
    const std::string cut = whole.substr(0, size + size / 2);
    WriteBytes(file, cut);

    EXPECT_EQ(ReadAll(file), 1u);
    EXPECT_EQ(ReadBytes(file), cut) << "reading changes nothing";

    // The next run's closing drops the broken tail before appending, so
    // every later record still starts at a record boundary.
    ASSERT_TRUE(LogIn());
    FillSessionResults(2);
    ASSERT_TRUE(WriteSessionResults(*CurrentUser));
    const std::string after = ReadBytes(file);
    EXPECT_EQ(after.size(), 3 * size);
    EXPECT_EQ(after.substr(0, size), whole.substr(0, size));
    EXPECT_EQ(ReadAll(file), 3u);
    EXPECT_TRUE(messages_.texts().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, RecordFileCutMidRecord,
                         ::testing::Values(CutRecord{"TS", kTeleRecordSize}, CutRecord{"BS", kMemoRecordSize},
                                           CutRecord{"WS", kKatRecordSize}, CutRecord{"BK", kKatRecordSize}),
                         [](const auto& info) { return std::string(info.param.code); });

// ---- set files ----

void putName(ByteWriter& w, const std::string& text)
{
    w.nameField(text);
}

// One set of rows x cols (as the header claims) with `cells` cell texts
// actually present, then the intro count and the settings block.
std::string SetFileBytes(int setCount, int rows, int cols, int cells, std::int32_t introCount, int introPresent,
                         std::int32_t displayTime = 1500)
{
    ByteWriter w;
    w.u16(static_cast<std::uint16_t>(setCount));
    putName(w, "Satz");
    w.u16(static_cast<std::uint16_t>(rows));
    w.u16(static_cast<std::uint16_t>(cols));
    for (int i = 0; i < cells; ++i)
        putName(w, "Wort" + std::to_string(i));
    w.i32(introCount);
    for (int i = 0; i < introPresent; ++i)
        putName(w, "Zeile");
    w.i32(displayTime);
    for (int i = 0; i < 100; ++i)
        w.u8(0);
    return w.bytes();
}

struct BadSet {
    const char* name;
    std::string bytes;
    bool readable; // true: a usable set after all
};

class SetFileCounts : public FaultFixture, public ::testing::WithParamInterface<BadSet> {};

TEST_P(SetFileCounts, OutOfRangeCountsAreRefusedAndTheFormerSetStays)
{
    // A good set read first, as the work area's previous series did.
    const fs::path good = root_ / "good.cfg";
    WriteBytes(good, SetFileBytes(1, 4, 6, 24, 0, 0, 1200));
    ASSERT_TRUE(LoadCategorySets(good.string(), tSetKind::Word));
    const std::shared_ptr<tConfig> former = CurrentWordSet();
    ASSERT_TRUE(former);
    messages_.clear();

    const fs::path bad = root_ / "std.cfg";
    WriteBytes(bad, GetParam().bytes);
    const bool ok = LoadCategorySets(bad.string(), tSetKind::Word);
    EXPECT_EQ(ReadBytes(bad), GetParam().bytes) << "the reader never writes";
    if (GetParam().readable) {
        EXPECT_TRUE(ok);
        EXPECT_TRUE(messages_.texts().empty());
        EXPECT_NE(CurrentWordSet(), former);
        EXPECT_TRUE(CurrentWordSet()->IntroLines.empty());
        return;
    }
    EXPECT_FALSE(ok);
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_TRUE(messages_.messages()[0].plain);
    EXPECT_TRUE(messages_.messages()[0].text.starts_with("Fehler: ")) << messages_.messages()[0].text;
    EXPECT_EQ(CurrentWordSet(), former);
    EXPECT_EQ(DisplayTime, 1200);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, SetFileCounts,
    ::testing::Values(BadSet{"rows11", SetFileBytes(1, 11, 4, 44, 0, 0), false},
                      BadSet{"cols11", SetFileBytes(1, 4, 11, 44, 0, 0), false},
                      BadSet{"rowsHuge", SetFileBytes(1, 65535, 4, 8, 0, 0), false},
                      BadSet{"colsHugeNoCells", SetFileBytes(1, 4, 65535, 0, 0, 0), false},
                      BadSet{"rowsZero", SetFileBytes(1, 0, 4, 0, 0, 0), false},
                      BadSet{"setCountZero", SetFileBytes(0, 4, 6, 24, 0, 0), false},
                      BadSet{"setCountHuge", SetFileBytes(65535, 4, 6, 24, 0, 0), false},
                      BadSet{"introHuge", SetFileBytes(1, 4, 6, 24, 0x7FFFFFFF, 2), false},
                      BadSet{"introMoreThanPresent", SetFileBytes(1, 4, 6, 24, 3, 1), false},
                      BadSet{"displayTimeNegative", SetFileBytes(1, 4, 6, 24, 0, 0, -5), false},
                      // A negative intro count means no intro lines.
                      BadSet{"introNegative", SetFileBytes(1, 4, 6, 24, -7, 0), true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
