#pragma once
// Writes a detective's statistics records into the export file: first those
// of the monthly record files, in list order, then those of this run, for
// one of the two groups of exercises.
#include "results/export/ExportLines.h"
#include "users/Stats.h"

#include <string>
#include <vector>

enum class ExportKind { KeepTrack = 0, Span = 1 };

struct tExportRequest {
    std::string FilePath;
    ExportKind Kind = ExportKind::KeepTrack;
    tDateFilter Filter;
    tExportFormat Format;
    // Where the detective's files are: every listed record file is read from
    // here under its own name (OwnRecordFiles), each once.
    std::string DataDir;
    // Further files the export must never replace (the user file, the user
    // list); the detective's record and summary files are always kept.
    std::vector<std::string> KeepFiles;
};

// True when the chosen file is one the export must never replace: a file of
// any detective in the data folder, the user list, or a file of KeepFiles.
bool IsProtectedExportTarget(const tExportRequest& request, const tUser& user);

// Creates the file and writes every record of the user's files and of the
// run (null: none) that passes the filter. False with the reason in error
// when a record file cannot be read or the export cannot be written; what
// was written so far stays in the file.
bool WriteExportFile(const tExportRequest& request, const tUser& user, const tSessionResults* results,
                     std::string& error);

// WriteExportFile, reporting a failure to the user:
// "Fehler beim Erstellen der Datei <name>:" and the reason on the next line.
bool RunExport(const tExportRequest& request, const tUser& user, const tSessionResults* results);
