/*
 * Writes a header line and then one line per record that passes the date filter, for one pair of
 * exercises at a time. WriteExportFile refuses a protected target, opens the file and runs a chain
 * of steps: for each kind the stored files come first and the records of the current run follow.
 * One ExportFile is handed through both templates, and one error string carries the reason of the
 * first failure back to RunExport, which shows it to the user.
 */
#include "results/export/ExportWriter.h"

#include "core/Binary.h"
#include "core/Messages.h"
#include "core/Paths.h"
#include "core/Win1252.h"
#include "users/DetectiveFiles.h"
#include "users/RecordFiles.h"

#include <exception>
#include <memory>
#include <vector>

namespace {

// The export file: a regular file (never a link, a pipe or a device),
// written line by line so that what was written stays after an error.
class ExportFile {
public:
    bool open(const std::string& path, std::string& error)
    {
        return file_.Open(path, RegularFile::Mode::Truncate, &error);
    }

    bool write(const std::string& utf8Line, std::string& error)
    {
        return file_.Write(Utf8ToCp1252Lossy(utf8Line), &error);
    }

    bool close(std::string& error) { return file_.Close(&error); }

private:
    RegularFile file_;
};

bool sameFile(const std::string& a, const std::string& b)
{
    return IsSameFile(a, b);
}

// True when the chosen name is one of the detective's own data files, which
// an export must not overwrite.
bool isOwnDataFile(const std::string& path, const tUser& user, const tExportRequest& req)
{
    std::vector<std::string> own = req.KeepFiles;
    // Each listed file goes in twice, as listed and as OwnRecordFile places it for DataDir, so a
    // target that matches either form is refused.
    for (StatKind kind : kAllKinds)
        for (const std::string& f : RecordFilesOf(user, kind)) {
            own.push_back(f);
            own.push_back(OwnRecordFile(user.Name, kind, f, req.DataDir));
        }
    for (const std::string* f : {&user.TeleSummaryFile, &user.MemoSummaryFile, &user.WortSummaryFile,
                                 &user.BildSummaryFile, &user.TeleCurrent.Path, &user.MemoCurrent.Path,
                                 &user.WortCurrent.Path, &user.BildCurrent.Path})
        if (!f->empty())
            own.push_back(*f);
    for (const std::string& f : own)
        if (sameFile(path, f))
            return true;
    return BelongsToADetective(path, req.DataDir);
}

// Every record file of the kind once, only the detective's own, found by
// its name in the data folder; a listed name of anything else is skipped.
template <class Record>
bool exportFiles(const tUser& user, StatKind kind, const tExportRequest& req, ExportFile& out, std::string& error)
{
    for (const std::string& path : OwnRecordFiles(user, kind, req.DataDir).files) {
        std::string bytes;
        if (!ReadSoleFile(path, bytes, &error))
            return false;
        ByteReader in(bytes);
        // The end is tested between records, so an empty file adds no lines, while a record that
        // cannot be decoded completely stops the whole export. Lines written before that point
        // stay in the output.
        while (!in.atEnd()) {
            Record rec;
            if (!DecodeRecord(in, rec)) {
                error = "Die Datei " + path + " endet mitten in einem Datensatz.";
                return false;
            }
            if (req.Filter.Passes(rec.StartTime)) {
                if (!out.write(ExportLine(rec, req.Format), error))
                    return false;
            }
        }
    }
    return true;
}

// Applies the same filter and line format as the stored files get. An empty pointer in the list is
// skipped like a filtered record and is no error.
template <class Record>
bool exportRun(const std::vector<std::unique_ptr<Record>>& records, const tExportRequest& req, ExportFile& out,
               std::string& error)
{
    for (const auto& rec : records) {
        if (!rec || !req.Filter.Passes(rec->StartTime))
            continue;
        if (!out.write(ExportLine(*rec, req.Format), error))
            return false;
    }
    return true;
}
} // namespace

bool IsProtectedExportTarget(const tExportRequest& request, const tUser& user)
{
    return isOwnDataFile(request.FilePath, user, request);
}

bool WriteExportFile(const tExportRequest& req, const tUser& user, const tSessionResults* results,
                     std::string& error)
{
    // Stands in for a null results pointer, so that the chain below needs no null checks.
    static const tSessionResults kNoResults;
    const tSessionResults& run = results ? *results : kNoResults;

    // Has to come before open, which truncates: a record file chosen as the target would be
    // emptied before it could be read.
    if (isOwnDataFile(req.FilePath, user, req)) {
        error = "Die Datei gehört zu den gespeicherten Ergebnissen und wird nicht überschrieben.";
        return false;
    }
    ExportFile out;
    if (!out.open(req.FilePath, error))
        return false;

    bool ok = false;
    if (req.Kind == ExportKind::KeepTrack) {
        // The && chain stops at the first failure, so no later step runs or changes error. It also
        // fixes the order of the lines: stored Wort, Wort of this run, stored Bild, Bild of this
        // run.
        ok = out.write(KatExportHeader(), error) && exportFiles<tWortKatStat>(user, StatKind::Wort, req, out, error) &&
             exportRun(run.WortResults, req, out, error) &&
             exportFiles<tBmpKatStat>(user, StatKind::Bild, req, out, error) &&
             exportRun(run.BildResults, req, out, error);
    } else {
        ok = out.write(SpanExportHeader(), error) && exportFiles<tTeleStat>(user, StatKind::Tele, req, out, error) &&
             exportRun(run.TeleResults, req, out, error) &&
             exportFiles<tBmpSndStat>(user, StatKind::Memo, req, out, error) &&
             exportRun(run.MemoResults, req, out, error);
    }
    std::string closeError;
    // The file is closed after a failure too. The separate string keeps a close error from
    // replacing the earlier reason, yet a failed close alone still makes the export fail.
    const bool closed = out.close(closeError);
    if (ok && !closed) {
        error = closeError;
        return false;
    }
    return ok;
}

bool RunExport(const tExportRequest& request, const tUser& user, const tSessionResults* results)
{
    // A std::exception from any step ends here as a message and false, just like an ordinary
    // failure.
    try {
        std::string error;
        if (WriteExportFile(request, user, results, error))
            return true;
        XMsg("Fehler beim Erstellen der Datei " + request.FilePath + ":\n\r" + error, mtError, mbOK);
    } catch (const std::exception& e) {
        XMsg(std::string("Fehler: \n\r") + e.what(), mtError, mbOK);
    }
    return false;
}
