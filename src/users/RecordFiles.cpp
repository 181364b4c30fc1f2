/*
 * Turns training records and summaries into their fixed byte layouts and back, and finds the parts
 * of a user that belong to one kind of training. The EncodeRecord and DecodeRecord overloads share
 * one pair of helpers for the span records and another for the keep-track records. Summaries go
 * through pointers to members, so one loop serves two kinds. Each encoder and its decoder must go
 * through the fields in the same order and widths, since the bytes carry no field names or
 * lengths.
 */
#include "users/RecordFiles.h"

#include "core/DateTime.h"
#include "users/Session.h"

namespace {

// The widths add up to 2+2+2+8+2+4+2+2 = 24 bytes, which is where kPairsAt lets the pairs begin.
void encodeSpanHead(ByteWriter& out, const tSpanStat& rec)
{
    out.i16(rec.Version);
    out.u16(0); // reserved
    out.i16(rec.Mode);
    out.f64(rec.StartTime);
    out.u16(rec.TrialCount);
    out.i32(rec.SafeLength);
    out.u16(rec.MinLength);
    out.u16(rec.MaxLength);
}

// Nothing stops at the first short read; the callers ask the reader once at the end whether any
// read failed.
void decodeSpanHead(ByteReader& in, tSpanStat& rec)
{
    rec.Version = in.i16();
    in.skip(2);
    rec.Mode = in.i16();
    rec.StartTime = in.f64();
    rec.TrialCount = in.u16();
    rec.SafeLength = in.i32();
    rec.MinLength = in.u16();
    rec.MaxLength = in.u16();
}

// The arrays are indexed by the length itself, so first and last are both lengths and array
// positions, and both are included.
template <typename Array>
void encodePairs(ByteWriter& out, const Array& trials, const Array& hits, int first, int last, int copies)
{
    for (int copy = 0; copy < copies; ++copy) {
        for (int len = first; len <= last; ++len)
            out.u16(trials[len]);
        for (int len = first; len <= last; ++len)
            out.u16(hits[len]);
    }
}

template <typename Array> void decodePairs(ByteReader& in, Array& trials, Array& hits, int first, int last, int copies)
{
    // Every copy has to be read although it overwrites the one before, because the next record
    // starts only after the last copy.
    for (int copy = 0; copy < copies; ++copy) {
        for (int len = first; len <= last; ++len)
            trials[len] = in.u16();
        for (int len = first; len <= last; ++len)
            hits[len] = in.u16();
    }
}

// Gives 2 + 8 + 4 * 4 = 26 bytes for the four depths; slot 0 of the arrays is not stored.
std::string encodeKat(const tKatStat& rec)
{
    ByteWriter out;
    out.i16(rec.Version);
    out.f64(rec.StartTime);
    for (int d = 1; d <= kMaxDepth; ++d) {
        out.u16(rec.Queries[d]);
        out.u16(rec.Hits[d]);
    }
    return out.bytes();
}

bool decodeKat(ByteReader& in, tKatStat& rec)
{
    rec.Version = in.i16();
    rec.StartTime = in.f64();
    for (int d = 1; d <= kMaxDepth; ++d) {
        rec.Queries[d] = in.u16();
        rec.Hits[d] = in.u16();
    }
    // A single check is enough here, but by then the record may already hold some of the values.
    return !in.failed();
}

// Which members of the summary a summary file holds.
using ModeInts = std::array<std::int32_t, kModeCount + 1> tSummary::*;
using ModeDoubles = std::array<double, kModeCount + 1> tSummary::*;
using DepthDoubles = std::array<double, kMaxDepth + 1> tSummary::*;

// Pointers to members, so that EncodeSummary and DecodeSummary need no separate loop for each
// kind. avg and sessions have the same type, so swapping them in spanMembers would still compile
// and exchange the columns in the file.
struct SpanMembers {
    ModeInts max;
    ModeDoubles avg;
    ModeDoubles sessions;
};
struct KatMembers {
    DepthDoubles pct;
    DepthDoubles sessions;
};

// Every kind but Tele gets the Memo members, so callers ask isSpan first.
SpanMembers spanMembers(StatKind kind)
{
    if (kind == StatKind::Tele)
        return {&tSummary::TeleMax, &tSummary::TeleSafeAvg, &tSummary::TeleSessions};
    return {&tSummary::MemoMax, &tSummary::MemoSafeAvg, &tSummary::MemoSessions};
}

// Every kind but Wort gets the Bild members; this too relies on isSpan having been asked.
KatMembers katMembers(StatKind kind)
{
    if (kind == StatKind::Wort)
        return {&tSummary::WortHitPct, &tSummary::WortSessions};
    return {&tSummary::BildHitPct, &tSummary::BildSessions};
}

bool isSpan(StatKind kind)
{
    return kind == StatKind::Tele || kind == StatKind::Memo;
}

} // namespace

// The result is 24 + 13 * 52 = 700 bytes, the kTeleRecordSize by which record files are divided
// into records.
std::string EncodeRecord(const tTeleStat& rec)
{
    ByteWriter out;
    encodeSpanHead(out, rec);
    encodePairs(out, rec.TrialsPerLength, rec.HitsPerLength, kTeleMinLen, kTeleMaxLen, kTelePairCopies);
    return out.bytes();
}

// Here the sum is 24 + 20 * 80 = 1624 bytes, kMemoRecordSize.
std::string EncodeRecord(const tBmpSndStat& rec)
{
    ByteWriter out;
    encodeSpanHead(out, rec);
    encodePairs(out, rec.TrialsPerLength, rec.HitsPerLength, kMemoMinLen, kMemoMaxLen, kMemoPairCopies);
    return out.bytes();
}

std::string EncodeRecord(const tWortKatStat& rec)
{
    return encodeKat(rec);
}

std::string EncodeRecord(const tBmpKatStat& rec)
{
    return encodeKat(rec);
}

// Leaves the reader just behind the record, so calling it repeatedly walks through a file of
// records.
bool DecodeRecord(ByteReader& in, tTeleStat& rec)
{
    decodeSpanHead(in, rec);
    decodePairs(in, rec.TrialsPerLength, rec.HitsPerLength, kTeleMinLen, kTeleMaxLen, kTelePairCopies);
    return !in.failed();
}

bool DecodeRecord(ByteReader& in, tBmpSndStat& rec)
{
    decodeSpanHead(in, rec);
    decodePairs(in, rec.TrialsPerLength, rec.HitsPerLength, kMemoMinLen, kMemoMaxLen, kMemoPairCopies);
    return !in.failed();
}

bool DecodeRecord(ByteReader& in, tWortKatStat& rec)
{
    return decodeKat(in, rec);
}

bool DecodeRecord(ByteReader& in, tBmpKatStat& rec)
{
    return decodeKat(in, rec);
}

const char* KindCode(StatKind kind)
{
    switch (kind) {
    case StatKind::Tele:
        return "TS";
    case StatKind::Memo:
        return "BS";
    case StatKind::Wort:
        return "WS";
    case StatKind::Bild:
        return "BK";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

// For spans 8 + 3 * 20 = 68 bytes, for keep-track 8 + 4 * 16 = 72.
std::size_t SummaryFileSize(StatKind kind)
{
    return isSpan(kind) ? kSpanSummarySize : kKatSummarySize;
}

std::string EncodeSummary(StatKind kind, const tSummary& summary, double date)
{
    ByteWriter out;
    // DecodeSummary reads past this value, but it must be there, as all the others are found by
    // their position.
    out.f64(DateOnly(date));
    if (isSpan(kind)) {
        SpanMembers v = spanMembers(kind);
        for (int m = 1; m <= kModeCount; ++m) {
            out.i32((summary.*v.max)[m]);
            out.f64((summary.*v.avg)[m]);
            out.f64((summary.*v.sessions)[m]);
        }
    } else {
        KatMembers v = katMembers(kind);
        for (int d = 1; d <= kMaxDepth; ++d) {
            out.f64((summary.*v.pct)[d]);
            out.f64((summary.*v.sessions)[d]);
        }
    }
    return out.bytes();
}

bool DecodeSummary(StatKind kind, std::string_view bytes, tSummary& summary)
{
    // Checking the size before the first read is what leaves the summary untouched on failure.
    // Longer input is accepted and its tail ignored.
    if (bytes.size() < SummaryFileSize(kind))
        return false;
    ByteReader in(bytes);
    in.f64(); // date of writing
    if (isSpan(kind)) {
        SpanMembers v = spanMembers(kind);
        for (int m = 1; m <= kModeCount; ++m) {
            (summary.*v.max)[m] = in.i32();
            (summary.*v.avg)[m] = in.f64();
            (summary.*v.sessions)[m] = in.f64();
        }
    } else {
        KatMembers v = katMembers(kind);
        for (int d = 1; d <= kMaxDepth; ++d) {
            (summary.*v.pct)[d] = in.f64();
            (summary.*v.sessions)[d] = in.f64();
        }
    }
    return !in.failed();
}

namespace {

// The member of the kind among the four of a kind, listed in the order of
// StatKind.
template <typename T> T& memberOf(tUser& u, StatKind kind, T tUser::*const (&members)[4])
{
    // An index past the fourth entry takes the last one instead of reading beyond the array.
    const auto i = static_cast<std::size_t>(kind);
    return u.*members[i < 4 ? i : 3];
}

} // namespace

std::string& SummaryPathOf(tUser& u, StatKind kind)
{
    // The entries must stay in the order of StatKind, since memberOf uses the kind's number as the
    // index; the same holds for the two tables below.
    static constexpr std::string tUser::*kPaths[] = {&tUser::TeleSummaryFile, &tUser::MemoSummaryFile,
                                                     &tUser::WortSummaryFile, &tUser::BildSummaryFile};
    return memberOf(u, kind, kPaths);
}

std::vector<std::string>& RecordFilesOf(tUser& u, StatKind kind)
{
    static constexpr std::vector<std::string> tUser::*kFiles[] = {&tUser::TeleFiles, &tUser::MemoFiles,
                                                                  &tUser::WortFiles, &tUser::BildFiles};
    return memberOf(u, kind, kFiles);
}

tEntry& CurrentEntryOf(tUser& u, StatKind kind)
{
    static constexpr tEntry tUser::*kCurrent[] = {&tUser::TeleCurrent, &tUser::MemoCurrent, &tUser::WortCurrent,
                                                  &tUser::BildCurrent};
    return memberOf(u, kind, kCurrent);
}

const std::vector<std::string>& RecordFilesOf(const tUser& u, StatKind kind)
{
    // Casting const away is harmless here because the other overload only picks a member, and the
    // result becomes const again on return.
    return RecordFilesOf(const_cast<tUser&>(u), kind);
}

const tEntry& CurrentEntryOf(const tUser& u, StatKind kind)
{
    return CurrentEntryOf(const_cast<tUser&>(u), kind);
}
