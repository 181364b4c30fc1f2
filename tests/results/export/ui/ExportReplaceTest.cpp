// Choosing an export file that is already there: our own German question
// before another file is replaced, and no question at all for a file of a
// detective, which the export refuses.
#include "results/export/ui/TExportDlg.h"

#include "core/Globals.h"
#include "support/MessageRecorder.h"
#include "users/Session.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Sets up the globals the dialog works with, a temporary data folder and a save dialog that
// answers at once. Tests set answer, click through FileNameBtnClick and look at the messages and
// the file.
class ExportReplaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // The slash at the end is needed, because file names are appended directly.
        DataDir = tmp.path().toStdString() + "/";
        CurrentUserName = "Anna";
        UserFilePath = DataDir + "Anna.mnu";
        user.Name = "Anna";
        CurrentUser = &user;
        SessionResults = std::make_unique<tSessionResults>();
        dlg = std::make_unique<TExportDlg>();
        dlg->SetLocale(QLocale(QLocale::German, QLocale::Germany));
        // The hook reads answer when it is called, so a test may set or change it after the dialog
        // was built.
        dlg->SetSaveDialogHook([this](const tExportSaveRequest&) { return answer; });
        dlg->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The dialog goes first, while the globals it was built with are still set. CurrentUser
        // points at a member of this fixture and must not outlive it.
        dlg.reset();
        CurrentUser = nullptr;
        SessionResults.reset();
        DataDir.clear();
        UserFilePath.clear();
        CurrentUserName = "-";
    }
    void put(const QString& name, const QByteArray& bytes)
    {
        QFile f(tmp.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray bytesOf(const QString& name) const
    {
        QFile f(tmp.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Declared first and therefore destroyed last, so the folder is removed after the dialog is
    // gone.
    QTemporaryDir tmp;
    tUser user;
    std::unique_ptr<TExportDlg> dlg;
    QString answer;
};

TEST_F(ExportReplaceTest, AnotherFileIsReplacedOnlyAfterAGermanYes)
{
    put("Liste.txt", "keep me");
    answer = tmp.filePath("Liste.txt");
    MessageRecorder messages;
    // The reply has to be set before the click, since the question is asked and answered within
    // it.
    messages.answer(mrNo);
    dlg->FileNameBtnClick();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, "Die Datei Liste.txt ist bereits vorhanden.\n\rMöchten Sie sie ersetzen?");
    EXPECT_EQ(messages.messages()[0].kind, mtConfirmation);
    EXPECT_EQ(bytesOf("Liste.txt"), QByteArray("keep me"));
    // After a No the name is dropped as well, so the window does not show a file that was not
    // written.
    EXPECT_TRUE(dlg->FileEdit()->text().isEmpty());

    // Clearing lets the second click be checked for exactly one question of its own.
    messages.clear();
    messages.answer(mrYes);
    dlg->FileNameBtnClick();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(bytesOf("Liste.txt").startsWith("TYP\t"));
}

TEST_F(ExportReplaceTest, ANewFileIsWrittenWithoutAQuestion)
{
    answer = tmp.filePath("Neu.exp");
    MessageRecorder messages;
    dlg->FileNameBtnClick();
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_TRUE(bytesOf("Neu.exp").startsWith("TYP\t"));
}

// The refusal covers files of a detective who is not the current user: Anna is logged in and the
// files are Ben's, plus the user list.
TEST_F(ExportReplaceTest, ADetectivesFileIsRefusedWithoutAQuestion)
{
    put("Ben.mnu", "Ben's user file");
    put("BenTS.dat", "Ben's summary");
    put("user.lst", "Anna\r\nBen\r\n\r\n\r\n");
    for (const char* name : {"Ben.mnu", "BenTS.dat", "user.lst"}) {
        answer = tmp.filePath(name);
        const QByteArray before = bytesOf(name);
        MessageRecorder messages;
        // With a Yes ready, a question asked by mistake would be answered and not block the test;
        // the single message must be the error.
        messages.answer(mrYes);
        dlg->FileNameBtnClick();
        ASSERT_EQ(messages.messages().size(), 1u) << name;
        EXPECT_EQ(messages.messages()[0].kind, mtError);
        EXPECT_EQ(messages.messages()[0].text, "Fehler beim Erstellen der Datei " + answer.toStdString() +
                                                   ":\n\rDie Datei gehört zu den gespeicherten Ergebnissen und "
                                                   "wird nicht überschrieben.");
        EXPECT_EQ(bytesOf(name), before) << name;
    }
}

} // namespace
