// Every file of the data folder and the installation, tried in every shape a
// careless user, a second user of the computer or a damaged disk may leave
// in its place: no crash, no hang, German words for what went wrong, nothing
// changed outside the data folder and nothing of another detective changed.
#include "FaultFixture.h"
#include "FileShapes.h"

#include "core/FileAccess.h"
#include "keeptrack/CategorySets.h"
#include "results/export/ExportWriter.h"
#include "users/DetectiveFiles.h"
#include "users/UserFile.h"

#include <gtest/gtest.h>

using namespace faults;

namespace {

// Puts damaged, foreign or odd files where the program expects its own, runs a real operation over
// them and compares the folders before and after. The first half is parameterised: a case picks a
// file and a shape, the shape is laid at target_, snapshots are taken, the operation runs under a
// watchdog and the snapshots are compared. The second half lays out proper files but makes Anna's
// stored paths, one of her record files or the export target point where nothing may be written.
// Throughout, Anna is the detective who logs in, and Ben is the bystander whose files must keep
// their bytes.
enum class Op { Run, SetFile, Export };

struct FileCase {
    const char* name; // in the data folder, or the installation for Op::SetFile
    Op op;
};

using ShapeCase = std::tuple<FileCase, Shape>;

// The test body sets target_ before anything else; Export() reads it as the output path and
// TearDown() as the place to restore, so neither may run with it unset.
class FileShapeFaults : public FaultFixture, public ::testing::WithParamInterface<ShapeCase> {
protected:
    void SetUp() override
    {
        FaultFixture::SetUp();
        fs::create_directories(root_ / "outside");
        fs::create_directories(root_ / "install");
        WriteBytes(root_ / "outside" / "victim.txt", "a file of someone else");
        WriteBytes(root_ / "install" / "std.cfg", "installed set file");
        MakeDetectiveWithHistory("Ben");
        MakeDetectiveWithHistory("Anna");
        // Written after both detectives are made, so the list has these exact bytes whatever the
        // making left there.
        WriteBytes(Data("user.lst"), "Anna\r\nBen\r\n\r\n\r\n");
    }
    void TearDown() override
    {
        // Must come before the base class cleans up: an immutable file can be neither deleted nor
        // renamed until its attribute is cleared. It also runs after a skipped case.
        UndoShape(std::get<1>(GetParam()), target_);
        FaultFixture::TearDown();
    }

    // Compared as whole maps, so a file of Ben's that vanishes or newly appears fails the test
    // just as changed bytes do. HashTree leaves out links and anything that is not a regular file.
    std::map<std::string, std::string> BenAndList()
    {
        std::map<std::string, std::string> out;
        for (const auto& [name, bytes] : HashTree(root_ / "data"))
            if (name.starts_with("Ben") || name == "user.lst")
                out[name] = bytes;
        return out;
    }

    // Stops at the first step that fails, so the user file is not saved when the results could not
    // be written. The test does not check the outcome for Op::Run, since some shapes may rightly
    // end the login; only the damage and the messages count there.
    bool RunAndClose()
    {
        if (!LogIn("Anna"))
            return false;
        FillSessionResults(1);
        return WriteSessionResults(*CurrentUser) && SaveUserFile();
    }

    bool Export()
    {
        if (!LogIn("Anna"))
            return false;
        // Drops what the login reported, because the test expects exactly one message from a
        // refused export.
        messages_.clear();
        tExportRequest request;
        request.FilePath = target_.string();
        request.DataDir = DataDir;
        request.KeepFiles = {UserFilePath, DataDir + "user.lst"};
        // Date and time ignore their argument, so the exported text does not depend on when the
        // records were made.
        request.Format.Date = [](double) { return std::string("10.03.2005"); };
        request.Format.Time = [](double) { return std::string("12:00:00"); };
        return RunExport(request, *CurrentUser, nullptr);
    }

    fs::path target_;
};

TEST_P(FileShapeFaults, NoCrashNoHangNoDamageAndGermanWords)
{
    const auto& [file, shape] = GetParam();
    target_ = file.op == Op::SetFile ? root_ / "install" / file.name : Data(file.name);
    // Read before MakeShape removes the target. Unreadable and Immutable put these bytes back, so
    // for std.cfg they hold "installed set file"; a target that does not exist yet gets "bytes".
    const std::string regular = fs::exists(target_) ? ReadBytes(target_) : std::string("bytes");
    // The inside link leads to Ben's BenTS.dat and the outside link to victim.txt, so a write
    // through either one shows up in one of the two snapshots below.
    const std::string why = MakeShape(shape, target_, Data("BenTS.dat"), root_ / "outside" / "victim.txt", regular);
    if (!why.empty())
        GTEST_SKIP() << why;
    const auto canary = HashTree(root_ / "outside");
    const auto ben = BenAndList();
    // Taken with the shape already in place, so it is the shape's kind and not that of the file it
    // replaced.
    const PathKind kindBefore = InspectPath(target_.string());
    messages_.clear();

    bool ok = false;
    // The operation runs on this thread, so ok needs no lock. If it still blocks after five
    // seconds, the watchdog opens the target from the other side, which frees a pipe and fails the
    // test.
    RunWithoutHanging(target_, [&] {
        switch (file.op) {
        case Op::Run:
            ok = RunAndClose();
            break;
        case Op::SetFile:
            ok = LoadCategorySets(target_.string(), tSetKind::Word);
            break;
        case Op::Export:
            ok = Export();
            break;
        }
    });

    EXPECT_EQ(HashTree(root_ / "outside"), canary) << "changed outside the data folder";
    EXPECT_EQ(BenAndList(), ben) << "changed another detective's files";
    for (const std::string& text : messages_.texts()) {
        EXPECT_FALSE(HasEnglishSystemError(text)) << text;
        EXPECT_FALSE(text.empty());
    }
    // A shape that is no regular file stays what it was: nothing is written
    // through it or put in its place.
    if (kindBefore != PathKind::Regular && kindBefore != PathKind::Missing) {
        EXPECT_EQ(InspectPath(target_.string()), kindBefore);
        if (shape == Shape::Directory) {
            // The kind alone would not reveal a folder that was emptied or made anew; the file
            // inside does.
            EXPECT_EQ(ReadBytes(target_ / "inner"), "inner");
        }
    }
    if (shape == Shape::Immutable) {
        EXPECT_EQ(ReadBytes(target_), regular);
    }
    if (file.op == Op::SetFile && shape != Shape::Immutable && shape != Shape::Unreadable) {
        // Only a readable, proper set file loads; the rest is told, with the
        // reason or, for an empty file, the reader's own words.
        EXPECT_FALSE(ok);
        // ASSERT rather than EXPECT, because the next line indexes the list and an empty one must
        // end the test first.
        ASSERT_EQ(messages_.texts().size(), 1u);
        const std::string text = messages_.texts()[0];
        EXPECT_TRUE(text.starts_with("Fehler: ") || text == "Fehler beim Öffnen von std.cfg!") << text;
    }
    // An export may create a file or fill an empty one. The other seven shapes must be refused
    // with a single message.
    if (file.op == Op::Export && shape != Shape::Missing && shape != Shape::Empty) {
        EXPECT_FALSE(ok);
        ASSERT_EQ(messages_.texts().size(), 1u);
        EXPECT_TRUE(messages_.texts()[0].starts_with("Fehler beim Erstellen der Datei ")) << messages_.texts()[0];
    }
    if (file.op == Op::Export && (shape == Shape::Missing || shape == Shape::Empty)) {
        EXPECT_TRUE(ok);
        EXPECT_TRUE(ReadBytes(target_).starts_with("TYP\t"));
    }
}

// Test names may hold only letters, digits and underscores, so Anna.mnu with the shape Fifo
// becomes Anna_mnu_Fifo. The names must also stay distinct, which a new file case has to respect.
std::string caseName(const ::testing::TestParamInfo<ShapeCase>& info)
{
    std::string name = std::get<0>(info.param).name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name + "_" + ShapeName(std::get<1>(info.param));
}

// Six files times nine shapes gives 54 cases; an entry added to kAllShapes joins every file by
// itself.
INSTANTIATE_TEST_SUITE_P(
    Files, FileShapeFaults,
    ::testing::Combine(::testing::Values(FileCase{"Anna.mnu", Op::Run}, FileCase{"AnnaTS.dat", Op::Run},
                                         FileCase{"AnnaBK.dat", Op::Run}, FileCase{"AnnaWS_05_03.dat", Op::Run},
                                         FileCase{"std.cfg", Op::SetFile}, FileCase{"Anna.exp", Op::Export}),
                       ::testing::ValuesIn(kAllShapes)),
    caseName);

// ---- paths that a user file holds ----

// Anna's user file rewritten with one path changed, as someone with access
// to the shared data folder could.
void RewriteAnnasWordFile(const std::string& path)
{
    // Decoded and encoded again instead of patched, so the file stays well formed and only the
    // path is odd. A failed ASSERT here leaves this helper, not the test that called it.
    std::vector<std::unique_ptr<tUser>> users;
    ASSERT_EQ(ParseUserFile(ReadBytes(fs::path(DataDir) / "Anna.mnu"), users), UserFileStatus::Ok);
    users[0]->WortCurrent.Path = path;
    // The list's last entry is changed along with the current file so that the two agree; the list
    // must not be empty.
    users[0]->WortFiles.back() = path;
    WriteBytes(fs::path(DataDir) / "Anna.mnu", EncodeUserFile(users));
}

class StoredPaths : public FaultFixture {
protected:
    void SetUp() override
    {
        FaultFixture::SetUp();
        fs::create_directories(root_ / "outside");
        MakeDetectiveWithHistory("Ben");
        MakeDetectiveWithHistory("Anna");
    }
};

TEST_F(StoredPaths, ARecordPathOutsideTheDataFolderIsTakenFromTheDataFolder)
{
    // The outside file has the record file's name; the data folder has it too.
    const fs::path outside = root_ / "outside" / "AnnaWS_05_03.dat";
    WriteBytes(outside, std::string(27, 'x'));
    RewriteAnnasWordFile(outside.string());
    // Measured before the login, so the growth checked below is exactly the one record of this
    // session.
    const std::size_t before = ReadBytes(Data("AnnaWS_05_03.dat")).size();

    ASSERT_TRUE(LogIn());
    FillSessionResults(1);
    EXPECT_TRUE(WriteSessionResults(*CurrentUser));
    EXPECT_EQ(ReadBytes(outside), std::string(27, 'x')) << "neither cut nor appended to";
    EXPECT_EQ(ReadBytes(Data("AnnaWS_05_03.dat")).size(), before + kKatRecordSize);
    // The path held in memory must be corrected too, or a later save would store the outside path
    // again.
    EXPECT_EQ(CurrentUser->WortCurrent.Path, Data("AnnaWS_05_03.dat").string());
}

// A current record file that is not one of the detective's record files by
// name is never written: the records go to his own file of the month.
TEST_F(StoredPaths, ARecordPathOutsideWithoutAFileInTheDataFolderIsNotWritten)
{
    const fs::path outside = root_ / "outside" / "notes.txt";
    WriteBytes(outside, std::string(27, 'y'));
    RewriteAnnasWordFile(outside.string());
    const std::size_t before = ReadBytes(Data("AnnaWS_05_03.dat")).size();

    ASSERT_TRUE(LogIn());
    FillSessionResults(1);
    EXPECT_TRUE(WriteSessionResults(*CurrentUser));
    EXPECT_EQ(ReadBytes(outside), std::string(27, 'y'));
    // The foreign file name must not be carried over into the data folder either.
    EXPECT_FALSE(fs::exists(Data("notes.txt")));
    EXPECT_EQ(ReadBytes(Data("AnnaWS_05_03.dat")).size(), before + kKatRecordSize);
    EXPECT_EQ(CurrentUser->WortCurrent.Path, Data("AnnaWS_05_03.dat").string());
}

TEST_F(StoredPaths, ARecordPathNamingAnotherDetectivesFileIsNotWritten)
{
    const auto ben = HashTree(root_ / "data");
    for (const char* name : {"Ben.mnu", "BenTS.dat", "BenWS_05_03.dat", "user.lst"}) {
        // Each round needs a fresh login, since the stored path is only rewritten in the file and
        // not in the session of the round before.
        ResetSession();
        RewriteAnnasWordFile(Data(name).string());
        const std::string benBytes = fs::exists(Data(name)) ? ReadBytes(Data(name)) : "";
        ASSERT_TRUE(LogIn()) << name;
        FillSessionResults(1);
        // Measured anew in each round because Anna's file keeps growing: from size S it must reach
        // S plus one record after the first name and S plus four after the last.
        const std::size_t own = ReadBytes(Data("AnnaWS_05_03.dat")).size();
        EXPECT_TRUE(WriteSessionResults(*CurrentUser)) << name;
        EXPECT_EQ(fs::exists(Data(name)) ? ReadBytes(Data(name)) : "", benBytes) << name;
        EXPECT_EQ(ReadBytes(Data("AnnaWS_05_03.dat")).size(), own + kKatRecordSize) << name;
    }
    // Checks Ben's files against the state before the first round, including those the loop does
    // not name.
    for (const auto& [name, bytes] : ben)
        if (name.starts_with("Ben")) {
            EXPECT_EQ(ReadBytes(Data(name)), bytes) << name;
        }
}

TEST_F(StoredPaths, ALinkedRecordFileIsNeitherCutNorAppendedTo)
{
    const fs::path outside = root_ / "outside" / "victim.bin";
    WriteBytes(outside, std::string(27, 'z')); // not a multiple of a record
    fs::remove(Data("AnnaWS_05_03.dat"));
    // The name is Anna's own and lies in the data folder, so only the kind of the file can give
    // the link away.
    fs::create_symlink(outside, Data("AnnaWS_05_03.dat"));

    ASSERT_TRUE(LogIn());
    FillSessionResults(1);
    // Unlike a wrong stored path, which is redirected to her own file, a link in the place of that
    // file makes the writing fail.
    EXPECT_FALSE(WriteSessionResults(*CurrentUser));
    EXPECT_EQ(ReadBytes(outside), std::string(27, 'z'));
    EXPECT_TRUE(fs::is_symlink(Data("AnnaWS_05_03.dat")));
}

// A foreign summary path is not redirected as a record path is: the login itself fails, with one
// message.
TEST_F(StoredPaths, ASummaryPathOfAnotherDetectiveEndsTheLoginUntouched)
{
    std::vector<std::unique_ptr<tUser>> users;
    ASSERT_EQ(ParseUserFile(ReadBytes(Data("Anna.mnu")), users), UserFileStatus::Ok);
    users[0]->BildSummaryFile = Data("Ben.mnu").string();
    WriteBytes(Data("Anna.mnu"), EncodeUserFile(users));
    const std::string benBytes = ReadBytes(Data("Ben.mnu"));

    EXPECT_FALSE(LogIn());
    ASSERT_EQ(messages_.texts().size(), 1u);
    EXPECT_TRUE(messages_.texts()[0].starts_with("Fehler beim Lesen von Dateien: ")) << messages_.texts()[0];
    EXPECT_EQ(ReadBytes(Data("Ben.mnu")), benBytes);
}

// ---- the export target ----

TEST_F(StoredPaths, TheExportRefusesEveryDetectivesFiles)
{
    WriteBytes(Data("user.lst"), "Anna\r\nBen\r\n\r\n\r\n");
    ASSERT_TRUE(LogIn());
    // Taken after the login, so that only changes made by the exports can differ.
    const auto before = HashTree(root_ / "data");
    // BENts.DAT shows that case does not matter, and Carla.mnu that the name alone decides, even
    // for a detective who has no files here. KeepFiles stays unset, so the refusal cannot come
    // from that list.
    for (const char* name : {"Ben.mnu", "BenTS.dat", "BenBK.dat", "BenWS_05_03.dat", "BENts.DAT", "user.lst",
                             "Anna.mnu", "AnnaWS.dat", "AnnaBS_05_03.dat", "Carla.mnu"}) {
        messages_.clear();
        tExportRequest request;
        request.FilePath = Data(name).string();
        request.DataDir = DataDir;
        EXPECT_TRUE(IsProtectedExportTarget(request, *CurrentUser)) << name;
        EXPECT_FALSE(RunExport(request, *CurrentUser, nullptr)) << name;
        ASSERT_EQ(messages_.texts().size(), 1u) << name;
        EXPECT_EQ(messages_.texts()[0], "Fehler beim Erstellen der Datei " + request.FilePath +
                                            ":\n\rDie Datei gehört zu den gespeicherten Ergebnissen und wird "
                                            "nicht überschrieben.");
    }
    EXPECT_EQ(HashTree(root_ / "data"), before);
    EXPECT_FALSE(fs::exists(Data("Carla.mnu")));
    // Names that only look alike are ordinary export files.
    for (const char* name : {"Anna.exp", "BenTS.txt", "Bernd.dat", "BenXX.dat"}) {
        tExportRequest request;
        request.FilePath = Data(name).string();
        request.DataDir = DataDir;
        EXPECT_FALSE(IsProtectedExportTarget(request, *CurrentUser)) << name;
    }
}

} // namespace
