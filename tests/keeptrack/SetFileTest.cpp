/*
 * Builds category-set files byte by byte in a fresh folder, loads them through LoadCategorySets or
 * ParseCategorySets, and checks the global state and messages that result. The fixture points
 * InstallDir at that folder, so a bare name such as std.cfg finds what write() put there. Intact
 * files show how cells, intro lines and DisplayTime arrive, while a table of damaged ones drives a
 * parameterised test that a failed load keeps the earlier set. Current sets, DisplayTime,
 * InstallDir, random source and intro receivers are process-wide, so the tests rely on the fixture
 * resetting them. The last test reads a generated installation if there is one.
 */
#include "keeptrack/SetFile.h"
#include "core/Globals.h"
#include "core/Paths.h"
#include "core/Random.h"
#include "keeptrack/CategorySets.h"
#include "keeptrack/KatFixtures.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;
using katfix::BuildSetFile;
using katfix::GridRecord;
using katfix::SetRecord;

namespace {

class SetFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The random number keeps two processes that run the same test at once out of each other's
        // folder.
        dir_ = fs::temp_directory_path() /
               ("quorvel-kt-" + std::to_string(std::random_device{}()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        // A parameterised test has a slash in its name, which adds a level to the path, so the
        // parent has to be created too.
        fs::create_directories(dir_);
        savedInstallDir_ = InstallDir;
        // Callers append a file name directly to InstallDir, as the expected text in the
        // missing-file test does, so the separator has to be part of it.
        InstallDir = WithTrailingBackslash(dir_.string());
        SetCurrentSet(tSetKind::Word, nullptr);
        SetCurrentSet(tSetKind::Picture, nullptr);
        // No file built here carries 777, so finding it after a load proves that the load left
        // DisplayTime alone.
        DisplayTime = 777;
    }
    void TearDown() override
    {
        // The tests install lambdas that capture their locals by reference. Those locals are gone
        // by now, so the lambdas must be dropped before another load could call them.
        SetRandomSource({});
        SetIntroLinesReceiver(tSetKind::Word, {});
        SetIntroLinesReceiver(tSetKind::Picture, {});
        SetCurrentSet(tSetKind::Word, nullptr);
        SetCurrentSet(tSetKind::Picture, nullptr);
        InstallDir = savedInstallDir_;
        fs::remove_all(dir_);
    }

    void write(const std::string& name, const std::string& bytes)
    {
        // Binary mode keeps a 0x0A byte from being widened on Windows, which would shift the
        // offsets behind it. The temporary stream closes at the end of the statement, so the bytes
        // are on disk before the caller loads them.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }

    fs::path dir_;
    std::string savedInstallDir_;
};

TEST_F(SetFileTest, ReadsEveryFieldFromItsOffset)
{
    // GridRecord numbers the items from the prefix, the column less one and the row less two: row
    // 6, column 5 of this set is "A4_4", and row 7, column 3 of the second is "B2_5".
    SetRecord a = GridRecord("Erster", 6, 5, "A");
    // The record stores its cells row by row from index 0, whereas tConfig counts rows and columns
    // from 1. Index 2 * 5 + 2 = 12 therefore comes back as Cells[3][3].
    a.cells[2 * 5 + 2] = "M\xFCnchen"; // row 3, column 3, in Windows-1252
    a.introCount = 2;
    // The literal is split because a hex escape takes in as many hex digits as follow: "\xDFe"
    // would be read as one character with the value 0xDFE.
    a.intro = {"Zeile eins", "Stra\xDF"
                             "e"};
    SetRecord b = GridRecord("Zweiter", 7, 3, "B");
    // A negative line count stands for no lines. The size check below has no room for any in the
    // second record, and the parser must accept it and return an empty list.
    b.introCount = -4;
    std::string bytes = BuildSetFile({a, b}, 1500);
    // Offsets of the layout: the second record starts after the first.
    ASSERT_EQ(bytes.size(), 2u + (264 + 30 * 256 + 2 * 256) + (264 + 21 * 256) + 104);

    tSetFileContents contents;
    std::string error;
    ASSERT_TRUE(ParseCategorySets(bytes, "std.cfg", true, contents, error)) << error;
    EXPECT_EQ(contents.DisplayTime, 1500);
    ASSERT_EQ(contents.Sets.size(), 2u);
    const tConfig& first = *contents.Sets[0];
    EXPECT_EQ(first.Name, "Erster");
    EXPECT_EQ(first.RowCount, 6);
    EXPECT_EQ(first.ColCount, 5);
    EXPECT_EQ(first.Cells[1][1].Text, "Name");
    EXPECT_EQ(first.Cells[1][5].Text, "AKat4");
    EXPECT_EQ(first.Cells[2][2].Text, "die");
    // The file holds the single byte 0xFC here, so this match requires the parser to convert the
    // text from Windows-1252.
    EXPECT_EQ(first.Cells[3][3].Text, "München");
    EXPECT_EQ(first.Cells[6][5].Text, "A4_4");
    // Row 7 lies beyond the six rows of this set, and a cell outside the stored grid stays empty.
    EXPECT_EQ(first.Cells[7][5].Text, "");
    EXPECT_EQ(first.IntroLines, (std::vector<std::string>{"Zeile eins", "Straße"}));
    const tConfig& second = *contents.Sets[1];
    EXPECT_EQ(second.RowCount, 7);
    EXPECT_EQ(second.ColCount, 3);
    EXPECT_EQ(second.Cells[7][3].Text, "B2_5");
    EXPECT_TRUE(second.IntroLines.empty());
    EXPECT_EQ(second.Cells[7][3].AskedTotal, 0);
}

TEST_F(SetFileTest, BareNameIsTakenInTheInstallationAndTheSetDrawnAtRandom)
{
    SetRecord a = GridRecord("A", 6, 5, "A");
    SetRecord b = GridRecord("B", 6, 5, "B");
    b.introCount = 1;
    b.intro = {"Der Einbruch"};
    // B stands only in the middle, so receiving it proves that the drawn number 1 was used as an
    // index from 0. The first or last position would give "A".
    write("std.cfg", BuildSetFile({a, b, a}, 1200));
    std::vector<std::string> received;
    SetIntroLinesReceiver(tSetKind::Word, [&](const std::vector<std::string>& lines) { received = lines; });
    int asked = 0;
    // Replaces the draw with a fixed result and keeps the upper bound passed in, which must be the
    // number of sets in the file, 3.
    SetRandomSource([&](int n) {
        asked = n;
        return 1;
    });
    MessageRecorder rec;
    ASSERT_TRUE(LoadCategorySets("std.cfg"));
    EXPECT_TRUE(rec.messages().empty());
    EXPECT_EQ(asked, 3);
    ASSERT_TRUE(CurrentWordSet());
    EXPECT_EQ(CurrentWordSet()->Name, "B");
    EXPECT_EQ(CurrentPictureSet(), nullptr);
    EXPECT_EQ(DisplayTime, 1200);
    EXPECT_EQ(received, (std::vector<std::string>{"Der Einbruch"}));
}

TEST_F(SetFileTest, SetWithoutIntroLinesLeavesTheIntroductionAlone)
{
    write("std.cfg", BuildSetFile({GridRecord("A", 6, 5, "A")}, 900));
    bool called = false;
    // The receiver must not be called at all. A call with an empty list would also set the flag
    // and fail the test.
    SetIntroLinesReceiver(tSetKind::Word, [&](const std::vector<std::string>&) { called = true; });
    ASSERT_TRUE(LoadCategorySets("std.cfg"));
    EXPECT_FALSE(called);
}

TEST_F(SetFileTest, PictureFileSetsThePictureSetAndIgnoresItsSettings)
{
    SetRecord p = GridRecord("Bilder", 6, 5, "Hemd");
    p.introCount = 1;
    p.intro = {"Fax"};
    // A zero display time is no matter in the picture file.
    write("BMP.CFG", BuildSetFile({p}, 0));
    std::vector<std::string> wordLines;
    std::vector<std::string> pictureLines;
    SetIntroLinesReceiver(tSetKind::Word, [&](const std::vector<std::string>& l) { wordLines = l; });
    SetIntroLinesReceiver(tSetKind::Picture, [&](const std::vector<std::string>& l) { pictureLines = l; });
    MessageRecorder rec;
    // The file was written as BMP.CFG, so this load shows that neither finding the file nor
    // recognising the picture kind depends on upper or lower case.
    ASSERT_TRUE(LoadCategorySets("bmp.cfg"));
    EXPECT_TRUE(rec.messages().empty());
    ASSERT_TRUE(CurrentPictureSet());
    EXPECT_EQ(CurrentPictureSet()->Name, "Bilder");
    EXPECT_EQ(CurrentWordSet(), nullptr);
    // Still the value from SetUp: the display time of 0 in the picture file is neither rejected
    // nor taken over.
    EXPECT_EQ(DisplayTime, 777);
    EXPECT_TRUE(wordLines.empty());
    EXPECT_EQ(pictureLines, (std::vector<std::string>{"Fax"}));
}

TEST_F(SetFileTest, NameWithAFolderIsUsedUnchanged)
{
    fs::create_directories(dir_ / "sub");
    std::ofstream(dir_ / "sub" / "std.cfg", std::ios::binary) << BuildSetFile({GridRecord("Sub", 6, 5, "S")}, 1000);
    // A decoy with the same name in InstallDir. If the folder in the given name were dropped, the
    // set would be called "Top".
    write("std.cfg", BuildSetFile({GridRecord("Top", 6, 5, "T")}, 1000));
    ASSERT_TRUE(LoadCategorySets((dir_ / "sub" / "std.cfg").string()));
    EXPECT_EQ(CurrentWordSet()->Name, "Sub");
}

TEST_F(SetFileTest, NewReadingReplacesTheSetButARunningSeriesKeepsItsCells)
{
    write("std.cfg", BuildSetFile({GridRecord("Alt", 6, 5, "A")}, 1000));
    ASSERT_TRUE(LoadCategorySets("std.cfg"));
    // Shares ownership of the loaded set. The second load must install a new object instead of
    // refilling this one, or a series holding it would see its cells change midway.
    std::shared_ptr<tConfig> held = CurrentWordSet();
    write("std.cfg", BuildSetFile({GridRecord("Neu", 6, 5, "N")}, 1000));
    ASSERT_TRUE(LoadCategorySets("std.cfg"));
    EXPECT_EQ(CurrentWordSet()->Name, "Neu");
    EXPECT_EQ(held->Name, "Alt");
    EXPECT_EQ(held->Cells[3][2].Text, "A1_1");
}

// One damaged file and the exact message it must produce. The bytes come from a function pointer,
// to which the captureless lambdas in the table convert, so a file is built when its test runs.
// The title becomes the end of the test name.
struct BadFile {
    const char* title;
    std::string (*bytes)();
    std::string message;
};

// The intact file from which most cut cases are made: one 6 x 5 set with two intro lines, kGood
// bytes long.
std::string goodFile()
{
    SetRecord r = GridRecord("A", 6, 5, "A");
    r.introCount = 2;
    r.intro = {"eins", "zwei"};
    return BuildSetFile({r}, 1000);
}

// Patches the row and column counts of a valid 6 x 5 file and leaves its cells as they are. Both
// are 16-bit little-endian numbers behind the 2-byte set count and the 256-byte name: rows at
// offset 258, columns at 260. 11 is written as 0B 00, 65535 as FF FF. An 11 x 5 grid would need 55
// cells where 30 are stored, yet the grid message is expected, so the limits have to be checked
// before the cells are read.
std::string withGrid(int rows, int cols)
{
    SetRecord r = GridRecord("A", 6, 5, "A");
    std::string b = BuildSetFile({r}, 1000);
    b[2 + 256] = static_cast<char>(rows & 0xFF);
    b[2 + 257] = static_cast<char>(rows >> 8);
    b[2 + 258] = static_cast<char>(cols & 0xFF);
    b[2 + 259] = static_cast<char>(cols >> 8);
    return b;
}

std::string withDisplayTime(std::int32_t ms)
{
    return BuildSetFile({GridRecord("A", 6, 5, "A")}, ms);
}

// Length of goodFile(): set count, fixed fields of one set, 30 cells, two intro lines and the
// settings block, together 8562 bytes. Cutting one byte leaves the settings block short.
const std::size_t kGood = 2 + 264 + 30 * 256 + 2 * 256 + 104;

// The cuts walk through the layout. CutInCells ends after 29 of 30 cells, CutInLineCount two bytes
// into the 4-byte count, and CutInIntroLines 44 bytes into the second 256-byte line.
// MoreSetsAnnounced claims two sets but holds one, so the 104 bytes left cannot supply a second.
// An empty file gets the opening error, not the incomplete one. Items are counted without the
// first two rows and the first column: 5 x 4 gives 3 * 3 = 9, one below the minimum, although both
// counts are within range.
const BadFile kBadFiles[] = {
    {"Zero bytes", [] { return std::string(); }, "Fehler beim Öffnen von std.cfg!"},
    {"OneByte", [] { return std::string(1, '\x01'); }, "Fehler: Die Datei std.cfg ist unvollständig."},
    {"NoSets", [] { return BuildSetFile({}, 1000); }, "Fehler: Die Datei std.cfg enthält keinen Kategoriensatz."},
    {"CutInName", [] { return goodFile().substr(0, 100); }, "Fehler: Die Datei std.cfg ist unvollständig."},
    {"CutInCells", [] { return goodFile().substr(0, 2 + 260 + 29 * 256); },
     "Fehler: Die Datei std.cfg ist unvollständig."},
    {"CutInLineCount", [] { return goodFile().substr(0, 2 + 260 + 30 * 256 + 2); },
     "Fehler: Die Datei std.cfg ist unvollständig."},
    {"CutInIntroLines", [] { return goodFile().substr(0, 2 + 264 + 30 * 256 + 300); },
     "Fehler: Die Datei std.cfg ist unvollständig."},
    {"CutInSettings", [] { return goodFile().substr(0, kGood - 1); }, "Fehler: Die Datei std.cfg ist unvollständig."},
    {"MoreSetsAnnounced", [] { return BuildSetFile({GridRecord("A", 6, 5, "A")}, 1000, 2); },
     "Fehler: Die Datei std.cfg ist unvollständig."},
    {"HugeIntroCount",
     [] {
         std::string b = goodFile();
         // Sets the top byte of the little-endian line count, turning 2 into 0x7F000002. That many
         // 256-byte lines overflow a 32-bit size, so the length check must not be fooled by a
         // wrapped product.
         b[2 + 260 + 30 * 256 + 3] = 0x7F;
         return b;
     },
     "Fehler: Die Datei std.cfg ist unvollständig."},
    {"RowsAboveGrid", [] { return withGrid(11, 5); },
     "Fehler: Der Kategoriensatz 1 in std.cfg hat 11 Zeilen und 5 Spalten; erlaubt sind 3 bis 10 Zeilen, 2 bis 10 "
     "Spalten und mindestens 10 Begriffe."},
    {"ColumnsAboveGrid", [] { return withGrid(6, 11); },
     "Fehler: Der Kategoriensatz 1 in std.cfg hat 6 Zeilen und 11 Spalten; erlaubt sind 3 bis 10 Zeilen, 2 bis 10 "
     "Spalten und mindestens 10 Begriffe."},
    {"HugeCounts", [] { return withGrid(65535, 65535); },
     "Fehler: Der Kategoriensatz 1 in std.cfg hat 65535 Zeilen und 65535 Spalten; erlaubt sind 3 bis 10 Zeilen, 2 "
     "bis 10 Spalten und mindestens 10 Begriffe."},
    {"TwoRows", [] { return withGrid(2, 10); },
     "Fehler: Der Kategoriensatz 1 in std.cfg hat 2 Zeilen und 10 Spalten; erlaubt sind 3 bis 10 Zeilen, 2 bis 10 "
     "Spalten und mindestens 10 Begriffe."},
    {"OneColumn", [] { return withGrid(10, 1); },
     "Fehler: Der Kategoriensatz 1 in std.cfg hat 10 Zeilen und 1 Spalten; erlaubt sind 3 bis 10 Zeilen, 2 bis 10 "
     "Spalten und mindestens 10 Begriffe."},
    {"NineItems", [] { return BuildSetFile({GridRecord("A", 5, 4, "A")}, 1000); },
     "Fehler: Der Kategoriensatz 1 in std.cfg hat 5 Zeilen und 4 Spalten; erlaubt sind 3 bis 10 Zeilen, 2 bis 10 "
     "Spalten und mindestens 10 Begriffe."},
    {"ZeroDisplayTime", [] { return withDisplayTime(0); }, "Fehler: Die Anzeigezeit in std.cfg ist ungültig (0 ms)."},
    {"NegativeDisplayTime", [] { return withDisplayTime(-250); },
     "Fehler: Die Anzeigezeit in std.cfg ist ungültig (-250 ms)."},
};

// Combines the folder and global state of SetFileTest with one table entry per test.
class SetFileRejects : public SetFileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SetFileRejects, ReportsAndKeepsThePreviousSetAndDisplayTime)
{
    write("std.cfg", BuildSetFile({GridRecord("Vorher", 6, 5, "V")}, 1300));
    ASSERT_TRUE(LoadCategorySets("std.cfg"));
    std::shared_ptr<tConfig> before = CurrentWordSet();
    bool introCalled = false;
    // Installed after the good load, so the flag can be set only by the load that is expected to
    // fail.
    SetIntroLinesReceiver(tSetKind::Word, [&](const std::vector<std::string>&) { introCalled = true; });

    // Leaves a recorded answer in the loaded set. Without it the counters checked at the end would
    // be zero anyway and prove nothing about the reset.
    RecordAnswer(*before, "V1_1", 2, true);
    write("std.cfg", GetParam().bytes());
    MessageRecorder rec;
    EXPECT_FALSE(LoadCategorySets("std.cfg"));
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].text, GetParam().message);
    EXPECT_TRUE(rec.messages()[0].plain);
    // Compares the pointers, so it must be the very same object and not an equal set read again.
    EXPECT_EQ(CurrentWordSet(), before);
    EXPECT_EQ(before->Cells[3][2].Text, "V1_1");
    EXPECT_EQ(DisplayTime, 1300);
    EXPECT_FALSE(introCalled);
    // The kept set starts the next series without the last one's answers.
    EXPECT_EQ(before->Cells[3][2].AskedTotal, 0);
    // Depth 2 is where the answer was recorded above, so this entry was not zero before the failed
    // load.
    EXPECT_EQ(before->Cells[3][2].HitAtDepth[2], 0);
}

INSTANTIATE_TEST_SUITE_P(Files, SetFileRejects, ::testing::ValuesIn(kBadFiles), [](const auto& info) {
    std::string n = info.param.title;
    // GoogleTest accepts only letters, digits and underscores in these names, so "Zero bytes" has
    // to become "Zerobytes".
    std::erase(n, ' ');
    return n;
});

TEST_F(SetFileTest, MissingFileIsReportedAndTheWorkAreaRefusesToStart)
{
    MessageRecorder rec;
    EXPECT_FALSE(LoadCategorySets("bmp.cfg"));
    ASSERT_EQ(rec.messages().size(), 1u);
    // The message for a missing file gives the whole path, while those for damaged files give the
    // bare name.
    EXPECT_EQ(rec.messages()[0].text, "Fehler: Die Datei " + InstallDir + "bmp.cfg ist nicht vorhanden.");
    EXPECT_EQ(CurrentPictureSet(), nullptr);

    rec.clear();
    EXPECT_FALSE(CheckCurrentSet(tSetKind::Picture));
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].text, NoSetMessage(tSetKind::Picture));
    EXPECT_EQ(rec.messages()[0].kind, mtError);
    EXPECT_EQ(rec.messages()[0].buttons, mbOK);

    // With a set in place the same check must pass silently, which shows that the refusal came
    // from the missing set alone.
    SetCurrentSet(tSetKind::Picture, katfix::MakeSet(4, 4));
    rec.clear();
    EXPECT_TRUE(CheckCurrentSet(tSetKind::Picture));
    EXPECT_TRUE(rec.messages().empty());
}

TEST_F(SetFileTest, TrailingBytesAfterTheSettingsBlockAreIgnored)
{
    // The settings block has to be found by reading on from the last set. Located from the end of
    // the file it would be ten bytes off, and the display time would not be 1000.
    write("std.cfg", goodFile() + std::string(10, '\x7F'));
    ASSERT_TRUE(LoadCategorySets("std.cfg"));
    EXPECT_EQ(DisplayTime, 1000);
}

// The installation generated into the build folder, when it exists.
TEST(InstalledSetFiles, LoadAsFourByFourSets)
{
    const char* layout = std::getenv("QUORVEL_INSTALL_LAYOUT");
    // The null test comes first because a string cannot be built from a null pointer. If either
    // file is absent the test is skipped, so a build without an installation does not fail.
    if (!layout || !FileExists(WithTrailingBackslash(layout) + "std.cfg") ||
        !FileExists(WithTrailingBackslash(layout) + "bmp.cfg"))
        GTEST_SKIP() << "no generated installation";
    for (const char* name : {"std.cfg", "bmp.cfg"}) {
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(WithTrailingBackslash(layout) + name, bytes));
        tSetFileContents contents;
        std::string error;
        ASSERT_TRUE(ParseCategorySets(bytes, name, std::string(name) == "std.cfg", contents, error)) << error;
        ASSERT_FALSE(contents.Sets.empty());
        for (const auto& set : contents.Sets) {
            EXPECT_EQ(set->ColCount, 5) << name;
            EXPECT_EQ(set->RowCount, 6) << name;
            // Row 1 holds the category headings and rows 3 to 6 the items. Column 1 is left out,
            // so 6 x 5 cells give four categories of four items.
            for (int c = 2; c <= 5; ++c) {
                EXPECT_FALSE(set->Cells[1][c].Text.empty());
                for (int r = 3; r <= 6; ++r)
                    EXPECT_FALSE(set->Cells[r][c].Text.empty());
            }
        }
        // Through the reader as the chains call it, with the bare name.
        const std::string savedInstall = InstallDir;
        // There is no fixture here to restore InstallDir, so it is changed around this one call.
        // EXPECT_TRUE does not leave the test on failure, and the line that puts it back is still
        // reached.
        InstallDir = WithTrailingBackslash(layout);
        MessageRecorder rec;
        EXPECT_TRUE(LoadCategorySets(name));
        InstallDir = savedInstall;
        EXPECT_TRUE(rec.messages().empty());
        EXPECT_TRUE(CurrentSet(SetKindOf(name)));
        if (SetKindOf(name) == tSetKind::Word) {
            EXPECT_GT(DisplayTime, 0);
        }
        // Without a TearDown the loaded set would stay current for later tests.
        SetCurrentSet(SetKindOf(name), nullptr);
        if (std::string(name) == "bmp.cfg") {
            // The item text doubles as the picture's file name: an item X needs X.bmp in the BMP
            // folder, in upper or lower case.
            const std::string bmp = WithTrailingBackslash(layout) + "BMP";
            for (const auto& set : contents.Sets)
                for (int c = 2; c <= 5; ++c)
                    for (int r = 3; r <= 6; ++r)
                        EXPECT_TRUE(FileExistsNoCase(bmp, set->Cells[r][c].Text + ".bmp")) << set->Cells[r][c].Text;
        }
    }
}

} // namespace
