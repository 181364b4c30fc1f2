/*
 * Drives the modal door screen, where one of four keys logs a detective in or registers a new one.
 * The fixture swaps the name prompt for a queue of scripted answers, and an inherited recorder
 * captures the message boxes. A test either calls LoadUserNames and Opened directly or lets
 * ShowAndAct run an action inside the modal loop. The outcome is read from the dialog's result,
 * from globals such as CurrentUser, and from user.lst and the .mnu files.
 */
#include "users/UsersFixture.h"

#include "widgets/TPanel.h"
#include "widgets/TPicture.h"
#include "widgets/TPictureButton.h"
#include "platform/DataLocks.h"
#include "platform/SettingsStore.h"
#include "users/ui/TTuerDlg.h"
#include "users/DoorKeys.h"
#include "users/UserStore.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace users_test;
namespace fs = std::filesystem;

namespace {

class DoorScreen : public UsersFixture {
protected:
    void SetUp() override
    {
        UsersFixture::SetUp();
        fs::create_directories(root_ / "settings");
        // The folder has to exist before the variable names it. TearDown unsets the variable
        // again, because the environment belongs to the whole process and would reach later tests.
        qputenv("QUORVEL_SETTINGS_DIR", QByteArray::fromStdString((root_ / "settings").string()));
        // Answers are handed out in order, and an exhausted queue gives nullopt, which the dialog
        // treats like a cancelled prompt. With answers_ = {"Carla"}, the first prompt gets Carla
        // and a second one gets nothing.
        TTuerDlg::SetNameInput([this](QWidget*, const QString& title, const QString& prompt) {
            asked_.push_back(title + "|" + prompt);
            std::optional<QString> answer;
            if (!answers_.empty()) {
                answer = answers_.front();
                answers_.erase(answers_.begin());
            }
            return answer;
        });
    }
    void TearDown() override
    {
        // The hook captured this fixture, so it must be gone before the fixture is destroyed.
        TTuerDlg::SetNameInput(nullptr);
        datalocks::ReleaseDetective();
        qunsetenv("QUORVEL_SETTINGS_DIR");
        UsersFixture::TearDown();
    }

    void WriteUserList(const std::string& text) { WriteFile(Data("user.lst"), text); }

    // A detective made through the store, as an earlier run would have left it.
    void ExistingDetective(const std::string& name, int door)
    {
        // LoadUserFile and SaveUserFile take no argument, so this global has to be set before
        // either is called.
        CurrentUserName = name;
        // A failing ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(LoadUserFile());
        auto user = std::make_unique<tUser>();
        user->Name = name;
        user->DoorIndex = static_cast<std::int16_t>(door);
        ASSERT_TRUE(CreateUserFiles(*user));
        // Ownership moves into UserList and user is empty from here on, so CreateUserFiles must
        // have used it before.
        UserList.push_back(std::move(user));
        ASSERT_TRUE(SaveUserFile());
        // Clears what the preparation left in memory, so that the dialog has to find the detective
        // on disk.
        UserList.clear();
        CurrentUserName = "-";
        Summary.reset();
    }

    // Shows the screen modally and runs act once it is up.
    int ShowAndAct(TTuerDlg& dlg, std::function<void()> act)
    {
        // The timer is queued before ShowModal and fires inside its event loop. Capturing by
        // reference works because ShowModal does not return before the dialog ends.
        QTimer::singleShot(0, [&] {
            // If the dialog is not the active modal window, act is skipped and the result is 99.
            // That differs from 98 (act left the screen open) and from the dialog's own 1 (logged
            // in) and 2 (left or access failed).
            if (QApplication::activeModalWidget() != &dlg) {
                dlg.done(99);
                return;
            }
            act();
            // Whatever act did not end ends here, so a test never hangs.
            if (dlg.isVisible())
                QTimer::singleShot(0, [&] { dlg.done(98); });
        });
        return dlg.ShowModal();
    }

    // A nullopt entry plays a cancelled prompt.
    std::vector<std::optional<QString>> answers_;
    // One "title|prompt" entry per question, so its size also tells how often the dialog asked.
    std::vector<QString> asked_;
};

} // namespace

TEST_F(DoorScreen, WithoutUserListAllKeysAreFree)
{
    TTuerDlg dlg;
    dlg.LoadUserNames();
    // KeyText and Opened count keys from 1, while Box and Panel are indexed from 0, so Box[0]
    // belongs to key 1.
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(dlg.KeyText(k), "Neuer Detektiv...");
}

TEST_F(DoorScreen, UserListPutsNamesOnKeysAndCreatingAddsTheFourthLine)
{
    WriteUserList("Anna\r\n\r\n  Ben \r\n");
    TTuerDlg dlg;
    dlg.LoadUserNames();
    EXPECT_EQ(dlg.KeyText(1), "Anna");
    EXPECT_EQ(dlg.KeyText(2), "Neuer Detektiv...");
    EXPECT_EQ(dlg.KeyText(3), "Ben");
    EXPECT_EQ(dlg.KeyText(4), "Neuer Detektiv...");

    answers_ = {QString("Carla")};
    EXPECT_TRUE(dlg.Opened(4));
    // Saving writes four CRLF lines. A free key becomes an empty line, never the placeholder text,
    // so that positions survive the next load.
    EXPECT_EQ(ReadFile(Data("user.lst")), "Anna\r\n\r\nBen\r\nCarla\r\n");
}

TEST_F(DoorScreen, UserListIsWindows1252AndIgnoresLinesAfterTheFourth)
{
    // The byte FC is ü in Windows-1252. Plain LF line ends are accepted here, although saving
    // writes CRLF.
    WriteUserList("J\xFCrgen\nA\nB\nC\nD\nE\n");
    TTuerDlg dlg;
    dlg.LoadUserNames();
    EXPECT_EQ(dlg.KeyText(1), QString::fromUtf8("Jürgen"));
    EXPECT_EQ(dlg.KeyText(4), "C");
    dlg.SaveUserNames();
    // D and E had no key, so they are gone once the list is saved.
    EXPECT_EQ(ReadFile(Data("user.lst")), "J\xFCrgen\r\nA\r\nB\r\nC\r\n");
}

TEST_F(DoorScreen, CreatingAtKeyOneLogsTheNewDetectiveIn)
{
    TTuerDlg dlg;
    answers_ = {QString("  Anna  ")};
    // No LoadUserNames call is needed before a modal run, since showing the screen reads the list
    // itself.
    int result = ShowAndAct(dlg, [&] { QTest::mouseClick(dlg.Box[0], Qt::LeftButton, {}, QPoint(80, 100)); });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(dlg.LoggedIn());
    EXPECT_EQ(asked_, std::vector<QString>{"Neuer Detektiv:|Name:"});
    ASSERT_NE(CurrentUser, nullptr);
    EXPECT_EQ(CurrentUser->Name, "Anna");
    EXPECT_EQ(CurrentUser->DoorIndex, 1);
    EXPECT_DOUBLE_EQ(CurrentUser->RegisteredOn, EncodeDate(2005, 3, 10));
    EXPECT_EQ(CurrentUserName, "Anna");
    // The trimmed name, not the typed one, forms the file name.
    EXPECT_EQ(UserFilePath, Data("Anna.mnu"));
    EXPECT_EQ(dlg.KeyText(1), "Anna");
    EXPECT_EQ(ReadFile(Data("user.lst")), "Anna\r\n\r\n\r\n\r\n");
    // The exact size pins the file layout for a single detective; a changed field width would show
    // up here.
    EXPECT_EQ(fs::file_size(Data("Anna.mnu")), 2389u);
    for (const char* f : {"AnnaTS.dat", "AnnaBS.dat", "AnnaWS.dat", "AnnaBK.dat"})
        EXPECT_TRUE(fs::exists(Data(f))) << f;
    EXPECT_TRUE(messages_.messages().empty());
}

TEST_F(DoorScreen, UnusableNamesAreRefused)
{
    // A name becomes both a file name and a line of user.lst. Refused are a cancelled or blank
    // entry, characters Windows forbids in file names, dots alone, a control character, letters
    // outside Windows-1252, and the placeholder itself, which would make a taken key look free.
    const std::optional<QString> cases[] = {std::nullopt,
                                            QString(""),
                                            QString("   "),
                                            QString("An/na"),
                                            QString("a\\b"),
                                            QString("Wer?"),
                                            QString("x:y"),
                                            QString("\"A\""),
                                            QString("<A>"),
                                            QString("A|B"),
                                            QString("A*"),
                                            QString("..."),
                                            QString("Tab\there"),
                                            QString::fromUtf8("Ἀθηνᾶ"),
                                            QString("Neuer Detektiv...")};
    for (const auto& answer : cases) {
        TTuerDlg dlg;
        // Cleared for each case, so that the count of one message below refers to this answer
        // alone.
        messages_.clear();
        answers_ = {answer};
        EXPECT_FALSE(dlg.Opened(2)) << (answer ? answer->toStdString() : "cancel");
        ASSERT_EQ(messages_.messages().size(), 1u);
        EXPECT_EQ(messages_.messages()[0].text, "Bitte geben Sie einen Namen ein!");
        EXPECT_EQ(messages_.messages()[0].kind, mtWarning);
        EXPECT_FALSE(dlg.LoggedIn());
        EXPECT_EQ(dlg.KeyText(2), "Neuer Detektiv...");
    }
    // A refusal must come before anything is written, including user.lst.
    EXPECT_TRUE(FilesIn(DataDir).empty());
}

TEST_F(DoorScreen, AlreadyRegisteredNameIsRefusedAtAnotherKey)
{
    ExistingDetective("Anna", 1);
    WriteUserList("Anna\r\n\r\n\r\n\r\n");
    // Kept to show that the refused registration does not overwrite the existing detective's data.
    const std::string before = ReadFile(Data("Anna.mnu"));
    TTuerDlg dlg;
    dlg.LoadUserNames();
    // The leading space checks that the name is trimmed before it is compared with registered
    // ones.
    answers_ = {QString(" Anna")};
    EXPECT_FALSE(dlg.Opened(3));
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_EQ(messages_.messages()[0].text,
              "Der Detektiv Anna ist bereits registriert!\n\rBitte wählen Sie einen anderen Namen!");
    EXPECT_EQ(dlg.KeyText(3), "Neuer Detektiv...");
    EXPECT_EQ(ReadFile(Data("Anna.mnu")), before);
    EXPECT_EQ(ReadFile(Data("user.lst")), "Anna\r\n\r\n\r\n\r\n");
}

TEST_F(DoorScreen, LoginByKeyLoadsTheDetective)
{
    ExistingDetective("Anna", 1);
    WriteUserList("Anna\r\n\r\n\r\n\r\n");
    TTuerDlg dlg;
    // A click on the name tag opens the door just as a click on the key's box does.
    int result = ShowAndAct(dlg, [&] { QTest::mouseClick(dlg.Panel[0], Qt::LeftButton); });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(asked_.empty());
    ASSERT_NE(CurrentUser, nullptr);
    // CurrentUser points at the entry in the user list and is not a copy, so the pointers
    // themselves must match.
    EXPECT_EQ(CurrentUser, FindUser("Anna"));
    EXPECT_EQ(CurrentUserName, "Anna");
    EXPECT_EQ(Summary.TeleMax[1], kMissing);
    EXPECT_TRUE(messages_.messages().empty());
}

TEST_F(DoorScreen, NamedKeyWithoutUserFileCreatesTheDetective)
{
    WriteUserList("Anna\r\n");
    TTuerDlg dlg;
    dlg.LoadUserNames();
    // A listed name without its .mnu file takes the registration path: the dialog asks once, and
    // the name already standing on this key does not count as a duplicate.
    answers_ = {QString("Anna")};
    EXPECT_TRUE(dlg.Opened(1));
    EXPECT_EQ(asked_.size(), 1u);
    EXPECT_TRUE(fs::exists(Data("Anna.mnu")));
    ASSERT_NE(CurrentUser, nullptr);
    EXPECT_EQ(CurrentUser->DoorIndex, 1);
}

TEST_F(DoorScreen, DetectiveMissingFromItsFileIsReported)
{
    ExistingDetective("Anna", 1);
    // Bob.mnu now exists and is readable but holds only Anna's record, so the failure comes from
    // looking up the name and not from reading the file.
    fs::rename(Data("Anna.mnu"), Data("Bob.mnu"));
    WriteUserList("Anna\r\nBob\r\n");
    TTuerDlg dlg;
    dlg.LoadUserNames();
    EXPECT_FALSE(dlg.Opened(2));
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Fehler: Detektiv Bob existiert nicht!"});
    EXPECT_TRUE(messages_.messages()[0].plain);
    EXPECT_FALSE(dlg.LoggedIn());
    // A missing detective is no access failure; that state is kept for files that cannot be read,
    // as in the next test.
    EXPECT_FALSE(dlg.AccessFailed());
}

TEST_F(DoorScreen, UnreadableUserFileEndsWithTheSupportContact)
{
    ExistingDetective("Anna", 1);
    std::string bytes = ReadFile(Data("Anna.mnu"));
    // Cuts the file at 1000 bytes, well short of the 2389 a file with one detective has, so
    // reading breaks off midway.
    WriteFile(Data("Anna.mnu"), bytes.substr(0, 1000));
    WriteUserList("Anna\r\n");
    ASSERT_TRUE(settings::WriteString("QuorvelHome", "SupportContact", "Frau Weber, Tel. 1234"));
    TTuerDlg dlg;
    int result = ShowAndAct(dlg, [&] { dlg.Box1Click(); });
    // The result is 2, the same as for quitting, so a caller needs AccessFailed to tell the two
    // apart.
    EXPECT_EQ(result, 2);
    EXPECT_TRUE(dlg.AccessFailed());
    EXPECT_EQ(messages_.texts(),
              (std::vector<std::string>{"Fehler beim Lesen der Benutzerinformationen.",
                                        "Die Benutzerinformationen sind nicht verfügbar! \n\rBitte wenden Sie sich "
                                        "an: \n\r\n\rFrau Weber, Tel. 1234"}));
    // The damaged file stays as it was and is not replaced by a fresh one.
    EXPECT_EQ(ReadFile(Data("Anna.mnu")), bytes.substr(0, 1000));
}

TEST_F(DoorScreen, SupportContactHasADefault)
{
    std::string text = TTuerDlg::SupportContact();
    EXPECT_FALSE(text.empty());
    // The setting is looked up on each call, so the new value shows without creating a dialog.
    ASSERT_TRUE(settings::WriteString("QuorvelHome", "SupportContact", "Hotline"));
    EXPECT_EQ(TTuerDlg::SupportContact(), "Hotline");
}

TEST_F(DoorScreen, EscapeAsksAndNoKeepsTheScreen)
{
    TTuerDlg dlg;
    // Queued in the order of the questions: No answers the first Escape, Yes the second.
    messages_.answer(mrNo);
    messages_.answer(mrYes);
    bool stillOpenAfterNo = false;
    int result = ShowAndAct(dlg, [&] {
        // Two distinct key events alive at once, so that the second press is
        // never mistaken for the first on its way up the parents.
        QKeyEvent first(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QKeyEvent second(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&dlg, &first);
        // Has to be noted inside the action, because the dialog is closed by the time ShowAndAct
        // returns.
        stillOpenAfterNo = dlg.isVisible();
        QApplication::sendEvent(&dlg, &second);
    });
    EXPECT_TRUE(stillOpenAfterNo);
    EXPECT_EQ(result, 2);
    EXPECT_EQ(messages_.texts(), (std::vector<std::string>{"Möchten Sie das Programm wirklich beenden?",
                                                           "Möchten Sie das Programm wirklich beenden?"}));
    EXPECT_EQ(messages_.messages()[0].kind, mtConfirmation);
    EXPECT_EQ(messages_.messages()[0].buttons, mbYesNo);
    EXPECT_TRUE(FilesIn(DataDir).empty());
}

TEST_F(DoorScreen, ExitButtonAsksToo)
{
    TTuerDlg dlg;
    messages_.answer(mrYes);
    int result = ShowAndAct(dlg, [&] { QTest::mouseClick(dlg.ExitButton, Qt::LeftButton); });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Möchten Sie das Programm wirklich beenden?"});
}

TEST_F(DoorScreen, ClickBesideTheKeysShowsAHint)
{
    TTuerDlg dlg;
    // The point lies near the lower left corner of the back picture, clear of the keys and their
    // tags.
    int result = ShowAndAct(dlg, [&] { QTest::mouseClick(dlg.BackImage, Qt::LeftButton, {}, QPoint(10, 590)); });
    EXPECT_EQ(result, 98); // still open
    EXPECT_EQ(messages_.texts(),
              std::vector<std::string>{"Bitte klicken Sie auf eine der Türen, \n\rum sich als Detektiv anzumelden!"});
}

TEST_F(DoorScreen, DesignPlacesOfKeysAndTags)
{
    TTuerDlg dlg;
    for (int i = 0; i < door_keys::kCount; ++i) {
        const door_keys::Box key = door_keys::KeyBox(i), tag = door_keys::TagBox(i);
        EXPECT_EQ(dlg.Box[i]->geometry(), QRect(key.x, key.y, key.width, key.height));
        EXPECT_EQ(dlg.Panel[i]->geometry(), QRect(tag.x, tag.y, tag.width, tag.height));
    }
    EXPECT_EQ(dlg.windowTitle(), "Eintritt zum Programm");
    EXPECT_EQ(dlg.ExitButton->text(), "Exit");
}

TEST_F(DoorScreen, LinesThatCannotNameFilesLeaveTheKeyFree)
{
    // Lines with path separators, a drive colon or only dots could lead outside the data folder or
    // name no file, so they count as blank. They still use up their position, which keeps Anna on
    // key 2.
    WriteUserList("..\\..\\evil\r\nAnna\r\nC:x\r\n...\r\n");
    TTuerDlg dlg;
    dlg.LoadUserNames();
    EXPECT_EQ(dlg.KeyText(1), "Neuer Detektiv...");
    EXPECT_EQ(dlg.KeyText(2), "Anna");
    EXPECT_EQ(dlg.KeyText(3), "Neuer Detektiv...");
    EXPECT_EQ(dlg.KeyText(4), "Neuer Detektiv...");
}

TEST_F(DoorScreen, ShowLoadsTheKeysPictureAndTheSmallLogo)
{
    fs::create_directories(root_ / "bmp");
    // File names are appended directly to BmpDir, so it must end with a separator.
    BmpDir = WithTrailingBackslash((root_ / "bmp").string());
    QImage keys(80, 60, QImage::Format_RGB32);
    keys.fill(Qt::darkGreen);
    ASSERT_TRUE(keys.save(QString::fromStdString(BmpDir + "Schluessel.BMP"), "BMP"));
    QImage small(120, 40, QImage::Format_RGB32);
    small.fill(Qt::red);
    ASSERT_TRUE(small.save(QString::fromStdString(BmpDir + "logo_klein.bmp"), "BMP"));
    // The two logos differ in size, so the size of Image1 reveals which one was loaded.
    QImage large(300, 90, QImage::Format_RGB32);
    large.fill(Qt::blue);
    ASSERT_TRUE(large.save(QString::fromStdString(BmpDir + "logo.bmp"), "BMP"));
    WriteUserList("\r\nBen\r\n");

    TTuerDlg dlg;
    QSize logoSize;
    QRect backGeometry;
    bool backPicture = false;
    // The values are copied while the screen is up. The action leaves it open, so the result would
    // be 98 and is ignored.
    ShowAndAct(dlg, [&] {
        logoSize = dlg.Image1->size();
        backPicture = dlg.BackImage->HasPicture();
        backGeometry = dlg.BackImage->geometry();
    });
    // BmpDir is global and would otherwise still name this test's folder in later tests.
    BmpDir.clear();
    EXPECT_TRUE(backPicture);
    EXPECT_EQ(backGeometry, dlg.rect());
    // The offscreen screen is well below 960 pixels high.
    EXPECT_EQ(logoSize, QSize(120, 40));
    EXPECT_EQ(dlg.KeyText(2), "Ben");
}
