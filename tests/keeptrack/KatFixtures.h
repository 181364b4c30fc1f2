#pragma once
// Sets and set files for the keep-track tests, built from the layouts.
#include "keeptrack/tConfig.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace katfix {

// A set of `categories` columns with `items` rows each, category k named
// "Kat<k>" with article "der", items "K<k>I<i>"; column 1 holds labels.
std::shared_ptr<tConfig> MakeSet(int categories, int items);

// The example word set: Kleidung, Stadt, Auffälligkeiten, Haarfarbe.
std::shared_ptr<tConfig> MakeExampleSet();

// One set record as it stands in a file; texts are Windows-1252 bytes.
struct SetRecord {
    std::string name;
    int rows = 6;
    int cols = 5;
    std::vector<std::string> cells; // row by row, rows x cols (missing ones empty)
    std::int32_t introCount = 0;
    std::vector<std::string> intro; // introCount lines when it is positive
};

SetRecord GridRecord(const std::string& name, int rows, int cols, const std::string& prefix);

// The file: set count at 0, records back to back from 2, the settings block
// in the last 104 bytes with the display time at its start.
std::string BuildSetFile(const std::vector<SetRecord>& sets, std::int32_t displayTime, int setCount = -1);

// The offset of a record's field, for cutting files short.
std::size_t RecordSize(const SetRecord& r);

} // namespace katfix
