#pragma once
// The run's results on disk before the run ends. Whenever a series joins
// SessionResults, the journal of the detective is rewritten with exactly the
// bytes that closing would write for the run so far: the records to append
// to each monthly file, the summary files and the user file. Closing writes
// as usual and then removes the journal; a journal found at the next login
// belongs to a run that ended without closing, and is completed then.
#include "core/FileAccess.h"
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

// A folder of the computer's user, outside the data folder, where a journal
// is kept when the data folder takes none (full, gone, read-only); the next
// login completes it from there. Empty: none.
void SetSafeKeepingFolder(const std::string& folder);
// That folder + name + ".jnl", or "" without a folder.
std::string SafeKeepingFileName(const std::string& name);

// Writes the plan to the journal in the data folder or, failing that, to the
// safe-keeping folder; keptAt names where it went. False (with the data
// folder's error) when it went nowhere.
bool KeepJournal(const tSessionJournal& plan, std::string& keptAt, std::string& error);

// Writes the plan of the logged-in `user` to its journal, file and folder
// synced, or keeps it in the safe-keeping folder. A failure of the data
// folder is told once per run, naming the cause and where the results are.
bool WriteSessionJournal(const tUser& user);
// After a closing that wrote everything: the journal and a kept copy go.
bool RemoveSessionJournal(const std::string& name);

// True when every file the journal names is one of `name`'s own by its
// name, the journal is his and its contents have the shapes of his files;
// the paths are then set to those files in DataDir. Otherwise why says
// what is wrong (German, to follow "denn").
bool CheckJournalOf(const std::string& name, tSessionJournal& journal, std::string& why);
// Writes a checked journal: the records the files lack (never twice), then
// the summary files and the user file, each through the checked file layer.
// On failure failedPath and error say where and why.
bool ApplyJournal(const tSessionJournal& journal, std::string& failedPath, std::string& error);

enum class JournalRecovery {
    None,      // no journal: the last run closed properly (or one was set aside)
    Recovered, // the interrupted run's results are now in the files; told
    Failed,    // they could not be written; told, the journal stays
};
// Completes the journal a run of `name` left behind, in the data folder or
// in the safe-keeping folder: appends the records the files do not end with
// yet (never twice), writes the summary files and the user file as that
// closing would have, removes the journal and tells the user. A journal that
// is not his, names other files, or is older than what his user file holds
// is set aside (renamed, told) and nothing is written. Run at login before
// anything else of the detective is read; first removes his leftovers. On
// Failed, fault says what kind of trouble stopped it.
JournalRecovery RecoverSessionJournal(const std::string& name, FileFault* fault = nullptr);

// Closing: WriteSessionResults and SaveUserFile as always. When they fail
// and the run has results, tells what could not be written, where and what
// to do, keeps the results (KeepJournal) and, when mayAsk, offers to try
// again (the kept plan, so nothing is written twice) until it succeeds or
// the user declines. True when everything is written.
bool CloseOutSession(tUser& user, bool mayAsk);

// Removes what interrupted atomic writes of the detective's files left
// (his user file, summaries, record files and journal). Safe while he is
// logged in nowhere else.
int RemoveDetectiveLeftovers(const std::string& name);

// How many of `records` the file already holds: those after `base`, or else
// the longest run of them the file ends with.
std::size_t RecordsAlreadyWritten(std::string_view file, std::uint64_t base, std::size_t recordSize,
                                  const std::vector<std::string>& records);
