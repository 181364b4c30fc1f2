#pragma once
// Byte offsets and sizes of the statistics records and the summary files.
// Little-endian, no padding; the writer and reader in RecordFiles.cpp go
// through the fields in this order, and the sizes follow from the offsets.
#include "users/Stats.h"

#include <cstddef>

namespace recordlayout {

// The head both span records (telephone, picture/sound sequence) start with.
constexpr std::size_t kVersionAt = 0;     // int16
constexpr std::size_t kReservedAt = 2;    // uint16, always 0
constexpr std::size_t kModeAt = 4;        // int16
constexpr std::size_t kStartAt = 6;       // float64, days since 30.12.1899
constexpr std::size_t kTrialCountAt = 14; // uint16
constexpr std::size_t kSafeAt = 16;       // int32
constexpr std::size_t kMinAt = 20;        // uint16
constexpr std::size_t kMaxAt = 22;        // uint16
// Then the pair copies: each the trials per length, then the hits per
// length, uint16 each, from the shortest length to the longest.
constexpr std::size_t kPairsAt = 24;

constexpr std::size_t PairSize(int minLen, int maxLen)
{
    return 2 * 2 * static_cast<std::size_t>(maxLen - minLen + 1);
}
constexpr std::size_t kTelePairSize = PairSize(kTeleMinLen, kTeleMaxLen);
constexpr std::size_t kMemoPairSize = PairSize(kMemoMinLen, kMemoMaxLen);
// Where the hits of a pair start, counted from the pair.
constexpr std::size_t kTeleHitsInPair = kTelePairSize / 2;
constexpr std::size_t kMemoHitsInPair = kMemoPairSize / 2;

// A keep-track record: version, start, then queries and hits per depth
// 1..kMaxDepth, uint16 each.
constexpr std::size_t kKatVersionAt = 0; // int16
constexpr std::size_t kKatStartAt = 2;   // float64
constexpr std::size_t kKatDepthsAt = 10;
constexpr std::size_t kKatDepthSize = 4;

// A summary file: the date of writing (float64), then per mode 1..kModeCount
// the longest length (int32), the safe length's average and the number of
// series (float64 each); a keep-track one per depth 1..kMaxDepth the hit
// percentage and the number of series (float64 each).
constexpr std::size_t kSummaryDateAt = 0;
constexpr std::size_t kSummaryValuesAt = 8;
constexpr std::size_t kSpanSummaryModeSize = 4 + 8 + 8;
constexpr std::size_t kKatSummaryDepthSize = 8 + 8;

} // namespace recordlayout

// A span record repeats its pair of per-length arrays this many times; every
// copy is written identically, and a reader keeps the last one.
constexpr int kTelePairCopies = 13;
constexpr int kMemoPairCopies = 20;

constexpr std::size_t kTeleRecordSize = recordlayout::kPairsAt + kTelePairCopies * recordlayout::kTelePairSize;
constexpr std::size_t kMemoRecordSize = recordlayout::kPairsAt + kMemoPairCopies * recordlayout::kMemoPairSize;
constexpr std::size_t kKatRecordSize = recordlayout::kKatDepthsAt + kMaxDepth * recordlayout::kKatDepthSize;
constexpr std::size_t kSpanSummarySize =
    recordlayout::kSummaryValuesAt + kModeCount * recordlayout::kSpanSummaryModeSize;
constexpr std::size_t kKatSummarySize = recordlayout::kSummaryValuesAt + kMaxDepth * recordlayout::kKatSummaryDepthSize;

// The sizes the files have always had.
static_assert(kTeleRecordSize == 700 && kMemoRecordSize == 1624 && kKatRecordSize == 26);
static_assert(kSpanSummarySize == 68 && kKatSummarySize == 72);
