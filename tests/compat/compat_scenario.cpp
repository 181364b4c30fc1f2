// Writes the same detectives, runs and records on every platform, so that the
// files of a Linux build and of a Windows build can be compared byte for byte.
//   compat_scenario <empty folder>
// Besides the detective's files it writes Anna.mnu.normalized: the user file
// with the data folder in its stored paths replaced by "DATA/", since the
// stored paths are the one part that names the machine's folders.
#include "core/DateTime.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Paths.h"
#include "results/export/ExportWriter.h"
#include "users/Session.h"
#include "users/UserFile.h"
#include "users/UserStore.h"

#include <cstdio>
#include <string>

namespace {
// The scenario's clock. main installs a clock source that returns this value, so time stands still
// until main or run sets it again and no machine time gets into the files.
double g_now = 0.0;

// Cuts DataDir off the front of a path and turns backslashes into slashes: with DataDir "C:\t\",
// the path "C:\t\a.dat" becomes "DATA/a.dat". A path that does not begin with DataDir keeps its
// text apart from the slashes.
std::string normalized(const std::string& path)
{
    std::string out = path;
    if (out.rfind(DataDir, 0) == 0)
        out = "DATA/" + out.substr(DataDir.size());
    for (char& c : out)
        if (c == '\\')
            c = '/';
    return out;
}

// Plays one session at 10:30 on the given day. It loads the user file that the previous step
// saved, fills new session results from the loop index alone and writes both back, so the runs
// build on each other and their order matters. False means that loading, finding the user or
// writing failed.
bool run(int year, int month, int day, int series)
{
    g_now = EncodeDateTime({year, month, day, 10, 30, 0, 0});
    CurrentUserName = "Anna";
    if (!LoadUserFile())
        return false;
    CurrentUser = FindUser("Anna");
    if (!CurrentUser)
        return false;
    SessionStart = g_now;
    SessionResults = std::make_unique<tSessionResults>();
    for (int i = 0; i < series; ++i) {
        auto tele = std::make_unique<tTeleStat>();
        tele->Mode = static_cast<std::int16_t>(1 + i % 3);
        // Dates count in days, so i / 1440.0 is i minutes. Within a series the four records start
        // at 0, 30, 15 and 45 seconds, in the order they are built here; no two share a start
        // time.
        tele->StartTime = g_now + i / 1440.0;
        tele->TrialCount = 10;
        // The second series has no safe length, which brings the missing value into the files of
        // runs with two or more series; series 0 and 2 store 4 and 6.
        tele->SafeLength = i == 1 ? kMissing : 4 + i;
        tele->MinLength = 3;
        tele->MaxLength = static_cast<std::uint16_t>(6 + i);
        for (int len = 3; len <= 6 + i; ++len) {
            // Odd lengths get 3 trials and 2 hits, even ones 2 and 1. Series 0 covers lengths 3 to
            // 6, series 2 lengths 3 to 8.
            tele->TrialsPerLength[len] = static_cast<std::uint16_t>(2 + len % 2);
            tele->HitsPerLength[len] = static_cast<std::uint16_t>(1 + len % 2);
        }
        SessionResults->TeleResults.push_back(std::move(tele));

        auto memo = std::make_unique<tBmpSndStat>();
        memo->Mode = static_cast<std::int16_t>(3 - i % 3);
        memo->StartTime = g_now + (i + 0.5) / 1440.0;
        memo->TrialCount = 20;
        memo->SafeLength = 2 + i;
        memo->MinLength = 1;
        memo->MaxLength = 17;
        for (int len = 1; len <= 17; ++len) {
            memo->TrialsPerLength[len] = static_cast<std::uint16_t>(len % 4);
            memo->HitsPerLength[len] = static_cast<std::uint16_t>(len % 3);
        }
        SessionResults->MemoResults.push_back(std::move(memo));

        auto wort = std::make_unique<tWortKatStat>();
        wort->StartTime = g_now + (i + 0.25) / 1440.0;
        wort->Queries = {0, 3, 2, std::uint16_t(i), 0};
        wort->Hits = {0, 3, 1, 0, 0};
        SessionResults->WortResults.push_back(std::move(wort));

        auto bild = std::make_unique<tBmpKatStat>();
        bild->StartTime = g_now + (i + 0.75) / 1440.0;
        bild->Queries = {0, 4, 2, 0, 0};
        bild->Hits = {0, 1, 2, 0, 0};
        SessionResults->BildResults.push_back(std::move(bild));
    }
    CurrentUser->TeleStartLen[1] = 4 + series;
    CurrentUser->MemoStartLen[3] = 1 + series;
    // The user file is saved only if the results were written; the start lengths set above reach
    // the disk with it.
    return WriteSessionResults(*CurrentUser) && SaveUserFile();
}
} // namespace

// Returns 0 when all files were written without a message, 1 on a failure and 2 when the folder
// argument is missing.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: compat_scenario <empty folder>\n");
        return 2;
    }
    SetClockSource([] { return g_now; });
    int messages = 0;
    // Answers each message with 1 so that nothing waits for a user. The count makes the program
    // fail at the end even if every call reported success.
    SetXMsgHandler([&](const std::string& text, int, int, int) {
        std::fprintf(stderr, "message: %s\n", text.c_str());
        ++messages;
        return 1;
    });
    SetShowMessageHandler([&](const std::string& text) {
        std::fprintf(stderr, "message: %s\n", text.c_str());
        ++messages;
    });
    // The separator has to be there before the file names below are appended directly to DataDir.
    DataDir = WithTrailingBackslash(argv[1]);
    MakeDirectoryPath(DataDir);

    // A new detective, registered on 01.03.2005.
    g_now = EncodeDateTime({2005, 3, 1, 9, 0, 0, 0});
    CurrentUserName = "Anna";
    UserFilePath = DataDir + "Anna.mnu";
    UserList.clear();
    auto anna = std::make_unique<tUser>();
    anna->Name = "Anna";
    anna->RegisteredOn = EncodeDate(2005, 3, 1);
    anna->DoorIndex = 1;
    // Comes before the move into UserList, which leaves anna null. The save that follows gives the
    // first run a user file to load.
    if (!CreateUserFiles(*anna))
        return 1;
    UserList.push_back(std::move(anna));
    if (!SaveUserFile())
        return 1;

    // Runs in March (two) and April (one) 2005.
    if (!run(2005, 3, 10, 2) || !run(2005, 3, 20, 1) || !run(2005, 4, 2, 3))
        return 1;

    // Both exports of everything, with a fixed German format.
    tExportFormat format;
    format.Date = [](double v) { return FormatShortDate(v); };
    format.Time = [](double v) {
        DateParts p = DecodeDateTime(v);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", p.hour, p.minute, p.second);
        return std::string(buf);
    };
    format.DecimalSeparator = ",";
    for (auto kind : {ExportKind::KeepTrack, ExportKind::Span}) {
        tExportRequest request;
        request.FilePath = DataDir + (kind == ExportKind::KeepTrack ? "Anna_kat.exp" : "Anna_span.exp");
        request.Kind = kind;
        request.Format = format;
        request.DataDir = DataDir;
        // SessionResults still holds the three series of the April run here, since each run
        // replaces the results of the one before.
        if (!RunExport(request, *UserList.front(), SessionResults.get()))
            return 1;
    }

    // The user file with its stored paths made independent of the machine.
    for (auto& user : UserList) {
        // Has to follow the exports, because it overwrites the paths in memory and they no longer
        // name real files. Anna.mnu is not saved again and keeps the real paths.
        for (auto* list : {&user->TeleFiles, &user->MemoFiles, &user->WortFiles, &user->BildFiles})
            for (std::string& p : *list)
                p = normalized(p);
        for (auto* p : {&user->TeleSummaryFile, &user->MemoSummaryFile, &user->WortSummaryFile,
                        &user->BildSummaryFile, &user->TeleCurrent.Path, &user->MemoCurrent.Path,
                        &user->WortCurrent.Path, &user->BildCurrent.Path})
            *p = normalized(*p);
    }
    if (!WriteFileAtomic(DataDir + "Anna.mnu.normalized", EncodeUserFile(UserList)))
        return 1;
    return messages == 0 ? 0 : 1;
}
