#pragma once
// The run's results on disk before the run ends. Whenever a series joins
// SessionResults, the journal of the detective is rewritten with exactly the
// bytes that closing would write for the run so far: the records to append
// to each monthly file, the summary files and the user file. Closing writes
// as usual and then removes the journal; a journal found at the next login
// belongs to a run that ended without closing, and is completed then.
#include "users/Stats.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// DataDir + name + ".jnl". Every file of a detective ends in ".mnu" or
// ".dat", so no detective's file can bear this name.
std::string JournalFileName(const std::string& name);

struct tJournalRecords {
    std::string path;       // the monthly record file
    std::uint64_t base = 0; // its whole-record size before this run
    std::uint32_t recordSize = 0;
    std::vector<std::string> records; // in the order closing appends them
};

struct tSessionJournal {
    std::string name;
    double sessionStart = 0.0;
    std::vector<tJournalRecords> kinds;                     // kinds with records, TS BS WS BK
    std::vector<std::pair<std::string, std::string>> files; // summary files, then the user file
};

// True when the run has finished at least one series.
bool HasResults(const tSessionResults& results);

// What WriteSessionResults and SaveUserFile would write now for `user`
// (one of UserList), computed on copies: nothing in memory or on disk
// changes.
tSessionJournal PlanSessionWrite(const tUser& user);

std::string EncodeJournal(const tSessionJournal& journal);
// False for bytes that are not a whole journal of ours.
bool DecodeJournal(std::string_view bytes, tSessionJournal& journal);

// Writes the plan of the logged-in `user` to its journal, file and folder
// synced. A failure is told once per run (the results are still written at
// closing).
bool WriteSessionJournal(const tUser& user);
// After a closing that wrote everything.
bool RemoveSessionJournal(const std::string& name);

enum class JournalRecovery {
    None,      // no journal: the last run closed properly
    Recovered, // the interrupted run's results are now in the files; told
    Failed,    // they could not be written; told, the journal stays
};
// Completes the journal a run of `name` left behind: appends the records the
// files do not end with yet (never twice), writes the summary files and the
// user file as that closing would have, removes the journal and tells the
// user. Run at login before anything else of the detective is read; first
// removes his leftovers.
JournalRecovery RecoverSessionJournal(const std::string& name);

// Removes what interrupted atomic writes of the detective's files left
// (his user file, summaries, record files and journal). Safe while he is
// logged in nowhere else.
int RemoveDetectiveLeftovers(const std::string& name);

// How many of `records` the file already holds: those after `base`, or else
// the longest run of them the file ends with.
std::size_t RecordsAlreadyWritten(std::string_view file, std::uint64_t base, std::size_t recordSize,
                                  const std::vector<std::string>& records);
