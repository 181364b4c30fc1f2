#pragma once
// Byte layouts of the statistics records in the monthly record files, and of
// the four summary files. Little-endian, no padding.
#include "core/Binary.h"
#include "users/Stats.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

constexpr std::size_t kTeleRecordSize = 700;
constexpr std::size_t kMemoRecordSize = 1624;
constexpr std::size_t kKatRecordSize = 26;

// A span record repeats its pair of per-length arrays this many times; every
// copy is written identically, and a reader keeps the last one.
constexpr int kTelePairCopies = 13;
constexpr int kMemoPairCopies = 20;

std::string EncodeRecord(const tTeleStat& rec);
std::string EncodeRecord(const tBmpSndStat& rec);
std::string EncodeRecord(const tWortKatStat& rec);
std::string EncodeRecord(const tBmpKatStat& rec);

// Reads one record at the reader's position; false when the bytes run out
// (the record is then partly filled and must not be used).
bool DecodeRecord(ByteReader& in, tTeleStat& rec);
bool DecodeRecord(ByteReader& in, tBmpSndStat& rec);
bool DecodeRecord(ByteReader& in, tWortKatStat& rec);
bool DecodeRecord(ByteReader& in, tBmpKatStat& rec);

// Appends one record at the file's position and adds it to the logged-in
// detective's Summary once all its bytes are written.
bool WriteRecord(std::FILE* file, const tTeleStat& rec);
bool WriteRecord(std::FILE* file, const tBmpSndStat& rec);
bool WriteRecord(std::FILE* file, const tWortKatStat& rec);
bool WriteRecord(std::FILE* file, const tBmpKatStat& rec);
// Reads the next record; false at the end of the file or on a short record.
bool ReadRecord(std::FILE* file, tTeleStat& rec);
bool ReadRecord(std::FILE* file, tBmpSndStat& rec);
bool ReadRecord(std::FILE* file, tWortKatStat& rec);
bool ReadRecord(std::FILE* file, tBmpKatStat& rec);

// The four kinds of exercise, in the order their files are always handled.
enum class StatKind { Tele = 0, Memo = 1, Wort = 2, Bild = 3 };

// The detective's summary file, record files and current record file of a kind.
std::string& SummaryPathOf(tUser& u, StatKind kind);
std::vector<std::string>& RecordFilesOf(tUser& u, StatKind kind);
tEntry& CurrentEntryOf(tUser& u, StatKind kind);
const std::vector<std::string>& RecordFilesOf(const tUser& u, StatKind kind);
const tEntry& CurrentEntryOf(const tUser& u, StatKind kind);
constexpr StatKind kAllKinds[] = {StatKind::Tele, StatKind::Memo, StatKind::Wort, StatKind::Bild};
// "TS", "BS", "WS", "BK": the kind's part of its file names.
const char* KindCode(StatKind kind);

constexpr std::size_t kSpanSummarySize = 68;
constexpr std::size_t kKatSummarySize = 72;
std::size_t SummaryFileSize(StatKind kind);

// A summary file: the date of writing (date only), then the kind's values of
// the summary.
std::string EncodeSummary(StatKind kind, const tSummary& summary, double date);
// Reads the kind's values into summary; the stored date is ignored. False
// (summary unchanged) when the bytes are too few.
bool DecodeSummary(StatKind kind, std::string_view bytes, tSummary& summary);
