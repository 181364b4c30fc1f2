/*
 * Keeps a run's results in a journal until they are written, so that an interrupted run can be
 * completed at a later login. PlanSessionWrite works out the records to append and the files to
 * replace; KeepJournal stores that plan in the data folder or, failing that, in the safe-keeping
 * folder. RecoverSessionJournal decodes and checks the journals, applies them and only then
 * deletes them. CloseOutSession does the normal writing and falls back on the same plan. Applying
 * can be repeated, because records already present are counted first and the other files are
 * replaced whole.
 */
#include "users/SessionJournal.h"

#include "core/Binary.h"
#include "core/DateTime.h"
#include "core/Durable.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Paths.h"
#include "users/DetectiveFiles.h"
#include "users/RecordFiles.h"
#include "users/Session.h"
#include "users/UserFile.h"
#include "users/UserStore.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

namespace {

const std::string_view kJournalMagic = "QVJNL01\n";
const char* const kJournalExtension = ".jnl";
const char* const kUserFileExtension = ".mnu";




// The size up to the last whole record: 1500 bytes with records of 700 give 1400. A file whose
// size cannot be had, such as one not created yet, counts as 0.
std::uint64_t wholeRecordSize(const std::string& path, std::size_t recordSize)
{
    std::error_code ec;
    std::uintmax_t size = fs::file_size(fs::path(path), ec);
    if (ec)
        return 0;
    return size - size % recordSize;
}

// The same choice of file and the same changes to the user as closing
// makes for one kind.
template <typename Rec>
bool planKind(tUser& user, StatKind kind, const std::vector<std::unique_ptr<Rec>>& records, std::size_t recordSize,
              tSummary& summary, tSessionJournal& plan)
{
    // No series of this kind is not a failure; the plan simply gets no entry for it.
    if (records.empty())
        return true;
    bool startsNew = false;
    const std::string path = RecordFileToAppend(user, kind, startsNew);
    if (path.empty())
        return false;
    if (startsNew)
        ListRecordFile(user, kind, path);
    tEntry& entry = CurrentEntryOf(user, kind);
    entry.Path = path;
    // This stamp reaches the user file, where lastWrittenOnDisk finds it and compares it with the
    // start time of a journal.
    entry.LastWritten = SessionStart;

    tJournalRecords out;
    out.path = entry.Path;
    // Measured while none of these records is in the file, so that RecordsAlreadyWritten can later
    // tell from the growth how many have arrived.
    out.base = wholeRecordSize(entry.Path, recordSize);
    out.recordSize = static_cast<std::uint32_t>(recordSize);
    for (const auto& rec : records) {
        out.records.push_back(EncodeRecord(*rec));
        // The caller passes the same summary for all four kinds, so it holds the whole run after
        // the last one.
        AddToSummary(summary, *rec);
    }
    plan.kinds.push_back(std::move(out));
    return true;
}

// The length goes first, so the text may contain any bytes; whole files are stored this way too.
void putString(ByteWriter& out, std::string_view s)
{
    out.u32(static_cast<std::uint32_t>(s.size()));
    out.raw(s);
}

// The length is compared with the bytes left before anything is taken, so a damaged length fails
// instead of reaching past the end.
bool getString(ByteReader& in, std::string& s)
{
    std::uint32_t n = in.u32();
    if (in.failed() || n > in.remaining())
        return false;
    s = in.raw(n);
    return !in.failed();
}

std::uint64_t checksum(std::string_view bytes)
{
    std::uint64_t h = 14695981039346656037ull; // FNV-1a
    // Taken as unsigned, bytes from 128 up are not sign-extended into the upper bits of the sum.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Joins the parts from "from" up to but not including "to"; equal bounds give an empty string.
std::string concat(const std::vector<std::string>& parts, std::size_t from, std::size_t to)
{
    std::string out;
    for (std::size_t i = from; i < to; ++i)
        out += parts[i];
    return out;
}

// s when it has the form "_yy_mm" (digits), else "".
std::string MonthSuffixPattern(const std::string& s)
{
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // The size is tested first, which keeps the fixed positions after it in range.
    bool ok = s.size() == 6 && s[0] == '_' && digit(s[1]) && digit(s[2]) && s[3] == '_' && digit(s[4]) && digit(s[5]);
    return ok ? s : std::string();
}

// Keeps the warning from coming back after every series; a successful write to the data folder
// resets it, so a later failure is told again.
bool journalFailureTold = false;
std::string safeKeepingFolder;
// The plan of the run as last journaled: closing falls back on it when the
// files can no longer be named (the data folder is gone).
tSessionJournal lastPlan;

// Empty while no folder is set, so callers test the result before using it as a path.
std::string safeKeepingFile(const std::string& name)
{
    return safeKeepingFolder.empty() ? std::string()
                                     : WithTrailingBackslash(safeKeepingFolder) + name + kJournalExtension;
}

std::string lookAfterText(const std::string& error)
{
    return RemedyText(ClassifyFileError(error));
}

// Appends what the record file lacks; a partial record at its end is cut
// off first, as closing does. The file is opened once, through the same
// checks as every write: a regular file of its own, no link, no second name.
bool completeRecords(const tJournalRecords& kind, std::string& error)
{
    RegularFile file;
    std::string content;
    if (!file.Open(kind.path, RegularFile::Mode::Update, &error) || !file.ReadAll(content, &error))
        return false;
    // The text is shortened together with the file, so the count below sees whole records only.
    // With 1500 bytes and records of 700, 100 bytes go.
    if (content.size() % kind.recordSize != 0) {
        content.resize(content.size() - content.size() % kind.recordSize);
        if (!file.Truncate(content.size(), &error))
            return false;
    }
    std::size_t done = RecordsAlreadyWritten(content, kind.base, kind.recordSize, kind.records);
    // With nothing missing, the write is skipped, and a repeated run leaves the records as they
    // are.
    bool ok = done >= kind.records.size() ||
              (file.Write(concat(kind.records, done, kind.records.size()), &error) && file.Sync(&error));
    // Close runs even after a failed write, but may report its own error only if there was none
    // before, so the first cause is kept.
    ok = file.Close(ok ? &error : nullptr) && ok;
    return ok && SyncFolder(FolderOf(kind.path));
}

// Must agree with the sizes PlanSessionWrite passes to planKind, because CheckJournalOf refuses a
// journal whose record size differs.
std::size_t recordSizeOf(StatKind kind)
{
    switch (kind) {
    case StatKind::Tele:
        return kTeleRecordSize;
    case StatKind::Memo:
        return kMemoRecordSize;
    default:
        return kKatRecordSize;
    }
}

std::uint64_t recordCount(const tSessionJournal& j)
{
    std::uint64_t n = 0;
    for (const tJournalRecords& k : j.kinds)
        n += k.records.size();
    return n;
}

// The latest run the detective's user file in the data folder says was
// written; 0 when it cannot be read.
double lastWrittenOnDisk(const std::string& name)
{
    std::string bytes;
    std::vector<std::unique_ptr<tUser>> users;
    // With 0 as the answer, a journal with an ordinary start time never looks outdated, so an
    // unreadable user file does not cause its results to be put aside.
    if (!ReadSoleFile(DataDir + name + kUserFileExtension, bytes) || ParseUserFile(bytes, users) != UserFileStatus::Ok)
        return 0.0;
    double last = 0.0;
    for (const auto& u : users)
        if (u->Name == name)
            for (StatKind kind : kAllKinds)
                last = std::max(last, CurrentEntryOf(*u, kind).LastWritten);
    return last;
}

// Moves a journal out of the way under a name no reader takes for one, so
// that whoever looks after the machine still finds it.
std::string setAside(const std::string& path)
{
    // Tries ".beiseite", then ".beiseite2" up to ".beiseite99", and takes the first free name. A
    // rename that fails ends the search; the empty result then means that the journal still lies
    // where it was.
    for (int i = 1; i < 100; ++i) {
        const std::string target = path + ".beiseite" + (i == 1 ? std::string() : std::to_string(i));
        if (InspectPath(target) != PathKind::Missing)
            continue;
        std::error_code ec;
        fs::rename(fs::path(path), fs::path(target), ec);
        if (!ec) {
            SyncFolder(FolderOf(path));
            return target;
        }
        break;
    }
    return {};
}

struct FoundJournal {
    std::string path;
    tSessionJournal journal;
};

} // namespace

std::string JournalFileName(const std::string& name)
{
    return DataDir + name + kJournalExtension;
}

bool HasResults(const tSessionResults& r)
{
    return !r.TeleResults.empty() || !r.MemoResults.empty() || !r.WortResults.empty() || !r.BildResults.empty();
}

// Works out what closing would write without changing the user or the summary. An empty file list
// is the sign that there is no usable plan, even if some kinds were already entered; callers test
// files, not kinds.
tSessionJournal PlanSessionWrite(const tUser& user)
{
    tSessionJournal plan;
    plan.name = user.Name;
    plan.sessionStart = SessionStart;
    if (!SessionResults)
        return plan;
    // Both are copies: planKind changes them for each kind in turn, and the live objects stay as
    // they are.
    tUser next = user;
    tSummary summary = Summary;
    const tSessionResults& r = *SessionResults;
    if (!planKind(next, StatKind::Tele, r.TeleResults, kTeleRecordSize, summary, plan) ||
        !planKind(next, StatKind::Memo, r.MemoResults, kMemoRecordSize, summary, plan) ||
        !planKind(next, StatKind::Wort, r.WortResults, kKatRecordSize, summary, plan) ||
        !planKind(next, StatKind::Bild, r.BildResults, kKatRecordSize, summary, plan))
        return plan;

    const double today = Today();
    // The four summaries in the order of kAllKinds, followed by the user file: CheckJournalOf
    // identifies them by this position.
    for (StatKind kind : kAllKinds)
        plan.files.emplace_back(SummaryPathOf(next, kind), EncodeSummary(kind, summary, today));

    std::vector<std::unique_ptr<tUser>> users;
    // The changed copy is put in by comparing addresses, so the user passed in must be the very
    // object that UserList owns. Other users are copied as they are.
    for (const auto& u : UserList)
        users.push_back(std::make_unique<tUser>(u.get() == &user ? next : *u));
    plan.files.emplace_back(UserFilePath, EncodeUserFile(users));
    return plan;
}

// Writes the magic, name and start, then the kinds with their records, then the files, and last
// the checksum over everything before it. Records carry no length of their own, because each has
// the record size given ahead of them.
std::string EncodeJournal(const tSessionJournal& journal)
{
    ByteWriter out;
    out.raw(kJournalMagic);
    putString(out, journal.name);
    out.f64(journal.sessionStart);
    out.u32(static_cast<std::uint32_t>(journal.kinds.size()));
    for (const tJournalRecords& kind : journal.kinds) {
        putString(out, kind.path);
        // The 64-bit position is stored as two 32-bit halves, lower half first; DecodeJournal
        // joins them in that order.
        out.u32(static_cast<std::uint32_t>(kind.base & 0xFFFFFFFFu));
        out.u32(static_cast<std::uint32_t>(kind.base >> 32));
        out.u32(kind.recordSize);
        out.u32(static_cast<std::uint32_t>(kind.records.size()));
        for (const std::string& rec : kind.records)
            out.raw(rec);
    }
    out.u32(static_cast<std::uint32_t>(journal.files.size()));
    for (const auto& [path, bytes] : journal.files) {
        putString(out, path);
        putString(out, bytes);
    }
    std::uint64_t sum = checksum(out.bytes());
    out.u32(static_cast<std::uint32_t>(sum & 0xFFFFFFFFu));
    out.u32(static_cast<std::uint32_t>(sum >> 32));
    return out.bytes();
}

// Fills a local journal and hands it over only at the very end, so the caller's object is
// unchanged on failure. The checksum is compared before any field is read, which catches a journal
// that was cut short or damaged.
bool DecodeJournal(std::string_view bytes, tSessionJournal& journal)
{
    // The shortest length let through is 16 bytes, 8 for the magic and 8 for the checksum; below
    // that the substr calls would have nothing to split.
    if (bytes.size() < kJournalMagic.size() + 8 || bytes.substr(0, kJournalMagic.size()) != kJournalMagic)
        return false;
    std::string_view body = bytes.substr(0, bytes.size() - 8);
    ByteReader tail(bytes.substr(bytes.size() - 8));
    std::uint64_t stored = tail.u32();
    stored |= static_cast<std::uint64_t>(tail.u32()) << 32;
    if (stored != checksum(body))
        return false;

    tSessionJournal out;
    ByteReader in(body);
    in.skip(kJournalMagic.size());
    if (!getString(in, out.name))
        return false;
    out.sessionStart = in.f64();
    std::uint32_t kinds = in.u32();
    // One entry for each of the four kinds at most.
    if (in.failed() || kinds > 4)
        return false;
    for (std::uint32_t k = 0; k < kinds; ++k) {
        tJournalRecords kind;
        if (!getString(in, kind.path))
            return false;
        kind.base = in.u32();
        kind.base |= static_cast<std::uint64_t>(in.u32()) << 32;
        kind.recordSize = in.u32();
        std::uint32_t count = in.u32();
        // Dividing the remaining bytes avoids the overflow that count * recordSize could run into,
        // and the zero test before it keeps the division valid. With 2100 bytes left and records
        // of 700, a count of 3 passes and 4 fails.
        if (in.failed() || kind.recordSize == 0 || count > in.remaining() / kind.recordSize)
            return false;
        for (std::uint32_t i = 0; i < count; ++i)
            kind.records.push_back(in.raw(kind.recordSize));
        out.kinds.push_back(std::move(kind));
    }
    std::uint32_t files = in.u32();
    if (in.failed() || files > 16)
        return false;
    for (std::uint32_t i = 0; i < files; ++i) {
        std::string path, content;
        if (!getString(in, path) || !getString(in, content))
            return false;
        out.files.emplace_back(std::move(path), std::move(content));
    }
    // Bytes left over after the last file also make the journal invalid.
    if (in.failed() || !in.atEnd())
        return false;
    journal = std::move(out);
    return true;
}

void SetSafeKeepingFolder(const std::string& folder)
{
    safeKeepingFolder = folder;
}

std::string SafeKeepingFileName(const std::string& name)
{
    return safeKeepingFile(name);
}

// Stores the plan in one of two places and names it in keptAt. If both fail, keptAt is empty and
// error holds the reason from the data folder, not that from the second place.
bool KeepJournal(const tSessionJournal& plan, std::string& keptAt, std::string& error)
{
    const std::string bytes = EncodeJournal(plan);
    // A journal of this very plan already on disk needs no new bytes, which
    // a full disk could not take.
    for (const std::string& place : {JournalFileName(plan.name), safeKeepingFile(plan.name)}) {
        std::string there;
        if (!place.empty() && InspectPath(place) == PathKind::Regular && ReadSoleFile(place, there) && there == bytes) {
            keptAt = place;
            return true;
        }
    }
    keptAt = JournalFileName(plan.name);
    if (WriteFileDurably(keptAt, bytes, &error)) {
        // The journal in the data folder now holds all; an older copy kept
        // elsewhere would only repeat part of it.
        if (!safeKeepingFile(plan.name).empty())
            RemoveFile(safeKeepingFile(plan.name));
        return true;
    }
    // Remembered because the data folder is the place the user can be told about; the failure
    // elsewhere goes into its own text.
    const std::string inDataFolder = error;
    keptAt = safeKeepingFile(plan.name);
    std::string elsewhere;
    if (!keptAt.empty()) {
        MakeDirectoryPath(WithTrailingBackslash(safeKeepingFolder));
        if (WriteFileDurably(keptAt, bytes, &elsewhere))
            return true;
    }
    keptAt.clear();
    error = inDataFolder;
    return false;
}

// Returns true if the plan is on disk in either place, but stays silent only if that is the data
// folder. A copy in the safe-keeping folder still brings the warning, once.
bool WriteSessionJournal(const tUser& user)
{
    tSessionJournal plan = PlanSessionWrite(user);
    std::string error, keptAt;
    // Only a usable plan replaces the remembered one, so a failure now does not wipe out what
    // CloseOutSession may need.
    if (!plan.files.empty())
        lastPlan = plan;
    if (plan.files.empty()) {
        error = "Die Dateien des Detektivs können nicht bestimmt werden";
        keptAt.clear();
    } else if (KeepJournal(plan, keptAt, error) && keptAt == JournalFileName(user.Name)) {
        journalFailureTold = false;
        return true;
    }
    if (!journalFailureTold) {
        journalFailureTold = true;
        std::string text = "Die Ergebnisse konnten nicht im Datenordner " + DataDir + " zwischengespeichert werden" +
                           (error.empty() ? std::string() : " (" + error + ")") + ".\n\r";
        if (!keptAt.empty())
            text += "Sie sind in " + keptAt + " aufbewahrt und werden beim Beenden des Programms gespeichert.\n\r";
        else
            text += "Sie werden beim Beenden des Programms gespeichert.\n\r";
        XMsg(text + lookAfterText(error), mtWarning, mbOK);
    }
    return !keptAt.empty();
}

// Deletes both copies, since either one would be picked up at the next login. The result speaks
// only for the one in the data folder.
bool RemoveSessionJournal(const std::string& name)
{
    if (!safeKeepingFile(name).empty())
        RemoveFile(safeKeepingFile(name));
    return RemoveDurably(JournalFileName(name));
}

// Returns how many of the records, counted from the first, the file already holds, so that the
// caller appends only the rest. A partial record at the end of the file is not counted.
std::size_t RecordsAlreadyWritten(std::string_view file, std::uint64_t base, std::size_t recordSize,
                                  const std::vector<std::string>& records)
{
    const std::size_t n = records.size();
    const std::size_t size = file.size() - file.size() % recordSize;
    // First try, from the remembered position: with base 1400, a size of 2800 and records of 700,
    // k is 2, and the two records from 1400 on must equal the first two of the run. A file shorter
    // than base, or one that has grown by more than the run holds, goes on to the search below.
    if (size >= base && (size - base) % recordSize == 0) {
        std::size_t k = static_cast<std::size_t>((size - base) / recordSize);
        if (k <= n && file.substr(static_cast<std::size_t>(base), k * recordSize) == concat(records, 0, k))
            return k;
    }
    // Otherwise the longest run of first records that ends the file counts. Going downwards finds
    // the largest match first; a smaller one would have records appended twice.
    for (std::size_t k = std::min(n, size / recordSize); k > 0; --k)
        if (file.substr(size - k * recordSize, k * recordSize) == concat(records, 0, k))
            return k;
    return 0;
}

int RemoveDetectiveLeftovers(const std::string& name)
{
    // The callback gets the name of the file a leftover was meant for and accepts only the exact
    // forms of this detective's files. A name that merely begins the same way leaves a rest that
    // fits none of them.
    return RemoveAtomicWriteLeftovers(DataDir, 0, [&name](const std::string& target) {
        if (!target.starts_with(name))
            return false;
        std::string rest = target.substr(name.size());
        if (rest == kUserFileExtension || rest == kJournalExtension)
            return true;
        for (StatKind kind : kAllKinds) {
            std::string code = KindCode(kind);
            if (rest == code + ".dat")
                return true;
            // A monthly file: code, "_yy_mm", ".dat".
            const std::string month = rest.substr(0, rest.size() < 4 ? 0 : rest.size() - 4);
            // For the rest "TS_24_03.dat" the length is 2 + 10, and cutting ".dat" and the code
            // leaves "_24_03". The length test has to come first: it makes sure that substr starts
            // within the text and that six characters remain, so an empty pattern cannot match.
            if (rest.size() == code.size() + 10 && rest.starts_with(code) && rest.ends_with(".dat") &&
                month.substr(code.size()) == MonthSuffixPattern(month.substr(code.size())))
                return true;
        }
        return false;
    });
}

// Accepts a journal only if every path in it is one of this detective's own files, and points each
// path to the present data folder. On failure why holds the reason, and some paths may already
// have been changed.
bool CheckJournalOf(const std::string& name, tSessionJournal& journal, std::string& why)
{
    if (journal.name != name) {
        why = "es gehört nicht zu " + name;
        return false;
    }
    // A kind may appear once only; a second entry for it finds no match and fails the check.
    std::vector<StatKind> seen;
    for (tJournalRecords& records : journal.kinds) {
        const std::string bare = BareFileName(records.path);
        bool ok = false;
        for (StatKind kind : kAllKinds) {
            if (!IsOwnRecordFileName(bare, name, kind) || records.recordSize != recordSizeOf(kind) ||
                std::find(seen.begin(), seen.end(), kind) != seen.end())
                continue;
            seen.push_back(kind);
            // Only the bare name is kept from the journal, so it still applies after the data
            // folder has moved and cannot lead to another folder.
            records.path = DataDir + bare;
            ok = true;
            break;
        }
        if (!ok) {
            why = "es nennt die Datei " + records.path;
            return false;
        }
    }
    // The four summary files, then the user file, as the plan lays them down.
    if (journal.files.size() != 5) {
        why = "es nennt nicht die Dateien von " + name;
        return false;
    }
    for (std::size_t i = 0; i < journal.files.size(); ++i) {
        auto& [path, content] = journal.files[i];
        const std::string bare = BareFileName(path);
        bool ok = false;
        if (i < 4) {
            const StatKind kind = kAllKinds[i];
            tSummary check;
            ok = IsOwnSummaryFileName(bare, name, kind) && content.size() == SummaryFileSize(kind) &&
                 DecodeSummary(kind, content, check);
        } else {
            std::vector<std::unique_ptr<tUser>> users;
            // all_of is true for an empty list, so a file without users has to be ruled out
            // separately.
            ok = IsOwnUserFileName(bare, name) && ParseUserFile(content, users) == UserFileStatus::Ok &&
                 !users.empty() &&
                 std::all_of(users.begin(), users.end(), [&name](const auto& u) { return u->Name == name; });
        }
        if (!ok) {
            why = "es nennt die Datei " + path;
            return false;
        }
        path = DataDir + bare;
    }
    return true;
}

// Completes the record files first and replaces the summaries and the user file afterwards,
// stopping at the first failure. What was done until then may stay, since a new attempt skips
// records already there and writes the same file contents again. Paths are used as they stand, so
// CheckJournalOf has to run before.
bool ApplyJournal(const tSessionJournal& journal, std::string& failedPath, std::string& error)
{
    for (const tJournalRecords& kind : journal.kinds) {
        if (!completeRecords(kind, error)) {
            failedPath = kind.path;
            return false;
        }
    }
    for (const auto& [file, content] : journal.files) {
        if (!WriteFileDurably(file, content, &error)) {
            failedPath = file;
            return false;
        }
    }
    return true;
}

namespace {
void tellSetAside(const std::string& name, const std::string& path, const std::string& why, const std::string& movedTo)
{
    // An empty movedTo means that setAside could not rename the journal, and the text then says
    // that it stays in place.
    XMsg("Die Zwischenspeicherung " + path + " wurde nicht übernommen, denn " + why + ".\n\r" +
             (movedTo.empty() ? "Sie bleibt unverändert liegen." : "Sie wurde unter " + movedTo + " beiseitegelegt.") +
             "\n\rDie Dateien von " + name + " wurden nicht verändert.",
         mtWarning, mbOK);
}

void tellRecoveryFailed(const std::string& name, const std::string& path, const std::string& error)
{
    XMsg("Die Ergebnisse der unterbrochenen Sitzung von " + name + " konnten nicht gespeichert werden" +
             (path.empty() ? std::string() : " (" + path + ")") + (error.empty() ? std::string() : ": " + error) +
             ".\n\r" + "Sie bleiben aufbewahrt und werden bei der nächsten Anmeldung gespeichert.\n\r" +
             lookAfterText(error),
         mtError, mbOK);
}
} // namespace

// Looks in both places, sorts out journals that are damaged, foreign or outdated, and applies the
// rest from the oldest to the newest. Any read or write error ends it with Failed and leaves the
// journals not yet set aside for the next login. fault may be null.
JournalRecovery RecoverSessionJournal(const std::string& name, FileFault* fault)
{
    RemoveDetectiveLeftovers(name);
    std::vector<FoundJournal> found;
    for (const std::string& path : {JournalFileName(name), safeKeepingFile(name)}) {
        if (path.empty() || InspectPath(path) == PathKind::Missing)
            continue;
        std::string bytes, error;
        FoundJournal f;
        f.path = path;
        std::string why;
        // A journal that cannot be read is not put aside as damaged, because the cause may pass;
        // the login gets the failure instead.
        if (!ReadSoleFile(path, bytes, &error)) {
            if (fault)
                *fault = ClassifyFileError(error);
            tellRecoveryFailed(name, path, error);
            return JournalRecovery::Failed;
        }
        // The start must lie before the last run written to count as outdated. An equal start is
        // the same run, perhaps only partly written, and is applied again.
        if (!DecodeJournal(bytes, f.journal))
            why = "die Datei ist beschädigt";
        else if (CheckJournalOf(name, f.journal, why) && f.journal.sessionStart < lastWrittenOnDisk(name))
            why = "seither wurde eine spätere Sitzung von " + name + " gespeichert";
        if (!why.empty()) {
            tellSetAside(name, path, why, setAside(path));
            continue;
        }
        found.push_back(std::move(f));
    }
    if (found.empty())
        return JournalRecovery::None;
    // Of two journals of one run, the one with fewer series is the older.
    std::stable_sort(found.begin(), found.end(), [](const FoundJournal& a, const FoundJournal& b) {
        // The start time decides first, then the number of series. If two journals of one run hold
        // 2 and 5 series of one kind, the smaller goes first; the larger then finds 2 records
        // present, adds 3, and its summaries are the ones that remain.
        return std::make_pair(a.journal.sessionStart, recordCount(a.journal)) <
               std::make_pair(b.journal.sessionStart, recordCount(b.journal));
    });
    for (const FoundJournal& f : found) {
        std::string failedPath, error;
        if (!ApplyJournal(f.journal, failedPath, error)) {
            if (fault)
                *fault = ClassifyFileError(error);
            tellRecoveryFailed(name, failedPath, error);
            return JournalRecovery::Failed;
        }
    }
    // Deleted only after all have been applied: if one fails, each is still there for the next
    // attempt.
    for (const FoundJournal& f : found)
        RemoveDurably(f.path);
    XMsg("Die Ergebnisse der unterbrochenen Sitzung von " + name + " wurden gespeichert.", mtInformation, mbOK);
    return JournalRecovery::Recovered;
}

// Writes the results at the end of a run and returns true only if they are in their files. If that
// fails, it keeps the plan as a journal and, if mayAsk is set, offers further attempts until one
// succeeds or the user declines.
bool CloseOutSession(tUser& user, bool mayAsk)
{
    if (!SessionResults)
        return false;
    // What closing is about to write, taken before it changes anything, so
    // that a second try writes each series once.
    tSessionJournal plan = PlanSessionWrite(user);
    // The remembered plan is used only for the same detective and the same run; otherwise older
    // results could be written under this one.
    if (plan.files.empty() && lastPlan.name == user.Name && lastPlan.sessionStart == SessionStart)
        plan = lastPlan;
    if (WriteSessionResults(user) && SaveUserFile()) {
        // From here on the journal is no longer needed; left in place, it would be applied again
        // at the next login.
        RemoveSessionJournal(user.Name);
        return true;
    }
    // Without any series nothing can be lost, so the failure is returned without a message.
    if (!HasResults(*SessionResults))
        return false;
    // Without a plan there is nothing to keep or to repeat, so only the message remains.
    if (plan.files.empty()) {
        const tStoreFailure& failure = LastStoreFailure();
        XMsg("Die Ergebnisse dieser Sitzung von " + user.Name + " konnten nicht gespeichert werden" +
                 (failure.reason.empty() ? std::string() : " (" + failure.reason + ")") + ".\n\r" +
                 lookAfterText(failure.reason),
             mtError, mbOK);
        return false;
    }

    // A copy, because each failed attempt in the loop puts its own path and reason in it.
    tStoreFailure failure = LastStoreFailure();
    std::string keptAt, keepError;
    bool kept = KeepJournal(plan, keptAt, keepError);
    if (failure.path.empty() && failure.reason.empty())
        failure.path = DataDir;
    for (;;) {
        std::string text = "Die Ergebnisse dieser Sitzung von " + user.Name + " konnten nicht gespeichert werden." +
                           "\n\rNicht geschrieben werden konnte: " + (failure.path.empty() ? DataDir : failure.path) +
                           (failure.reason.empty() ? std::string() : " (" + failure.reason + ")") + ".\n\r" +
                           lookAfterText(failure.reason) + "\n\r";
        if (kept)
            text += "Die Ergebnisse sind in " + keptAt + " aufbewahrt und werden bei der nächsten Anmeldung von " +
                    user.Name + " gespeichert.";
        else
            text += "Die Ergebnisse konnten auch nicht zwischengespeichert werden (" + keepError +
                    ") und gehen verloren, wenn Sie das Programm jetzt beenden.";
        if (!mayAsk)
            return false;
        if (XMsg(text + "\n\r\n\rMöchten Sie es jetzt noch einmal versuchen?", mtConfirmation, mbYesNo) != mrYes)
            return false;
        // The check rewrites paths, so it works on a fresh copy each time and the plan stays
        // identical to the journal that was kept.
        tSessionJournal checked = plan;
        std::string why;
        std::string failedPath, error;
        // The repeat applies the plan instead of calling WriteSessionResults again: the first
        // attempt may have written some records, and these are recognised and not appended twice.
        if (CheckJournalOf(user.Name, checked, why) && ApplyJournal(checked, failedPath, error)) {
            RemoveSessionJournal(user.Name);
            XMsg("Die Ergebnisse dieser Sitzung von " + user.Name + " wurden gespeichert.", mtInformation, mbOK);
            return true;
        }
        // why is set if the check refused the plan, error if writing failed.
        failure = {failedPath, why.empty() ? error : why};
        // If the journal could not be kept before, each failed attempt tries that again, as the
        // disk may have room by now.
        if (!kept)
            kept = KeepJournal(plan, keptAt, keepError);
    }
}
