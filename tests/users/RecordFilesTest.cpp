/*
 * Checks the byte layout of stored records and summaries by placing the expected bytes at the
 * offsets from recordlayout and comparing them with what the encoders return. The decoders run
 * over bytes laid out the same way, so both directions are held against the layout and not merely
 * against each other. Records are read through a ByteReader that keeps its position between calls,
 * while a summary is decoded from one whole string. Expected sizes are plain numbers, so a changed
 * layout constant shows up as well.
 */
#include "UsersFixture.h"

#include "core/DateTime.h"
#include "users/RecordFiles.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace users_test;

namespace {

using namespace recordlayout;

// Builds the 24-byte head shared by telephone and memo records and leaves the rest zero for the
// caller to fill with pairs. The size is that of the whole record, 700 or 1624, not of the head.
std::string SpanHead(std::size_t size, std::int16_t mode, double start, std::uint16_t trials, std::int32_t safe,
                     std::uint16_t minLen, std::uint16_t maxLen)
{
    std::string b(size, '\0');
    Put16(b, kVersionAt, 2);
    Put16(b, kReservedAt, 0);
    Put16(b, kModeAt, static_cast<std::uint16_t>(mode));
    PutF64(b, kStartAt, start);
    Put16(b, kTrialCountAt, trials);
    // The safe length is signed and may be kMissing (-999), so it goes into the file as its 32-bit
    // pattern.
    Put32(b, kSafeAt, static_cast<std::uint32_t>(safe));
    Put16(b, kMinAt, minLen);
    Put16(b, kMaxAt, maxLen);
    return b;
}

tTeleStat SampleTele()
{
    tTeleStat r;
    r.Mode = 3;
    r.StartTime = EncodeDate(2005, 3, 10) + 0.75;
    r.TrialCount = 20;
    r.SafeLength = 6;
    r.MinLength = 4;
    r.MaxLength = 8;
    // Trials run from 9 to 45 and hits from 103 to 115. The ranges do not overlap, so swapped
    // arrays would show in the comparison.
    for (int len = 3; len <= 15; ++len) {
        r.TrialsPerLength[len] = static_cast<std::uint16_t>(len * 3);
        r.HitsPerLength[len] = static_cast<std::uint16_t>(len + 100);
    }
    return r;
}

// Copy c of the telephone pair, with the arrays of the sample above.
void PutTelePair(std::string& b, int copy, int trialsBias)
{
    // Copies count from 0. Each holds 13 two-byte trial counts for lengths 3 to 15 and then 13 hit
    // counts, 52 bytes together. The bias changes the trials alone.
    std::size_t at = kPairsAt + static_cast<std::size_t>(copy) * kTelePairSize;
    for (int len = 3; len <= 15; ++len) {
        Put16(b, at + (len - 3) * 2, static_cast<std::uint16_t>(len * 3 + trialsBias));
        Put16(b, at + kTeleHitsInPair + (len - 3) * 2, static_cast<std::uint16_t>(len + 100));
    }
}

} // namespace

// The encoder writes the same pair 13 times, which gives 24 + 13 * 52 = 700 bytes.
TEST(RecordFiles, TeleRecordIsHeadThenThirteenIdenticalPairs)
{
    tTeleStat r = SampleTele();
    std::string expected = SpanHead(700, 3, r.StartTime, 20, 6, 4, 8);
    for (int c = 0; c < 13; ++c)
        PutTelePair(expected, c, 0);
    std::string bytes = EncodeRecord(r);
    ASSERT_EQ(bytes.size(), kTeleRecordSize);
    EXPECT_EQ(bytes, expected);
}

// The first 12 copies carry trials of 1009 to 1045, so a decoder that used any of them would miss
// the sample's 9 to 45.
TEST(RecordFiles, TeleRecordReadsTheLastCopyOfThePairs)
{
    tTeleStat sample = SampleTele();
    std::string b = SpanHead(700, 3, sample.StartTime, 20, kMissing, 4, 8);
    for (int c = 0; c < 12; ++c)
        PutTelePair(b, c, 1000); // earlier copies differ
    PutTelePair(b, 12, 0);
    ByteReader in(b);
    tTeleStat r;
    ASSERT_TRUE(DecodeRecord(in, r));
    // The reader must stand behind the whole record, skipped copies included, because the next
    // record of a file starts there.
    EXPECT_EQ(in.position(), 700u);
    EXPECT_EQ(r.Version, 2);
    EXPECT_EQ(r.Mode, 3);
    EXPECT_DOUBLE_EQ(r.StartTime, sample.StartTime);
    EXPECT_EQ(r.TrialCount, 20);
    EXPECT_EQ(r.SafeLength, kMissing);
    EXPECT_EQ(r.MinLength, 4);
    EXPECT_EQ(r.MaxLength, 8);
    EXPECT_EQ(r.TrialsPerLength, sample.TrialsPerLength);
    EXPECT_EQ(r.HitsPerLength, sample.HitsPerLength);
}

// Same scheme with lengths 1 to 20: a pair takes 2 * 20 * 2 = 80 bytes, and 24 + 20 * 80 = 1624.
TEST(RecordFiles, MemoRecordIsHeadThenTwentyPairs)
{
    tBmpSndStat r;
    r.Mode = 1;
    r.StartTime = EncodeDate(2005, 4, 1);
    r.TrialCount = 10;
    r.SafeLength = 3;
    r.MinLength = 1;
    r.MaxLength = 5;
    for (int len = 1; len <= 20; ++len) {
        r.TrialsPerLength[len] = static_cast<std::uint16_t>(len);
        // Adding 0x100 puts something in both bytes of each hit count, so a wrong byte order or a
        // lost high byte is noticed.
        r.HitsPerLength[len] = static_cast<std::uint16_t>(0x100 + len);
    }
    std::string expected = SpanHead(1624, 1, r.StartTime, 10, 3, 1, 5);
    for (int c = 0; c < 20; ++c) {
        std::size_t at = kPairsAt + static_cast<std::size_t>(c) * kMemoPairSize;
        for (int len = 1; len <= 20; ++len) {
            Put16(expected, at + (len - 1) * 2, static_cast<std::uint16_t>(len));
            Put16(expected, at + kMemoHitsInPair + (len - 1) * 2, static_cast<std::uint16_t>(0x100 + len));
        }
    }
    std::string bytes = EncodeRecord(r);
    ASSERT_EQ(bytes.size(), kMemoRecordSize);
    EXPECT_EQ(bytes, expected);

    // The last copy counts here too.
    std::string changed = expected;
    // Lengths start at 1, so length 5 is at index 4 and length 7 at index 6. The 77 must come
    // back, the 99 must not: length 7 still reads 7 from the last copy.
    Put16(changed, kPairsAt + 19 * kMemoPairSize + 4 * 2, 77); // TrialsPerLength[5], last copy
    Put16(changed, kPairsAt + 0 * kMemoPairSize + 6 * 2, 99);  // TrialsPerLength[7], first copy
    ByteReader in(changed);
    tBmpSndStat back;
    ASSERT_TRUE(DecodeRecord(in, back));
    EXPECT_EQ(back.TrialsPerLength[5], 77);
    EXPECT_EQ(back.TrialsPerLength[7], 7);
    EXPECT_EQ(back.HitsPerLength[20], 0x100 + 20);
}

// Both keep-track types share one layout, 2 bytes of version, 8 of start time and 4 for each of 4
// depths: 2 + 8 + 4 * 4 = 26. One expected string therefore serves both encoders.
TEST(RecordFiles, KeepTrackRecordsAreTwentySixBytes)
{
    tWortKatStat w;
    w.StartTime = EncodeDate(2005, 3, 10) + 0.5;
    tBmpKatStat k;
    k.StartTime = w.StartTime;
    std::string expected(26, '\0');
    Put16(expected, kKatVersionAt, 2);
    PutF64(expected, kKatStartAt, w.StartTime);
    for (int d = 1; d <= 4; ++d) {
        w.Queries[d] = k.Queries[d] = static_cast<std::uint16_t>(d * 10);
        w.Hits[d] = k.Hits[d] = static_cast<std::uint16_t>(d);
        // Depths count from 1 in memory and from 0 in the file; element 0 of the arrays is not
        // stored.
        Put16(expected, kKatDepthsAt + (d - 1) * kKatDepthSize, static_cast<std::uint16_t>(d * 10));
        Put16(expected, kKatDepthsAt + (d - 1) * kKatDepthSize + 2, static_cast<std::uint16_t>(d));
    }
    EXPECT_EQ(EncodeRecord(w), expected);
    EXPECT_EQ(EncodeRecord(k), expected);

    ByteReader in(expected);
    tBmpKatStat back;
    ASSERT_TRUE(DecodeRecord(in, back));
    EXPECT_EQ(back.Queries, k.Queries);
    EXPECT_EQ(back.Hits, k.Hits);
    EXPECT_DOUBLE_EQ(back.StartTime, k.StartTime);
}

// One missing byte is enough to fail: 699, 1623 and 25 are each one less than a record. The last
// case has a complete memo head of 24 bytes but no pair.
TEST(RecordFiles, ShortRecordsFailToDecode)
{
    struct Case {
        std::size_t size;
        int kind;
    } cases[] = {{699, 0}, {1623, 1}, {25, 2}, {25, 3}, {0, 0}, {24, 1}};
    for (const Case& c : cases) {
        std::string bytes(c.size, '\x01');
        ByteReader in(bytes);
        bool ok = true;
        switch (c.kind) {
        case 0: {
            tTeleStat r;
            ok = DecodeRecord(in, r);
            break;
        }
        case 1: {
            tBmpSndStat r;
            ok = DecodeRecord(in, r);
            break;
        }
        case 2: {
            tWortKatStat r;
            ok = DecodeRecord(in, r);
            break;
        }
        default: {
            tBmpKatStat r;
            ok = DecodeRecord(in, r);
            break;
        }
        }
        EXPECT_FALSE(ok) << "size " << c.size << " kind " << c.kind;
    }
}

// A fresh summary takes 8 + 3 * 20 = 68 bytes for the span kinds and 8 + 4 * 16 = 72 for the
// keep-track kinds. Maxima, means and percentages are written as -999, but counts as 0.0.
TEST(RecordFiles, NewSummaryFilesHoldMissingMarkersAfterTheDate)
{
    tSummary s;
    double date = EncodeDate(2005, 3, 10);
    std::string span(68, '\0');
    PutF64(span, kSummaryDateAt, date);
    for (int m = 0; m < 3; ++m) {
        Put32(span, kSummaryValuesAt + m * kSpanSummaryModeSize, static_cast<std::uint32_t>(-999));
        PutF64(span, kSummaryValuesAt + m * kSpanSummaryModeSize + 4, -999.0);
        PutF64(span, kSummaryValuesAt + m * kSpanSummaryModeSize + 12, 0.0);
    }
    std::string kat(72, '\0');
    PutF64(kat, kSummaryDateAt, date);
    for (int d = 0; d < 4; ++d) {
        PutF64(kat, kSummaryValuesAt + d * kKatSummaryDepthSize, -999.0);
        PutF64(kat, kSummaryValuesAt + d * kKatSummaryDepthSize + 8, 0.0);
    }
    // The time of day never reaches the file.
    EXPECT_EQ(EncodeSummary(StatKind::Tele, s, date + 0.7), span);
    EXPECT_EQ(EncodeSummary(StatKind::Memo, s, date), span);
    EXPECT_EQ(EncodeSummary(StatKind::Wort, s, date), kat);
    EXPECT_EQ(EncodeSummary(StatKind::Bild, s, date), kat);
}

// Both decodes go into one tSummary, so a kind must not reset the others: Memo and Wort are still
// missing afterwards.
TEST(RecordFiles, SummaryDecodingFillsOnlyItsKind)
{
    std::string tele(68, '\0');
    for (int m = 0; m < 3; ++m) {
        Put32(tele, kSummaryValuesAt + m * kSpanSummaryModeSize, static_cast<std::uint32_t>(5 + m));
        PutF64(tele, kSummaryValuesAt + m * kSpanSummaryModeSize + 4, 4.5 + m);
        PutF64(tele, kSummaryValuesAt + m * kSpanSummaryModeSize + 12, 2.0 + m);
    }
    std::string bild(72, '\0');
    for (int d = 0; d < 4; ++d) {
        PutF64(bild, kSummaryValuesAt + d * kKatSummaryDepthSize, 10.0 * (d + 1));
        PutF64(bild, kSummaryValuesAt + d * kKatSummaryDepthSize + 8, d + 1.0);
    }
    tSummary s;
    ASSERT_TRUE(DecodeSummary(StatKind::Tele, tele, s));
    ASSERT_TRUE(DecodeSummary(StatKind::Bild, bild, s));
    // Slots count from 0 and modes from 1, so mode 3 reads slot 2: maximum 5 + 2 = 7, count 2.0 +
    // 2 = 4.0.
    EXPECT_EQ(s.TeleMax[1], 5);
    EXPECT_EQ(s.TeleMax[3], 7);
    EXPECT_DOUBLE_EQ(s.TeleSafeAvg[2], 5.5);
    EXPECT_DOUBLE_EQ(s.TeleSessions[3], 4.0);
    EXPECT_EQ(s.MemoMax[1], kMissing);
    EXPECT_DOUBLE_EQ(s.BildHitPct[4], 40.0);
    EXPECT_DOUBLE_EQ(s.BildSessions[1], 1.0);
    EXPECT_DOUBLE_EQ(s.WortHitPct[1], kMissingDouble);

    tSummary untouched;
    EXPECT_FALSE(DecodeSummary(StatKind::Tele, tele.substr(0, 67), untouched));
    EXPECT_FALSE(DecodeSummary(StatKind::Wort, bild.substr(0, 71), untouched));
    EXPECT_EQ(untouched.TeleMax[1], kMissing);
}

// Records one after another, as a record file holds them, decode until the
// bytes run out; a tail shorter than a record is no record.
TEST(RecordFiles, DecodingReadsRecordAfterRecordUntilTheEnd)
{
    tBmpKatStat a, b;
    a.Queries[2] = 3;
    b.Hits[4] = 2;
    const std::string bytes = EncodeRecord(a) + EncodeRecord(b) + std::string(10, '\x05');
    ByteReader in(bytes);
    tBmpKatStat r;
    ASSERT_TRUE(DecodeRecord(in, r));
    EXPECT_EQ(r.Queries[2], 3);
    ASSERT_TRUE(DecodeRecord(in, r));
    EXPECT_EQ(r.Hits[4], 2);
    // Bytes are left although no record follows, so a reading loop has to go by the result of
    // DecodeRecord and not by atEnd alone.
    EXPECT_FALSE(in.atEnd());
    EXPECT_FALSE(DecodeRecord(in, r)); // ten bytes are no record
    EXPECT_FALSE(DecodeRecord(in, r));
}
