#pragma once
// Which files of the data folder belong to the detectives, so that nothing
// but the store itself ever writes them.
#include "users/RecordFiles.h"

#include <string>
#include <vector>

// True for the user list, every user file (".mnu") in the data folder, every
// summary and record file of a detective named by a user file or the user
// list, and every file a user file in the data folder lists.
bool BelongsToADetective(const std::string& path, const std::string& dataDir);

// The one rule by which every reader and writer finds a detective's files:
// a stored path counts only by its bare name, and only when that name is one
// of the detective's own file names; the file used is the one of that name
// in the data folder, wherever the stored path pointed (a moved or copied
// folder, or a path leading out of it). File names are compared exactly,
// and without case where the file system has none.
bool IsOwnRecordFileName(const std::string& bare, const std::string& name, StatKind kind);
bool IsOwnSummaryFileName(const std::string& bare, const std::string& name, StatKind kind);
bool IsOwnUserFileName(const std::string& bare, const std::string& name);

// dataDir + the bare name of stored when that is one of the detective's
// record files of the kind, else "".
std::string OwnRecordFile(const std::string& name, StatKind kind, const std::string& stored,
                          const std::string& dataDir);

// The record files of a kind that the user file lists, each once, in list
// order, each in the data folder; listed names that are not the detective's
// own record files of the kind are left out and named in refused.
struct tOwnRecordFiles {
    std::vector<std::string> files;
    std::vector<std::string> refused;
};
tOwnRecordFiles OwnRecordFiles(const tUser& user, StatKind kind, const std::string& dataDir);
