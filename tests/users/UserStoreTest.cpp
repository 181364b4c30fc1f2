/*
 * Takes detectives' files through creation, login and close, and compares the bytes on disk. The
 * user file holds a detective's data and the paths of the files beside it: four summaries,
 * rewritten whole, and month files, to which records are appended. A typical test calls
 * CreateDetective and Login, fills SessionResults and calls Close; the next Login reads back what
 * was saved. Other tests damage a file or block a path with a folder, then check the result, the
 * messages and that old bytes survive. The steps share globals such as CurrentUserName,
 * SessionStart and Summary, so their order matters.
 */
#include "UsersFixture.h"

#include "users/UserFile.h"
#include "users/UserStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

using namespace users_test;
namespace fs = std::filesystem;

namespace {

// Lays out 68 bytes: the date, then three blocks of 20 bytes holding a 32-bit maximum, an average
// and a session count. The block for m = 1 has them at 28, 32 and 40; the last block ends at 8 + 3
// * 20 = 68.
std::string SpanSummaryBytes(double date, const int (&max)[3], const double (&avg)[3], const double (&sessions)[3])
{
    std::string b(68, '\0');
    PutF64(b, 0, date);
    for (int m = 0; m < 3; ++m) {
        Put32(b, 8 + m * 20, static_cast<std::uint32_t>(max[m]));
        PutF64(b, 12 + m * 20, avg[m]);
        PutF64(b, 20 + m * 20, sessions[m]);
    }
    return b;
}

// Four blocks of 16 bytes follow the date, which gives 8 + 4 * 16 = 72 bytes; the block for d = 1
// starts at 24.
std::string KatSummaryBytes(double date, const double (&pct)[4], const double (&sessions)[4])
{
    std::string b(72, '\0');
    PutF64(b, 0, date);
    for (int d = 0; d < 4; ++d) {
        PutF64(b, 8 + d * 16, pct[d]);
        PutF64(b, 16 + d * 16, sessions[d]);
    }
    return b;
}

std::string NewSpanSummary(double date)
{
    // -999 stands for "no result yet", which keeps an untried mode apart from a real score of 0.
    // Session counts do start at 0.
    return SpanSummaryBytes(date, {-999, -999, -999}, {-999.0, -999.0, -999.0}, {0, 0, 0});
}

std::string NewKatSummary(double date)
{
    return KatSummaryBytes(date, {-999.0, -999.0, -999.0, -999.0}, {0, 0, 0, 0});
}

class UserStore : public UsersFixture {
protected:
    // What the door screen does for a new detective.
    tUser* CreateDetective(const std::string& name, int door)
    {
        // The name must be set before loading, because the path of the user file is made from it.
        // For a new name the load leaves an empty file and an empty list, to which the detective
        // is then added.
        CurrentUserName = name;
        EXPECT_TRUE(LoadUserFile());
        auto user = std::make_unique<tUser>();
        user->Name = name;
        user->DoorIndex = static_cast<std::int16_t>(door);
        EXPECT_TRUE(CreateUserFiles(*user));
        UserList.push_back(std::move(user));
        EXPECT_TRUE(SaveUserFile());
        // UserList owns the detective, so this pointer ends with the list entry; after a new load
        // it has to be fetched again, as Login does with FindUser.
        return UserList.back().get();
    }

    // A later run: the login, then what the main window does.
    void Login(const std::string& name, int y, int m, int d)
    {
        SetToday(y, m, d);
        // The start of the session is set apart from the clock, since the names of the month files
        // are taken from SessionStart.
        SessionStart = EncodeDate(y, m, d) + 0.4;
        CurrentUserName = name;
        ASSERT_TRUE(LoadUserFile());
        CurrentUser = FindUser(name);
        ASSERT_NE(CurrentUser, nullptr);
        SessionResults = std::make_unique<tSessionResults>();
    }

    void Close()
    {
        // Results go first: writing them can add a month file to the detective's lists, and the
        // user file saved afterwards must already contain that path.
        ASSERT_TRUE(WriteSessionResults(*CurrentUser));
        ASSERT_TRUE(SaveUserFile());
    }
};

} // namespace

TEST_F(UserStore, NewDetectiveGetsUserFileAndFourFreshSummaries)
{
    CreateDetective("Anna", 1);
    EXPECT_TRUE(messages_.messages().empty());
    EXPECT_EQ(FilesIn(DataDir),
              (std::vector<std::string>{"Anna.mnu", "AnnaBK.dat", "AnnaBS.dat", "AnnaTS.dat", "AnnaWS.dat"}));

    double today = EncodeDate(2005, 3, 10);
    // The file is a header of 10 bytes (8 for the magic, 2 for the number of users) and one user
    // of 2379 bytes. The last field starts at u + 2375 and takes 4 bytes, so the end is 10 + 2375
    // + 4 = 2389.
    std::string expected(2389, '\0');
    expected.replace(0, 8, "\x07Quorvel");
    Put16(expected, 8, 1);
    const std::size_t u = 10;
    PutName(expected, u + 0, "Anna");
    PutF64(expected, u + 256, today);
    // The summary paths are stored in this order, 256 bytes apart.
    const char* codes[] = {"TS", "BS", "WS", "BK"};
    for (int k = 0; k < 4; ++k)
        PutName(expected, u + 273 + k * 256, Data(std::string("Anna") + codes[k] + ".dat"));
    Put16(expected, u + 2353, 1);
    for (int m = 0; m < 3; ++m) {
        Put32(expected, u + 2355 + m * 4, 3);
        Put32(expected, u + 2367 + m * 4, 1);
    }
    EXPECT_EQ(ReadFile(Data("Anna.mnu")), expected);
    EXPECT_EQ(ReadFile(Data("AnnaTS.dat")), NewSpanSummary(today));
    EXPECT_EQ(ReadFile(Data("AnnaBS.dat")), NewSpanSummary(today));
    EXPECT_EQ(ReadFile(Data("AnnaWS.dat")), NewKatSummary(today));
    EXPECT_EQ(ReadFile(Data("AnnaBK.dat")), NewKatSummary(today));
}

TEST_F(UserStore, LoadUserFileCreatesAMissingFileEmpty)
{
    CurrentUserName = "Ben";
    ASSERT_TRUE(LoadUserFile());
    EXPECT_TRUE(UserList.empty());
    EXPECT_EQ(UserFilePath, Data("Ben.mnu"));
    // The explicit length of 10 keeps the two zero bytes of the user count, at which a plain C
    // string would end.
    EXPECT_EQ(ReadFile(Data("Ben.mnu")), std::string("\x07Quorvel\0\0", 10));
}

TEST_F(UserStore, MonthlyTelephoneFilesAcrossTwoMonths)
{
    CreateDetective("Anna", 1);

    Login("Anna", 2005, 3, 10);
    double march = SessionStart;
    SessionResults->TeleResults.push_back(Tele(1, 5, 6, march));
    SessionResults->TeleResults.push_back(Tele(1, 7, 8, march + 0.01));
    Close();

    Login("Anna", 2005, 4, 2);
    double april = SessionStart;
    SessionResults->TeleResults.push_back(Tele(2, 4, 5, april));
    Close();

    EXPECT_EQ(ReadFile(Data("AnnaTS_05_03.dat")),
              EncodeRecord(*Tele(1, 5, 6, march)) + EncodeRecord(*Tele(1, 7, 8, march + 0.01)));
    EXPECT_EQ(ReadFile(Data("AnnaTS_05_04.dat")), EncodeRecord(*Tele(2, 4, 5, april)));
    // One telephone record takes 700 bytes, so March holds two and April one.
    EXPECT_EQ(fs::file_size(Data("AnnaTS_05_03.dat")), 1400u);
    EXPECT_EQ(fs::file_size(Data("AnnaTS_05_04.dat")), 700u);

    Login("Anna", 2005, 4, 3);
    EXPECT_EQ(CurrentUser->TeleFiles, (std::vector<std::string>{Data("AnnaTS_05_03.dat"), Data("AnnaTS_05_04.dat")}));
    EXPECT_EQ(CurrentUser->TeleCurrent.Path, Data("AnnaTS_05_04.dat"));
    EXPECT_DOUBLE_EQ(CurrentUser->TeleCurrent.LastWritten, april);
    EXPECT_TRUE(CurrentUser->MemoFiles.empty());
    // Besides the fixed part, each listed month file adds a path field of 256 bytes.
    EXPECT_EQ(fs::file_size(Data("Anna.mnu")), 2389u + 2 * 256u);
    // Summary of all three, read back from the files.
    EXPECT_EQ(Summary.TeleMax[1], 8);
    // Mode 1 has the March records with safe lengths 5 and 7, so the average is (5 + 7) / 2 = 6;
    // the maximum of 8 comes from their longest lengths 6 and 8.
    EXPECT_DOUBLE_EQ(Summary.TeleSafeAvg[1], 6.0);
    EXPECT_DOUBLE_EQ(Summary.TeleSessions[1], 2.0);
    EXPECT_EQ(Summary.TeleMax[2], 5);
    EXPECT_DOUBLE_EQ(Summary.TeleSafeAvg[2], 4.0);
    EXPECT_EQ(Summary.TeleMax[3], kMissing);
    // Modes 1 to 3 fill blocks 0 to 2. The date is that of the last close, 2 April; the login on 3
    // April leaves the file as it was.
    EXPECT_EQ(ReadFile(Data("AnnaTS.dat")),
              SpanSummaryBytes(EncodeDate(2005, 4, 2), {8, 5, -999}, {6.0, 4.0, -999.0}, {2.0, 1.0, 0.0}));
}

TEST_F(UserStore, SecondRunInTheSameMonthAppends)
{
    CreateDetective("Anna", 1);
    Login("Anna", 2005, 3, 10);
    SessionResults->WortResults.push_back(std::make_unique<tWortKatStat>());
    Close();
    Login("Anna", 2005, 3, 20);
    SessionResults->WortResults.push_back(std::make_unique<tWortKatStat>());
    SessionResults->WortResults.push_back(std::make_unique<tWortKatStat>());
    Close();
    EXPECT_EQ(fs::file_size(Data("AnnaWS_05_03.dat")), 3 * kKatRecordSize);
    Login("Anna", 2005, 3, 21);
    // Two runs wrote to this file, yet its path is listed once.
    EXPECT_EQ(CurrentUser->WortFiles, std::vector<std::string>{Data("AnnaWS_05_03.dat")});
}

TEST_F(UserStore, RunWithoutTelephoneStillRewritesSummariesWithTheDate)
{
    CreateDetective("Anna", 1);
    Login("Anna", 2005, 3, 10);
    SessionResults->TeleResults.push_back(Tele(1, 5, 6, SessionStart));
    Close();
    Login("Anna", 2005, 3, 25);
    SessionResults->BildResults.push_back(std::make_unique<tBmpKatStat>());
    Close();
    // The telephone values stay those of 10 March; the date alone moves on to the 25th.
    EXPECT_EQ(ReadFile(Data("AnnaTS.dat")),
              SpanSummaryBytes(EncodeDate(2005, 3, 25), {6, -999, -999}, {5.0, -999.0, -999.0}, {1.0, 0.0, 0.0}));
    EXPECT_EQ(fs::file_size(Data("AnnaTS_05_03.dat")), 700u);
    // The default record gets its month file but counts for nothing in the summary, which keeps
    // its missing values and zero sessions.
    EXPECT_EQ(ReadFile(Data("AnnaBK.dat")), NewKatSummary(EncodeDate(2005, 3, 25)));
    EXPECT_TRUE(fs::exists(Data("AnnaBK_05_03.dat")));
}

TEST_F(UserStore, TruncatedUserFileFailsCleanlyAndStaysUntouched)
{
    CreateDetective("Anna", 1);
    Login("Anna", 2005, 3, 10);
    SessionResults->TeleResults.push_back(Tele(1, 5, 6, SessionStart));
    SessionResults->MemoResults.push_back(std::make_unique<tBmpSndStat>());
    Close();
    const std::string full = ReadFile(Data("Anna.mnu"));
    ASSERT_EQ(full.size(), 2389u + 2 * 256u);

    // The cuts fall at different borders: 0 is an empty file, 9 splits the user count, 10 leaves a
    // header that promises one user, 100 ends inside the name and 500 inside the first summary
    // path. At 2389 the fixed part is whole but both month paths are missing, and the last cut
    // lacks a single byte.
    for (std::size_t cut : {std::size_t{0}, std::size_t{9}, std::size_t{10}, std::size_t{100}, std::size_t{280},
                            std::size_t{500}, std::size_t{2389}, full.size() - 1}) {
        std::string cutBytes = full.substr(0, cut);
        WriteFile(Data("Anna.mnu"), cutBytes);
        messages_.clear();
        CurrentUserName = "Anna";
        EXPECT_FALSE(LoadUserFile()) << "cut " << cut;
        EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Fehler beim Lesen der Benutzerinformationen."})
            << "cut " << cut;
        EXPECT_TRUE(UserList.empty());
        // Login had set this pointer; it must not outlive the list it pointed into.
        EXPECT_EQ(CurrentUser, nullptr);
        // A missing file is created anew, but a damaged one, even one of 0 bytes, must not be
        // replaced by an empty one.
        EXPECT_EQ(ReadFile(Data("Anna.mnu")), cutBytes);
    }
}

TEST_F(UserStore, AbsurdUserCountFailsWithTheReadMessage)
{
    CurrentUserName = "Anna";
    // The count reads as 65535, or -1 if taken as signed. The 3000 zero bytes added below would be
    // enough for one user of 2379 bytes but not for that many.
    std::string bytes("\x07Quorvel\xFF\xFF", 10);
    bytes += std::string(3000, '\0');
    WriteFile(Data("Anna.mnu"), bytes);
    EXPECT_FALSE(LoadUserFile());
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Fehler beim Lesen der Benutzerinformationen."});
    EXPECT_EQ(ReadFile(Data("Anna.mnu")), bytes);
}

TEST_F(UserStore, WrongMagicIsInvalidUserInformation)
{
    CurrentUserName = "Anna";
    // The letters are right and the length byte is 6 instead of 7, which is enough for the file to
    // count as foreign rather than unreadable.
    WriteFile(Data("Anna.mnu"), std::string("\x06Quorvel\0\0", 10));
    EXPECT_FALSE(LoadUserFile());
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_EQ(messages_.messages()[0].text, "Ungültige Benutzerinformationen!");
    EXPECT_EQ(messages_.messages()[0].kind, mtError);
    EXPECT_FALSE(messages_.messages()[0].plain);
}

TEST_F(UserStore, FailingSaveKeepsTheOldCompleteFile)
{
    tUser* anna = CreateDetective("Anna", 1);
    const std::string before = ReadFile(Data("Anna.mnu"));
    // Makes the list in memory differ from the file, so that a save that went through would show
    // in the comparison below.
    anna->TeleFiles.push_back("x");
    // The temporary file cannot be created where a folder of its name sits.
    fs::create_directory(Data("Anna.mnu.tmp"));
    messages_.clear();
    EXPECT_FALSE(SaveUserFile());
    ASSERT_EQ(messages_.messages().size(), 1u);
    // Finding the prefix at position 0 means the text starts with it; what follows may depend on
    // the system.
    EXPECT_EQ(messages_.messages()[0].text.rfind("Fehler: ", 0), 0u) << messages_.messages()[0].text;
    EXPECT_EQ(ReadFile(Data("Anna.mnu")), before);
}

TEST_F(UserStore, FailingSummaryRewriteKeepsTheOldSummary)
{
    tUser* anna = CreateDetective("Anna", 1);
    const std::string before = ReadFile(Data("AnnaBS.dat"));
    // The folder takes the name of the temporary file, so the new summary cannot be written and
    // the old one must stay.
    fs::create_directory(Data("AnnaBS.dat.tmp"));
    // Without a changed value a rewritten summary could hold the same bytes as before and the last
    // check would prove nothing.
    Summary.MemoMax[1] = 9;
    messages_.clear();
    EXPECT_FALSE(RewriteSummaries(*anna));
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_TRUE(messages_.messages()[0].plain);
    EXPECT_EQ(messages_.messages()[0].text.rfind("Fehler beim Erstellen von Dateien: ", 0), 0u);
    EXPECT_EQ(ReadFile(Data("AnnaBS.dat")), before);
}

TEST_F(UserStore, FailingRecordFileStopsLaterKindsAndSummaries)
{
    CreateDetective("Anna", 1);
    Login("Anna", 2005, 3, 10);
    // A folder where the memo file of the month belongs: it cannot be opened.
    fs::create_directory(Data("AnnaBS_05_03.dat"));
    SessionResults->TeleResults.push_back(Tele(1, 5, 6, SessionStart));
    SessionResults->MemoResults.push_back(std::make_unique<tBmpSndStat>());
    SessionResults->WortResults.push_back(std::make_unique<tWortKatStat>());
    const std::string summaryBefore = ReadFile(Data("AnnaTS.dat"));
    messages_.clear();
    EXPECT_FALSE(WriteSessionResults(*CurrentUser));
    // The failure is reported through the return value alone, so showing a message is left to the
    // caller.
    EXPECT_TRUE(messages_.messages().empty());
    EXPECT_EQ(fs::file_size(Data("AnnaTS_05_03.dat")), 700u); // written before the failure
    EXPECT_FALSE(fs::exists(Data("AnnaWS_05_03.dat")));
    // Summaries come after all record files; the telephone record is already on disk, but its
    // result has not reached the summary.
    EXPECT_EQ(ReadFile(Data("AnnaTS.dat")), summaryBefore);
}

TEST_F(UserStore, NothingToWriteWithoutSessionResults)
{
    // Creating a detective does not make a SessionResults, so it is still null from SetUp.
    tUser* anna = CreateDetective("Anna", 1);
    messages_.clear();
    EXPECT_FALSE(WriteSessionResults(*anna));
    EXPECT_TRUE(messages_.messages().empty());
}

TEST_F(UserStore, PartialRecordAtTheEndIsCutBeforeAppending)
{
    CreateDetective("Anna", 1);
    Login("Anna", 2005, 3, 10);
    SessionResults->WortResults.push_back(std::make_unique<tWortKatStat>());
    Close();
    // A half record, as a crash in the middle of an append would leave.
    std::FILE* f = std::fopen(Data("AnnaWS_05_03.dat").c_str(), "ab");
    std::fwrite("abcdefg", 1, 7, f);
    std::fclose(f);
    Login("Anna", 2005, 3, 11);
    tWortKatStat w;
    // Makes the second record differ from the first, so the comparison also proves their order.
    w.Queries[1] = 4;
    SessionResults->WortResults.push_back(std::make_unique<tWortKatStat>(w));
    Close();
    // The 7 stray bytes are gone and the new record starts right behind the first whole one. Left
    // in place, they would shift every later record by 7 bytes.
    EXPECT_EQ(ReadFile(Data("AnnaWS_05_03.dat")), EncodeRecord(tWortKatStat{}) + EncodeRecord(w));
}

TEST_F(UserStore, RecordFileNameNamesSummaryThenMonthFile)
{
    // Both "-" and an empty name mean that nobody is selected; the two calls give one message
    // each.
    CurrentUserName = "-";
    EXPECT_EQ(RecordFileName("TS"), "");
    CurrentUserName = "";
    EXPECT_EQ(RecordFileName("TS"), "");
    ASSERT_EQ(messages_.messages().size(), 2u);
    EXPECT_EQ(messages_.messages()[0].text, "Kein User ausgewählt");
    EXPECT_TRUE(messages_.messages()[0].plain);

    CurrentUserName = "Anna";
    // Late on the last day of the month still belongs to November, so the time of day must not
    // round up the date.
    SessionStart = EncodeDate(2012, 11, 30) + 0.9;
    EXPECT_EQ(RecordFileName("BK"), Data("AnnaBK.dat"));
    // The answer depends on the disk: once the summary exists, the same call names the month file
    // instead.
    WriteFile(Data("AnnaBK.dat"), "x");
    EXPECT_EQ(RecordFileName("BK"), Data("AnnaBK_12_11.dat"));
    EXPECT_EQ(MonthSuffix(EncodeDate(2005, 3, 1)), "_05_03");
    EXPECT_EQ(MonthSuffix(EncodeDate(2000, 12, 31)), "_00_12");
}

TEST_F(UserStore, LeftoverSummaryFilesDoNotTurnIntoMonthFileNames)
{
    // With the summary already there, RecordFileName would name a month file. The leftover has the
    // right size of 68 bytes, so its length does not give it away either.
    WriteFile(Data("AnnaTS.dat"), std::string(68, '\x11'));
    tUser* anna = CreateDetective("Anna", 2);
    EXPECT_EQ(anna->TeleSummaryFile, Data("AnnaTS.dat"));
    EXPECT_EQ(ReadFile(Data("AnnaTS.dat")), NewSpanSummary(EncodeDate(2005, 3, 10)));
}

TEST_F(UserStore, MovedDataFolderIsRebased)
{
    CreateDetective("Anna", 1);
    Login("Anna", 2005, 3, 10);
    SessionResults->TeleResults.push_back(Tele(1, 5, 6, SessionStart));
    Close();

    std::string oldDir = DataDir;
    // parent_path() just drops the trailing separator, so the data folder itself moves. Nothing
    // stays at the old place, and a stored path that was not rebased could not be opened.
    fs::rename(fs::path(oldDir).parent_path(), root_ / "moved");
    DataDir = WithTrailingBackslash((root_ / "moved").string());
    Login("Anna", 2005, 3, 12);
    EXPECT_EQ(CurrentUser->TeleSummaryFile, Data("AnnaTS.dat"));
    EXPECT_EQ(CurrentUser->BildSummaryFile, Data("AnnaBK.dat"));
    EXPECT_EQ(CurrentUser->TeleFiles, std::vector<std::string>{Data("AnnaTS_05_03.dat")});
    EXPECT_EQ(CurrentUser->TeleCurrent.Path, Data("AnnaTS_05_03.dat"));
    EXPECT_EQ(Summary.TeleMax[1], 6);

    SessionResults->TeleResults.push_back(Tele(1, 7, 7, SessionStart));
    Close();
    // Two records of 700 bytes: the run after the move appended to the moved file.
    EXPECT_EQ(fs::file_size(Data("AnnaTS_05_03.dat")), 1400u);
}

TEST_F(UserStore, MissingSummariesFailTheLoginWithTheReadMessage)
{
    CreateDetective("Anna", 1);
    fs::remove(Data("AnnaWS.dat"));
    messages_.clear();
    CurrentUserName = "Anna";
    EXPECT_FALSE(LoadUserFile());
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_TRUE(messages_.messages()[0].plain);
    EXPECT_EQ(messages_.messages()[0].text.rfind("Fehler beim Lesen von Dateien: ", 0), 0u);
}

TEST_F(UserStore, ShortSummaryFailsTheLogin)
{
    CreateDetective("Anna", 1);
    std::string bk = ReadFile(Data("AnnaBK.dat"));
    // 40 of the 72 bytes remain, which ends the file at the border between two blocks.
    WriteFile(Data("AnnaBK.dat"), bk.substr(0, 40));
    Summary.reset();
    // A marker value: AnnaTS.dat is whole and holds -999 here, so copying it before the short file
    // is noticed would wipe out the 4.
    Summary.TeleMax[1] = 4;
    messages_.clear();
    CurrentUserName = "Anna";
    EXPECT_FALSE(LoadUserFile());
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_NE(messages_.messages()[0].text.find("AnnaBK.dat"), std::string::npos);
    EXPECT_EQ(Summary.TeleMax[1], 4); // nothing half-loaded
    EXPECT_EQ(ReadFile(Data("AnnaBK.dat")), bk.substr(0, 40));
}
