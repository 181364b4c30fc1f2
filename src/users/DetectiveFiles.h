#pragma once
// Which files of the data folder belong to the detectives, so that nothing
// but the store itself ever writes them.
#include <string>

// True for the user list, every user file (".mnu") in the data folder, every
// summary and record file of a detective named by a user file or the user
// list, and every file a user file in the data folder lists.
bool BelongsToADetective(const std::string& path, const std::string& dataDir);
