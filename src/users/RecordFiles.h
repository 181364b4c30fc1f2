#pragma once
// The statistics records of the monthly record files and the four summary
// files, in the byte layouts of RecordLayout.h.
#include "core/Binary.h"
#include "users/RecordLayout.h"
#include "users/Stats.h"
#include "users/WorkArea.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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

// The detective's summary file, record files and current record file of a kind.
std::string& SummaryPathOf(tUser& u, StatKind kind);
std::vector<std::string>& RecordFilesOf(tUser& u, StatKind kind);
tEntry& CurrentEntryOf(tUser& u, StatKind kind);
const std::vector<std::string>& RecordFilesOf(const tUser& u, StatKind kind);
const tEntry& CurrentEntryOf(const tUser& u, StatKind kind);
// "TS", "BS", "WS", "BK": the kind's part of its file names.
const char* KindCode(StatKind kind);

std::size_t SummaryFileSize(StatKind kind);

// A summary file: the date of writing (date only), then the kind's values of
// the summary.
std::string EncodeSummary(StatKind kind, const tSummary& summary, double date);
// Reads the kind's values into summary; the stored date is ignored. False
// (summary unchanged) when the bytes are too few.
bool DecodeSummary(StatKind kind, std::string_view bytes, tSummary& summary);
