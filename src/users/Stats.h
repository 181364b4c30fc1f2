#pragma once
// Statistics records, one per finished series, and the detective's data.
// Arrays are indexed by the natural number they count (length, depth, mode);
// the entries below the first valid index are unused and stay 0.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr int kMissing = -999;
constexpr double kMissingDouble = -999.0;

constexpr int kTeleMinLen = 3;
constexpr int kTeleMaxLen = 15;
constexpr int kMemoMinLen = 1;
constexpr int kMemoMaxLen = 20;
constexpr int kMaxDepth = 4;
constexpr int kModeCount = 3;

// Span records share their head.
struct tSpanStat {
    std::int16_t Version = 2;
    std::int16_t Mode = 0;          // 1 Hören, 2 Sehen, 3 Hören und Sehen
    double StartTime = 0.0;
    std::uint16_t TrialCount = 0;
    std::int32_t SafeLength = kMissing;
    std::uint16_t MinLength = 0;
    std::uint16_t MaxLength = 0;
};

struct tTeleStat : tSpanStat {
    tTeleStat() { MinLength = 3; MaxLength = 3; }
    std::array<std::uint16_t, kTeleMaxLen + 1> TrialsPerLength{};  // [3..15]
    std::array<std::uint16_t, kTeleMaxLen + 1> HitsPerLength{};    // [3..15]
};

struct tBmpSndStat : tSpanStat {
    tBmpSndStat() { MinLength = 1; MaxLength = 1; }
    std::array<std::uint16_t, kMemoMaxLen + 1> TrialsPerLength{};  // [1..20]
    std::array<std::uint16_t, kMemoMaxLen + 1> HitsPerLength{};    // [1..20]
};

struct tKatStat {
    std::int16_t Version = 2;
    double StartTime = 0.0;
    std::array<std::uint16_t, kMaxDepth + 1> Queries{};  // [1..4]
    std::array<std::uint16_t, kMaxDepth + 1> Hits{};     // [1..4]
};
struct tWortKatStat : tKatStat {};
struct tBmpKatStat : tKatStat {};

struct tEntry {
    double LastWritten = 0.0;
    std::string Path;
};

struct tUser {
    tUser();
    std::string Name;
    double RegisteredOn = 0.0;
    std::uint8_t Reserved = 0;
    std::vector<std::string> TeleFiles, MemoFiles, WortFiles, BildFiles;
    std::string TeleSummaryFile, MemoSummaryFile, WortSummaryFile, BildSummaryFile;
    tEntry TeleCurrent, MemoCurrent, WortCurrent, BildCurrent;
    std::int16_t DoorIndex = 0;
    std::array<std::int32_t, kModeCount + 1> TeleStartLen{0, 3, 3, 3};  // [1..3]
    std::array<std::int32_t, kModeCount + 1> MemoStartLen{0, 1, 1, 1};  // [1..3]
};

// The records finished in this run, in order of finishing.
struct tSessionResults {
    std::vector<std::unique_ptr<tTeleStat>> TeleResults;
    std::vector<std::unique_ptr<tBmpSndStat>> MemoResults;
    std::vector<std::unique_ptr<tWortKatStat>> WortResults;
    std::vector<std::unique_ptr<tBmpKatStat>> BildResults;
};

// The logged-in detective's running summary.
struct tSummary {
    tSummary() { reset(); }
    void reset();
    std::array<std::int32_t, kModeCount + 1> TeleMax{}, MemoMax{};           // [1..3]
    std::array<double, kModeCount + 1> TeleSafeAvg{}, TeleSessions{};        // [1..3]
    std::array<double, kModeCount + 1> MemoSafeAvg{}, MemoSessions{};        // [1..3]
    std::array<double, kMaxDepth + 1> WortHitPct{}, WortSessions{};          // [1..4]
    std::array<double, kMaxDepth + 1> BildHitPct{}, BildSessions{};          // [1..4]
};

// Adds one record to the running means and maxima of the summary (-999 marks
// a missing value); values no series can produce count as missing first.
void AddToSummary(tSummary& summary, const tTeleStat& rec);
void AddToSummary(tSummary& summary, const tBmpSndStat& rec);
void AddToSummary(tSummary& summary, const tWortKatStat& rec);
void AddToSummary(tSummary& summary, const tBmpKatStat& rec);
