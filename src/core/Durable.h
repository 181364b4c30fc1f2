#pragma once
// Writes that must survive a power cut the moment they return: the file's
// bytes and the folder entry naming it are both on disk.
#include <functional>
#include <string>

// Flushes a folder's entries (a created, renamed or removed name) to disk.
// Without effect where the system keeps folder entries safe by itself.
bool SyncFolder(const std::string& dir);

// The folder part of a path, with its trailing separator ("" for a bare name).
std::string FolderOf(const std::string& path);

// WriteFileAtomic followed by a sync of the folder.
bool WriteFileDurably(const std::string& path, const std::string& bytes, std::string* error = nullptr);
// AppendToFile followed by a sync of the folder (the file may be new).
bool AppendDurably(const std::string& path, const std::string& bytes, std::string* error = nullptr);
// Removes a file (a missing one counts as removed) and syncs the folder.
bool RemoveDurably(const std::string& path);

// The temporary files an atomic write leaves when it is cut short end in
// this; the next start removes them.
extern const char* const kAtomicTempSuffix;
// Removes such leftovers from a folder that are at least minAgeSeconds old
// (another program on the same folder may be writing a younger one) and, when
// wanted is given, whose target name (without the suffix) it accepts; returns how many went.
int RemoveAtomicWriteLeftovers(const std::string& dir, int minAgeSeconds = 0,
                               const std::function<bool(const std::string& target)>& wanted = nullptr);
