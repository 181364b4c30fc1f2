#pragma once
// The detective's files in DataDir: the user file, the four summary files
// and the monthly record files. Every operation shows its own message on
// failure (XMsg or ShowMessage) and returns false; the caller only decides
// whether to go on. The process-wide state they work on is in Session.h.
#include "users/RecordFiles.h"
#include "users/Session.h"

#include <string>
#include <vector>

// Writes a user file holding no users at UserFilePath.
bool CreateEmptyUserFile();
// Replaces UserList by the users of DataDir + CurrentUserName + ".mnu"
// (created empty when missing) and loads their summaries. Resets
// CurrentUser, which pointed into the old list.
bool LoadUserFile();
// Writes UserList to UserFilePath, replacing the file only once the new one
// is complete on disk.
bool SaveUserFile();
// The user of UserList with exactly this name (case-sensitive), or null.
tUser* FindUser(const std::string& name);

// "_yy_mm" of the given moment.
std::string MonthSuffix(double moment);
// DataDir + CurrentUserName + code + ".dat" while that summary file does not
// exist, else the record file of the month of SessionStart. Empty (after a
// message) when nobody is logged in.
std::string RecordFileName(const std::string& code);
// The summary file of a kind for the current detective.
std::string SummaryFileName(const std::string& code);

// Once per new detective: sets its four summary paths and writes fresh
// summary files.
bool CreateUserFiles(tUser& user);
// Reads the user's four summary files into Summary; paths of a data folder
// that has moved are re-based on DataDir first.
bool LoadSummary(tUser& user);
// The user file and summary files a new detective of this name would get
// that are not there yet; after a failed creation RemoveCreatedFiles takes
// away those of them that were made, so the name stays free.
std::vector<std::string> MissingDetectiveFiles(const std::string& name);
void RemoveCreatedFiles(const std::vector<std::string>& wereMissing);
// Writes today's date and Summary into the user's four summary files.
bool RewriteSummaries(tUser& user);
// Appends SessionResults to the monthly record files, updates Summary and
// rewrites the summary files.
bool WriteSessionResults(tUser& user);

// The record file a kind's records of this run are appended to: the current
// one while it is the detective's own file of this month, found by its name
// in the data folder; else a new monthly file (startsNew). Empty when no
// file of his can be named.
std::string RecordFileToAppend(const tUser& user, StatKind kind, bool& startsNew);
// Adds a newly started record file to the kind's list, once.
void ListRecordFile(tUser& user, StatKind kind, const std::string& path);

// The file the last failed write of the store was about, and why.
struct tStoreFailure {
    std::string path;
    std::string reason;
};
const tStoreFailure& LastStoreFailure();
