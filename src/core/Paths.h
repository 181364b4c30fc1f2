#pragma once
// Directory strings end in the platform separator; media names are found
// without regard to case.
#include "core/FileAccess.h"

#include <string>

#ifdef _WIN32
constexpr char PathSep = '\\';
#else
constexpr char PathSep = '/';
#endif

// s, or s plus the separator when its last character is not one; empty stays
// empty.
std::string WithTrailingBackslash(const std::string& s);

// Creates a directory with all its missing parents. An empty path fails with
// "Das Verzeichnis kann nicht erstellt werden"; a failure to create is
// otherwise ignored, as the writer of the files reports it later.
bool MakeDirectoryPath(const std::string& path, std::string* error = nullptr);

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);

// The path of name inside dir: the exact name when it exists, otherwise the
// first entry whose name matches ignoring ASCII case, otherwise dir + name.
std::string FindFileNoCase(const std::string& dir, const std::string& name);
bool FileExistsNoCase(const std::string& dir, const std::string& name);

// The last component of a path (either separator).
std::string BareFileName(const std::string& path);
