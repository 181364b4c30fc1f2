#include "users/SessionJournal.h"

#include "core/Binary.h"
#include "core/DateTime.h"
#include "core/Durable.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Paths.h"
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
    if (records.empty())
        return true;
    tEntry& entry = CurrentEntryOf(user, kind);
    if (entry.Path.empty() || MonthKey(entry.LastWritten) < MonthKey(SessionStart)) {
        std::string path = RecordFileName(KindCode(kind));
        if (path.empty())
            return false;
        entry.Path = path;
        auto& files = RecordFilesOf(user, kind);
        if (std::find(files.begin(), files.end(), path) == files.end())
            files.push_back(path);
    }
    entry.LastWritten = SessionStart;

    tJournalRecords out;
    out.path = entry.Path;
    out.base = wholeRecordSize(entry.Path, recordSize);
    out.recordSize = static_cast<std::uint32_t>(recordSize);
    for (const auto& rec : records) {
        out.records.push_back(EncodeRecord(*rec));
        AddToSummary(summary, *rec);
    }
    plan.kinds.push_back(std::move(out));
    return true;
}

void putString(ByteWriter& out, std::string_view s)
{
    out.u32(static_cast<std::uint32_t>(s.size()));
    out.raw(s);
}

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
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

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
    bool ok = s.size() == 6 && s[0] == '_' && digit(s[1]) && digit(s[2]) && s[3] == '_' && digit(s[4]) && digit(s[5]);
    return ok ? s : std::string();
}

bool journalFailureTold = false;

void tellRecoveryFailed(const std::string& name, const std::string& error)
{
    XMsg("Die Ergebnisse der unterbrochenen Sitzung von " + name + " konnten nicht gespeichert werden" +
             (error.empty() ? std::string() : " (" + error + ")") +
             ".\n\rBitte prüfen Sie, ob auf dem Datenträger Platz ist, und starten Sie das Programm erneut.",
         mtError, mbOK);
}

// Appends what the record file lacks; a partial record at its end is cut
// off first, as closing does.
bool completeRecords(const tJournalRecords& kind, std::string& error)
{
    std::string file;
    if (FileExists(kind.path) && !ReadWholeFile(kind.path, file, &error))
        return false;
    if (file.size() % kind.recordSize != 0) {
        file.resize(file.size() - file.size() % kind.recordSize);
        std::error_code ec;
        fs::resize_file(fs::path(kind.path), file.size(), ec);
        if (ec) {
            error = ec.message();
            return false;
        }
    }
    std::size_t done = RecordsAlreadyWritten(file, kind.base, kind.recordSize, kind.records);
    if (done >= kind.records.size())
        return true;
    return AppendDurably(kind.path, concat(kind.records, done, kind.records.size()), &error);
}

} // namespace

std::string JournalFileName(const std::string& name)
{
    return DataDir + name + kJournalExtension;
}

bool HasResults(const tSessionResults& r)
{
    return !r.TeleResults.empty() || !r.MemoResults.empty() || !r.WortResults.empty() || !r.BildResults.empty();
}

tSessionJournal PlanSessionWrite(const tUser& user)
{
    tSessionJournal plan;
    plan.name = user.Name;
    plan.sessionStart = SessionStart;
    if (!SessionResults)
        return plan;
    tUser next = user;
    tSummary summary = Summary;
    const tSessionResults& r = *SessionResults;
    if (!planKind(next, StatKind::Tele, r.TeleResults, kTeleRecordSize, summary, plan) ||
        !planKind(next, StatKind::Memo, r.MemoResults, kMemoRecordSize, summary, plan) ||
        !planKind(next, StatKind::Wort, r.WortResults, kKatRecordSize, summary, plan) ||
        !planKind(next, StatKind::Bild, r.BildResults, kKatRecordSize, summary, plan))
        return plan;

    const double today = Today();
    for (StatKind kind : kAllKinds)
        plan.files.emplace_back(SummaryPathOf(next, kind), EncodeSummary(kind, summary, today));

    std::vector<std::unique_ptr<tUser>> users;
    for (const auto& u : UserList)
        users.push_back(std::make_unique<tUser>(u.get() == &user ? next : *u));
    plan.files.emplace_back(UserFilePath, EncodeUserFile(users));
    return plan;
}

std::string EncodeJournal(const tSessionJournal& journal)
{
    ByteWriter out;
    out.raw(kJournalMagic);
    putString(out, journal.name);
    out.f64(journal.sessionStart);
    out.u32(static_cast<std::uint32_t>(journal.kinds.size()));
    for (const tJournalRecords& kind : journal.kinds) {
        putString(out, kind.path);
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

bool DecodeJournal(std::string_view bytes, tSessionJournal& journal)
{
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
    if (in.failed() || !in.atEnd())
        return false;
    journal = std::move(out);
    return true;
}

bool WriteSessionJournal(const tUser& user)
{
    tSessionJournal plan = PlanSessionWrite(user);
    std::string error;
    if (!plan.files.empty() && WriteFileDurably(JournalFileName(user.Name), EncodeJournal(plan), &error))
        return true;
    if (!journalFailureTold) {
        journalFailureTold = true;
        XMsg("Die Ergebnisse konnten nicht zwischengespeichert werden" +
                 (error.empty() ? std::string() : " (" + error + ")") +
                 ".\n\rSie werden beim Beenden des Programms gespeichert.",
             mtWarning, mbOK);
    }
    return false;
}

bool RemoveSessionJournal(const std::string& name)
{
    return RemoveDurably(JournalFileName(name));
}

std::size_t RecordsAlreadyWritten(std::string_view file, std::uint64_t base, std::size_t recordSize,
                                  const std::vector<std::string>& records)
{
    const std::size_t n = records.size();
    const std::size_t size = file.size() - file.size() % recordSize;
    if (size >= base && (size - base) % recordSize == 0) {
        std::size_t k = static_cast<std::size_t>((size - base) / recordSize);
        if (k <= n && file.substr(static_cast<std::size_t>(base), k * recordSize) == concat(records, 0, k))
            return k;
    }
    for (std::size_t k = std::min(n, size / recordSize); k > 0; --k)
        if (file.substr(size - k * recordSize, k * recordSize) == concat(records, 0, k))
            return k;
    return 0;
}

int RemoveDetectiveLeftovers(const std::string& name)
{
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
            if (rest.size() == code.size() + 10 && rest.starts_with(code) && rest.ends_with(".dat") &&
                month.substr(code.size()) == MonthSuffixPattern(month.substr(code.size())))
                return true;
        }
        return false;
    });
}

JournalRecovery RecoverSessionJournal(const std::string& name)
{
    RemoveDetectiveLeftovers(name);
    const std::string path = JournalFileName(name);
    if (!FileExists(path))
        return JournalRecovery::None;
    std::string bytes, error;
    tSessionJournal journal;
    if (!ReadWholeFile(path, bytes, &error) || !DecodeJournal(bytes, journal)) {
        // Written by rename only, so a damaged journal is a damaged disk;
        // it is kept for whoever looks after the machine.
        tellRecoveryFailed(name, error.empty() ? "die Datei " + path + " ist beschädigt" : error);
        return JournalRecovery::Failed;
    }
    for (const tJournalRecords& kind : journal.kinds) {
        if (!completeRecords(kind, error)) {
            tellRecoveryFailed(name, error);
            return JournalRecovery::Failed;
        }
    }
    for (const auto& [file, content] : journal.files) {
        if (!WriteFileDurably(file, content, &error)) {
            tellRecoveryFailed(name, error);
            return JournalRecovery::Failed;
        }
    }
    RemoveDurably(path);
    XMsg("Die Ergebnisse der unterbrochenen Sitzung von " + name + " wurden gespeichert.", mtInformation, mbOK);
    return JournalRecovery::Recovered;
}
