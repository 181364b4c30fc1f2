#pragma once
// The door screen's list of names ("user.lst"): one line per key in
// Windows-1252, an empty line for a free key, lines ended by CR LF.
#include <string>
#include <vector>

// The names on the first `keys` keys; empty for a free key, for a missing
// line and for a line that could not name a detective's files. Lines end at
// a line feed; a carriage return before it is dropped.
std::vector<std::string> ParseUserList(const std::string& bytes, int keys);

// The file's bytes for the names on the keys (UTF-8, empty for a free key).
std::string FormatUserList(const std::vector<std::string>& names);

// The names to write when this program's keys (`ours`, empty for a key it
// shows free) meet the list as another program may have written it since
// (`onDisk`): a key this program named keeps its name, every other key
// keeps what the file holds.
std::vector<std::string> MergeUserLists(const std::vector<std::string>& onDisk, const std::vector<std::string>& ours);
