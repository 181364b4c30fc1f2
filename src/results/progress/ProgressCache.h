#pragma once
// Remembers the detective's records read from the record files between two
// openings of the progress window: years of monthly files are read again
// only when one of them, or the data folder, has changed.
#include "results/progress/Progress.h"

#include <cstdint>
#include <string>
#include <vector>

class tProgressCache {
public:
    // What ReadProgressRecords gives, with the files read only when they
    // differ from the last call (name, size, time of change); the records
    // of the run are added anew each time. Valid until the next call.
    const tProgressRecords& Read(const tUser& user, const std::string& dataDir, const tSessionResults* run,
                                 double today);
    // How often the files were read (for the tests and the benchmark).
    int Reads() const { return reads_; }
    void Clear();

private:
    struct Stamp {
        std::string Path;
        std::uintmax_t Size = 0;
        std::int64_t Changed = 0;
        bool Exists = false;
        bool operator==(const Stamp&) const = default;
    };
    static std::vector<Stamp> stampsOf(const tUser& user, const std::string& dataDir);

    std::vector<Stamp> stamps_;
    std::string user_;
    double day_ = 0.0;
    // The files' records, followed by those of the run.
    tProgressRecords records_;
    std::size_t stored_[4] = {};
    bool valid_ = false;
    int reads_ = 0;
};
