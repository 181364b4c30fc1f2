// The door screen's files and the installation's media in every shape a
// file's place can take: the user list, pictures, sounds and help pages
// neither crash nor hang the program, and a failed creation of a detective
// leaves nothing that blocks the name.
#include "FaultFixture.h"
#include "FileShapes.h"

#include "widgets/MediaPictures.h"
#include "core/FileAccess.h"
#include "platform/MediaPlayer.h"
#include "richtext/ui/RichTextFile.h"
#include "users/ui/TTuerDlg.h"

#include <QTextEdit>

#include <gtest/gtest.h>

using namespace faults;

namespace {

// Each test lays one shape at the path it is about, lets the program work on it and then checks
// that nothing outside was touched. Lay notes the state that ExpectShapeKept compares against, so
// it has to come first.
class ShapeUiFaults : public FaultFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override
    {
        FaultFixture::SetUp();
        fs::create_directories(root_ / "settings");
        fs::create_directories(root_ / "outside");
        fs::create_directories(root_ / "media");
        WriteBytes(root_ / "outside" / "victim.txt", "a file of someone else");
        qputenv("QUORVEL_SETTINGS_DIR", QByteArray::fromStdString((root_ / "settings").string()));
    }
    void TearDown() override
    {
        // Undone before the base TearDown. The media test has already undone its last shape by
        // then, so UndoShape runs twice on that target.
        UndoShape(GetParam(), target_);
        TTuerDlg::SetNameInput(nullptr);
        qunsetenv("QUORVEL_SETTINGS_DIR");
        FaultFixture::TearDown();
    }
    bool Lay(const fs::path& target, const std::string& regular)
    {
        // Set before MakeShape is tried, so that TearDown also undoes a shape that failed
        // half-way.
        target_ = target;
        const std::string why =
            MakeShape(GetParam(), target, Data("BenTS.dat"), root_ / "outside" / "victim.txt", regular);
        if (!why.empty())
            return false;
        // The kind and the outside files are recorded after the shape is in place, so making it
        // does not count as a change.
        kindBefore_ = InspectPath(target.string());
        canary_ = HashTree(root_ / "outside");
        return true;
    }
    void ExpectShapeKept()
    {
        EXPECT_EQ(HashTree(root_ / "outside"), canary_) << "changed outside the data folder";
        // A regular or missing file may be replaced or created by the program, so its kind is
        // checked no further; any other kind must still be there afterwards.
        if (kindBefore_ != PathKind::Regular && kindBefore_ != PathKind::Missing) {
            EXPECT_EQ(InspectPath(target_.string()), kindBefore_);
        }
    }

    fs::path target_;
    PathKind kindBefore_ = PathKind::Missing;
    std::map<std::string, std::string> canary_;
};

TEST_P(ShapeUiFaults, UserListShowsFreeKeysAndCreatingADetectiveTouchesNothingElse)
{
    MakeDetectiveWithHistory("Ben");
    // Taken before Lay, because MakeShape is handed BenTS.dat: a change made to Ben's files by way
    // of the shape then shows up in the comparison below.
    const auto benBefore = HashTree(root_ / "data");
    if (!Lay(Data("user.lst"), "Ben\r\n\r\n\r\n\r\n"))
        GTEST_SKIP() << "shape not possible here";
    TTuerDlg::SetNameInput([](QWidget*, const QString&, const QString&) { return std::optional<QString>("Carla"); });
    TTuerDlg dlg;
    // Opening some kinds of path can block, a named pipe without a writer for one, so the
    // program's calls run under RunWithoutHanging.
    RunWithoutHanging(target_, [&] {
        dlg.LoadUserNames();
        EXPECT_TRUE(dlg.AddUser(2));
    });
    // Key 1 would show Ben if the regular text were read. Every shape but Immutable must leave the
    // key free instead.
    if (GetParam() != Shape::Immutable) {
        EXPECT_EQ(dlg.KeyText(1), TTuerDlg::kFreeKeyText);
    }
    EXPECT_EQ(dlg.KeyText(2), "Carla");
    for (const std::string& text : messages_.texts())
        EXPECT_FALSE(HasEnglishSystemError(text)) << text;
    for (const auto& [name, bytes] : benBefore)
        if (name.starts_with("Ben")) {
            EXPECT_EQ(ReadBytes(Data(name)), bytes) << name;
        }
    ExpectShapeKept();
}

TEST_P(ShapeUiFaults, PicturesSoundsAndHelpPagesAreRefusedWithoutHanging)
{
    const std::string media = WithTrailingBackslash((root_ / "media").string());
    for (const char* name : {"Titel.bmp", "0.WAV", "hlp1.rtf"}) {
        // A skip returns from the whole test, so one impossible name also leaves out the names
        // after it.
        if (!Lay(root_ / "media" / name, "not what the name says"))
            GTEST_SKIP() << "shape not possible here";
        RunWithoutHanging(target_, [&] {
            const std::string n = name;
            if (n.ends_with(".bmp")) {
                EXPECT_TRUE(LoadMediaPicture(media, n).isNull());
            } else if (n.ends_with(".WAV")) {
                TMediaPlayer player;
                player.SetFileName(media + n);
                EXPECT_FALSE(player.Open());
                EXPECT_FALSE(player.ErrorText().empty());
                EXPECT_FALSE(HasEnglishSystemError(player.ErrorText())) << player.ErrorText();
            } else {
                QTextEdit edit;
                std::string error;
                const bool ok = LoadRichTextFile(&edit, media + n, &error);
                if (!ok) {
                    EXPECT_FALSE(error.empty());
                    EXPECT_FALSE(HasEnglishSystemError(error)) << error;
                }
                // An empty or immutable help page may load or not; every other shape must be
                // refused. Whatever the shape, a refusal has to come with an error text.
                if (GetParam() != Shape::Empty && GetParam() != Shape::Immutable) {
                    EXPECT_FALSE(ok) << name;
                }
            }
        });
        ExpectShapeKept();
        // Undone inside the loop because target_ holds one path at a time and the next Lay
        // overwrites it.
        UndoShape(GetParam(), target_);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeUiFaults, ::testing::ValuesIn(kAllShapes),
                         [](const auto& info) { return std::string(ShapeName(info.param)); });

// ---- a creation that fails part-way ----

class FailedCreation : public FaultFixture {
protected:
    void SetUp() override
    {
        FaultFixture::SetUp();
        fs::create_directories(root_ / "settings");
        qputenv("QUORVEL_SETTINGS_DIR", QByteArray::fromStdString((root_ / "settings").string()));
        TTuerDlg::SetNameInput([](QWidget*, const QString&, const QString&) { return std::optional<QString>("Anna"); });
    }
    void TearDown() override
    {
        TTuerDlg::SetNameInput(nullptr);
        qunsetenv("QUORVEL_SETTINGS_DIR");
        FaultFixture::TearDown();
    }
};

TEST_F(FailedCreation, RemovesWhatItMadeSoTheNameStaysFree)
{
    // The last summary file cannot be written: a folder holds its place.
    fs::create_directory(Data("AnnaBK.dat"));
    {
        TTuerDlg dlg;
        EXPECT_FALSE(dlg.AddUser(1));
        EXPECT_EQ(dlg.KeyText(1), TTuerDlg::kFreeKeyText);
    }
    // The first message gives the cause and the last the outcome; further ones may stand between
    // them.
    ASSERT_GE(messages_.texts().size(), 2u);
    EXPECT_EQ(messages_.texts()[0], "Fehler beim Erstellen von Dateien: Keine Datei, sondern ein Ordner");
    EXPECT_EQ(messages_.texts().back(), "Beim Anlegen des Detektivs Anna ist ein Fehler aufgetreten!\n\r"
                                        "Bitte starten Sie das Programm neu und versuchen Sie es noch einmal!");
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(root_ / "data"))
        left.push_back(e.path().filename().string());
    // Comparing with a list of one name fails on any leftover, such as Anna.mnu or a summary file
    // written before the failure, and also if the blocking folder itself was removed.
    EXPECT_EQ(left, std::vector<std::string>{"AnnaBK.dat"}) << "only what was there before";

    // Once the folder is gone the same name is created as usual.
    fs::remove(Data("AnnaBK.dat"));
    // The messages of the failed try must go, as the second try is expected to give none.
    messages_.clear();
    ResetSession();
    TTuerDlg dlg;
    EXPECT_TRUE(dlg.AddUser(1));
    EXPECT_TRUE(messages_.texts().empty()) << ::testing::PrintToString(messages_.texts());
    for (const char* name : {"Anna.mnu", "AnnaTS.dat", "AnnaBS.dat", "AnnaWS.dat", "AnnaBK.dat"})
        EXPECT_TRUE(fs::is_regular_file(Data(name))) << name;
}

TEST_F(FailedCreation, TheNoUserMarkerIsRefusedAsAName)
{
    // Replaces the handler from SetUp that answers Anna. The marker is not an empty text, yet the
    // message asks for a name as if none had been given, and no file is made for it.
    TTuerDlg::SetNameInput([](QWidget*, const QString&, const QString&) { return std::optional<QString>(" - "); });
    TTuerDlg dlg;
    EXPECT_FALSE(dlg.AddUser(3));
    ASSERT_EQ(messages_.texts().size(), 1u);
    EXPECT_EQ(messages_.texts()[0], "Bitte geben Sie einen Namen ein!");
    EXPECT_TRUE(fs::is_empty(root_ / "data"));
}

} // namespace
