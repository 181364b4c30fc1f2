#include "users/UserStore.h"

#include "core/DateTime.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Paths.h"
#include "users/DetectiveFiles.h"
#include "users/Plausible.h"
#include "users/RecordFiles.h"
#include "users/UserFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string_view>

namespace {

const char* const kUserFileExtension = ".mnu";
const char* const kNoUserText = "Kein User ausgewählt";

void showWithText(const std::string& prefix, const std::string& error, const std::string& withoutText, bool plain)
{
    std::string text = error.empty() ? withoutText : prefix + error;
    if (plain)
        ShowMessage(text);
    else
        XMsg(text, mtError, mbOK);
}

void userFileReadError(const std::string& error)
{
    showWithText("Fehler: ", error, "Fehler beim Lesen der Benutzerinformationen.", false);
}

void userFileWriteError(const std::string& error)
{
    showWithText("Fehler: ", error, "Fehler beim Schreiben der Benutzerinformationen.", false);
}

void summaryCreateError(const std::string& error)
{
    showWithText("Fehler beim Erstellen von Dateien: ", error, "Fehler beim Erstellen von Dateien.", true);
}

void summaryReadError(const std::string& error)
{
    showWithText("Fehler beim Lesen von Dateien: ", error, "Fehler beim Lesen von Dateien.", true);
}

bool nobodyLoggedIn()
{
    return CurrentUserName.empty() || CurrentUserName == "-";
}

// After the data folder has moved, a record file that is no longer where the
// user file says but sits in the new folder is taken from there, so that the
// current month's file is appended to and the export finds the old ones.
// A path leading out of the data folder is treated the same way: the
// program only ever writes the detectives' files in the data folder.
void rebaseIfMoved(std::string& path)
{
    if (path.empty() || (IsDirectlyInFolder(path, DataDir) && FileExists(path)))
        return;
    std::string moved = DataDir + BareFileName(path);
    if (InspectPath(moved) == PathKind::Regular)
        path = moved;
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

tStoreFailure lastFailure;

bool failed(const std::string& path, const std::string& reason)
{
    lastFailure = {path, reason};
    return false;
}

void rebaseRecordPaths(tUser& u)
{
    for (StatKind kind : kAllKinds) {
        for (std::string& p : RecordFilesOf(u, kind))
            rebaseIfMoved(p);
        rebaseIfMoved(CurrentEntryOf(u, kind).Path);
    }
}

// Appends one kind's records of this run to its current monthly file.
// Records already in the file stay; a record that cannot be written whole
// is cut off again, so the file always holds whole records.
template <typename Rec>
bool writeKind(tUser& user, StatKind kind, const std::vector<std::unique_ptr<Rec>>& records, std::size_t recordSize)
{
    if (records.empty())
        return true;
    bool startsNew = false;
    const std::string path = RecordFileToAppend(user, kind, startsNew);
    if (path.empty())
        return failed(DataDir, DirectoryExists(DataDir) ? "Die Datei für die Ergebnisse kann nicht bestimmt werden"
                                                        : SystemErrorText(ENOTDIR));

    RegularFile file;
    std::string error;
    if (!file.Open(path, RegularFile::Mode::Append, &error))
        return failed(path, error);
    if (startsNew)
        ListRecordFile(user, kind, path);
    tEntry& entry = CurrentEntryOf(user, kind);
    entry.Path = path;
    entry.LastWritten = SessionStart;

    // The file is the detective's record file; a broken tail left by an
    // earlier failure is cut so that new records start at a record boundary.
    std::uint64_t whole = file.Size();
    if (whole % recordSize != 0) {
        whole -= whole % recordSize;
        if (!file.Truncate(whole, &error))
            return failed(path, error);
    }
    bool ok = true;
    for (const auto& rec : records) {
        if (!file.Write(EncodeRecord(*rec), &error)) {
            ok = false;
            break;
        }
        AddToSummary(Summary, *rec);
        whole += recordSize;
    }
    ok = file.Sync(ok ? &error : nullptr) && ok;
    if (!ok && file.Size() != whole)
        file.Truncate(whole);
    ok = file.Close(ok ? &error : nullptr) && ok;
    return ok || failed(path, error);
}

} // namespace

const tStoreFailure& LastStoreFailure()
{
    return lastFailure;
}

std::string RecordFileToAppend(const tUser& user, StatKind kind, bool& startsNew)
{
    const tEntry& entry = CurrentEntryOf(user, kind);
    std::string current;
    if (!entry.Path.empty() && MonthKey(entry.LastWritten) >= MonthKey(SessionStart))
        current = OwnRecordFile(user.Name, kind, entry.Path, DataDir);
    startsNew = current.empty();
    if (!current.empty())
        return current;
    // Only a monthly file of this detective's name is ever started; the
    // name RecordFileName gives while a summary is missing is not one.
    const std::string next = RecordFileName(KindCode(kind));
    return next.empty() ? std::string() : OwnRecordFile(user.Name, kind, next, DataDir);
}

void ListRecordFile(tUser& user, StatKind kind, const std::string& path)
{
    auto& files = RecordFilesOf(user, kind);
    const std::string bare = BareFileName(path);
    if (std::none_of(files.begin(), files.end(), [&bare](const std::string& f) { return BareFileName(f) == bare; }))
        files.push_back(path);
}

bool CreateEmptyUserFile()
{
    std::string bytes = EncodeUserFile({});
    std::string error;
    if (UserFilePath.empty() || !WriteFileAtomic(UserFilePath, bytes, &error)) {
        userFileWriteError(error);
        return false;
    }
    return true;
}

bool LoadUserFile()
{
    CurrentUser = nullptr;
    UserList.clear();
    UserFilePath = DataDir + CurrentUserName + kUserFileExtension;
    if (InspectPath(UserFilePath) == PathKind::Missing && !CreateEmptyUserFile())
        return false;

    std::string bytes, error;
    if (!ReadWholeFile(UserFilePath, bytes, &error)) {
        userFileReadError(error);
        return false;
    }
    std::vector<std::unique_ptr<tUser>> users;
    switch (ParseUserFile(bytes, users)) {
    case UserFileStatus::Ok:
        break;
    case UserFileStatus::BadMagic:
        XMsg("Ungültige Benutzerinformationen!", mtError, mbOK);
        return false;
    case UserFileStatus::ReadError:
        userFileReadError("");
        return false;
    }
    for (auto& user : users) {
        UserList.push_back(std::move(user));
        if (!LoadSummary(*UserList.back()))
            return false;
    }
    return true;
}

bool SaveUserFile()
{
    std::string error;
    if (UserFilePath.empty() || !WriteFileAtomic(UserFilePath, EncodeUserFile(UserList), &error)) {
        failed(UserFilePath, error);
        userFileWriteError(error);
        return false;
    }
    return true;
}

tUser* FindUser(const std::string& name)
{
    for (auto& user : UserList)
        if (user->Name == name)
            return user.get();
    return nullptr;
}

std::string MonthSuffix(double moment)
{
    DateParts p = DecodeDateTime(moment);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "_%02d_%02d", ((p.year % 100) + 100) % 100, p.month);
    return buffer;
}

std::string RecordFileName(const std::string& code)
{
    if (nobodyLoggedIn()) {
        ShowMessage(kNoUserText);
        return {};
    }
    std::string base = DataDir + CurrentUserName + code;
    if (FileExists(base + ".dat"))
        return base + MonthSuffix(SessionStart) + ".dat";
    return base + ".dat";
}

std::string SummaryFileName(const std::string& code)
{
    if (nobodyLoggedIn()) {
        ShowMessage(kNoUserText);
        return {};
    }
    return DataDir + CurrentUserName + code + ".dat";
}

bool CreateUserFiles(tUser& user)
{
    // The summary paths are named directly rather than by RecordFileName:
    // a summary file left behind by an earlier detective of the same name
    // would otherwise make the new summary path a monthly record file's name.
    for (StatKind kind : kAllKinds) {
        std::string path = SummaryFileName(KindCode(kind));
        if (path.empty())
            return false;
        SummaryPathOf(user, kind) = path;
    }
    Summary.reset();
    return RewriteSummaries(user);
}

bool LoadSummary(tUser& user)
{
    if (!FileExists(user.TeleSummaryFile)) {
        for (StatKind kind : kAllKinds) {
            std::string& path = SummaryPathOf(user, kind);
            path = DataDir + BareFileName(path);
        }
        rebaseRecordPaths(user);
    }
    // Summaries are rewritten at every closing, so they must be the
    // detective's own files in the data folder.
    for (StatKind kind : kAllKinds) {
        std::string& path = SummaryPathOf(user, kind);
        if (!IsDirectlyInFolder(path, DataDir))
            path = DataDir + BareFileName(path);
        if (!equalsNoCase(BareFileName(path), user.Name + KindCode(kind) + ".dat")) {
            summaryReadError("Die Datei " + path + " gehört nicht zu " + user.Name + ".");
            return false;
        }
    }
    tSummary loaded = Summary;
    for (StatKind kind : kAllKinds) {
        const std::string& path = SummaryPathOf(user, kind);
        std::string bytes, error;
        if (!ReadWholeFile(path, bytes, &error)) {
            summaryReadError(error);
            return false;
        }
        if (!DecodeSummary(kind, bytes, loaded)) {
            summaryReadError("Die Datei " + path + " ist unvollständig.");
            return false;
        }
    }
    // What no series can produce counts as no value from the login on.
    Summary = PlausibleSummary(loaded);
    return true;
}

bool RewriteSummaries(tUser& user)
{
    double today = Today();
    for (StatKind kind : kAllKinds) {
        std::string error;
        const std::string& path = SummaryPathOf(user, kind);
        if (path.empty() || !WriteFileAtomic(path, EncodeSummary(kind, Summary, today), &error)) {
            failed(path, error);
            summaryCreateError(error);
            return false;
        }
    }
    return true;
}

bool WriteSessionResults(tUser& user)
{
    if (!SessionResults)
        return false;
    const tSessionResults& r = *SessionResults;
    if (!writeKind(user, StatKind::Tele, r.TeleResults, kTeleRecordSize) ||
        !writeKind(user, StatKind::Memo, r.MemoResults, kMemoRecordSize) ||
        !writeKind(user, StatKind::Wort, r.WortResults, kKatRecordSize) ||
        !writeKind(user, StatKind::Bild, r.BildResults, kKatRecordSize))
        return false;
    return RewriteSummaries(user);
}

std::vector<std::string> MissingDetectiveFiles(const std::string& name)
{
    std::vector<std::string> missing;
    std::vector<std::string> files{DataDir + name + kUserFileExtension};
    for (StatKind kind : kAllKinds)
        files.push_back(DataDir + name + KindCode(kind) + ".dat");
    for (const std::string& path : files)
        if (InspectPath(path) == PathKind::Missing)
            missing.push_back(path);
    return missing;
}

void RemoveCreatedFiles(const std::vector<std::string>& wereMissing)
{
    for (const std::string& path : wereMissing)
        if (InspectPath(path) == PathKind::Regular)
            RemoveFile(path);
}
