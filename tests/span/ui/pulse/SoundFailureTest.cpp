// The span windows in front of a private PulseAudio server that stops
// answering in the middle of a number or a sequence, and with no server:
// what the screen shows, what became of the output, what the record holds.
#include "core/Globals.h"
#include "platform/SoundStream.h"
#include "platform/pulse/SettlingServer.h"
#include "span/ScriptedRandom.h"
#include "span/SpanMedia.h"
#include "span/ui/TBMPPresentDlg.h"
#include "span/ui/TTelDlg.h"
#include "support/MessageRecorder.h"
#include "support/WaitFor.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/TPicture.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::string kStalled = "Eine akustische Darstellung ist nicht möglich, weil \n\r"
                             "das Audioausgabegerät nicht reagiert\n\r";

bool ServerReady(PrivateServer& server)
{
    return server.up() && server.keepInRealTime();
}

} // namespace

// Stopped 0.3 s into the second of five heard digits: within a bound the
// output is dropped, the user told why, and the rest of the number is read
// at the reading pace; the trial counts as the sound check's fallback does.
TEST(SoundFailure, ServerStoppedMidNumberGivesTheFallbackAndTheRestIsRead)
{
    NEED_PULSEAUDIO();
    SettlingServer server;
    ASSERT_TRUE(ServerReady(server)) << "the private PulseAudio server did not come up";
    SpanMedia media(800);
    MessageRecorder rec;
    ScriptedRandom r({2, 4, 6, 8, 0}); // 3 4 6 8 0
    TestRun = false;
    tTeleStat stat;
    stat.Mode = 1;
    TTelDlg dlg;
    dlg.SetStat(&stat);
    dlg.TrialCount = 10;
    dlg.SetStartLength(5);
    dlg.show();

    QElapsedTimer clock;
    qint64 stoppedAt = -1, toldAt = -1;
    std::vector<std::pair<qint64, QString>> shown;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (shown.empty() || shown.back().second != dlg.Display())
            shown.push_back({clock.elapsed(), dlg.Display()});
        if (stoppedAt < 0 && dlg.Display().count('*') == 2) {
            QTimer::singleShot(300, [&] {
                server.stop();
                stoppedAt = clock.elapsed();
            });
            stoppedAt = 0;
        }
        if (toldAt < 0 && !rec.messages().empty())
            toldAt = clock.elapsed();
    });
    watch.start(2);
    clock.start();
    dlg.StartPanel->click();
    ASSERT_TRUE(WaitFor([&] { return dlg.Series().EntryIsOpen(); }, 20000));
    watch.stop();
    server.resume();

    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].text, kStalled + "Stattdessen werden die Nummern visuell nacheinander dargestellt");
    ASSERT_GT(stoppedAt, 0);
    EXPECT_LT(toldAt - stoppedAt, 800) << "the stall is noticed within a bound";
    EXPECT_FALSE(dlg.DigitStream->IsRunning()) << "the output is dropped, not held";
    // The heard digits keep their stars; the cut-off one and the rest are
    // read, a reading pause apart.
    std::vector<qint64> revealed;
    QString last;
    for (const auto& [at, text] : shown) {
        if (text.count(QRegularExpression("[0-9]")) > last.count(QRegularExpression("[0-9]")))
            revealed.push_back(at);
        last = text;
    }
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const auto& s) { return s.second == "* 4 6 8 0 "; }));
    ASSERT_EQ(revealed.size(), 4u);
    for (std::size_t i = 1; i < revealed.size(); ++i)
        EXPECT_GE(revealed[i] - revealed[i - 1], 950) << i;

    for (char c : std::string("34680"))
        dlg.SpeedButtonClick(c - '0');
    EXPECT_TRUE(dlg.Series().LastResult);
    EXPECT_EQ(stat.TrialsPerLength[5], 1);
    EXPECT_EQ(stat.HitsPerLength[5], 1);
    rec.answer(mrYes);
    dlg.close();
}

// Stopped during the first sound of a heard sequence: the output is
// dropped, the user told, and the items are shown as pictures, the cut-off
// one at once.
TEST(SoundFailure, ServerStoppedMidSequenceShowsThePicturesInstead)
{
    NEED_PULSEAUDIO();
    SettlingServer server;
    ASSERT_TRUE(ServerReady(server)) << "the private PulseAudio server did not come up";
    SpanMedia media(120, 3000);
    MessageRecorder rec;
    ScriptedRandom r({3, 7});
    TestRun = false;
    tBmpSndStat stat;
    TBMPPresentDlg dlg;
    dlg.Mode = 1;
    dlg.TrialCount = 10;
    dlg.SetStat(&stat);
    dlg.SetStartLength(2);
    dlg.show();
    dlg.StartPanel->click();
    ASSERT_TRUE(WaitFor([&] { return dlg.pn_Trial->isVisible(); }, 5000));
    EXPECT_FALSE(dlg.Image->HasPicture()); // heard, not seen
    QTest::qWait(300);
    server.stop();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(WaitFor([&] { return !rec.messages().empty(); }, 3000));
    EXPECT_LT(clock.elapsed(), 800);
    server.resume();
    EXPECT_EQ(rec.messages()[0].text, kStalled + "Stattdessen werden die Bilder nacheinander dargestellt");
    EXPECT_FALSE(dlg.ItemStream->IsRunning());
    EXPECT_TRUE(dlg.Image->HasPicture()) << "the cut-off item is shown";
    ASSERT_TRUE(WaitFor([&] { return dlg.pn_Trial->Caption() == "2" && dlg.Image->HasPicture(); }, 10000));
    ASSERT_TRUE(WaitFor([&] { return dlg.Series().AcceptsItems(); }, 10000));
    QTest::mouseClick(dlg.Tast[3], Qt::LeftButton);
    QTest::mouseClick(dlg.Tast[7], Qt::LeftButton);
    EXPECT_TRUE(dlg.Series().LastResult);
    EXPECT_EQ(stat.TrialsPerLength[2], 1);
    rec.answer(mrYes);
    dlg.close();
}

// No server at all: the heard sequence warns like the telephone and shows
// its pictures.
TEST(SoundFailure, WithoutAServerTheHeardSequenceWarnsAndShowsThePictures)
{
    unsetenv("PULSE_SERVER");
    setenv("PULSE_SERVER", "unix:/nonexistent/quorvel-no-server", 1);
    SpanMedia media;
    MessageRecorder rec;
    TestRun = false;
    tBmpSndStat stat;
    TBMPPresentDlg dlg;
    dlg.Mode = 1;
    dlg.TrialCount = 10;
    dlg.SetStat(&stat);
    dlg.SetStartLength(1);
    dlg.show();
    dlg.StartPanel->click();
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].text.rfind("Eine akustische Darstellung ist nicht möglich, weil \n\r", 0), 0u);
    EXPECT_NE(rec.messages()[0].text.find("Stattdessen werden die Bilder nacheinander dargestellt"), std::string::npos);
    ASSERT_TRUE(WaitFor([&] { return dlg.Image->HasPicture(); }, 3000));
    rec.answer(mrYes);
    dlg.close();
    unsetenv("PULSE_SERVER");
}

// A program started while there was no server: the first trial warns and
// is read; once a server is there, the next trial is heard, and so is the
// verdict, without a restart of the program.
TEST(SoundFailure, TheNextTrialIsHeardOnceAServerAppears)
{
    NEED_PULSEAUDIO();
    setenv("PULSE_SERVER", "unix:/nonexistent/quorvel-no-server", 1);
    SpanMedia media(300, 200);
    MessageRecorder rec;
    TestRun = false;
    tTeleStat stat;
    stat.Mode = 1;
    TTelDlg dlg;
    dlg.SetStat(&stat);
    dlg.TrialCount = 10;
    dlg.SetStartLength(3);
    dlg.show();
    dlg.StartPanel->click();
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].text, "Eine akustische Darstellung ist nicht möglich, weil \n\r"
                                      "kein Audioausgabegerät gefunden wurde\n\r"
                                      "Stattdessen werden die Nummern visuell nacheinander dargestellt");
    ASSERT_TRUE(WaitFor([&] { return dlg.Series().EntryIsOpen(); }, 10000));

    SettlingServer server;
    ASSERT_TRUE(ServerReady(server)) << "the private PulseAudio server did not come up";
    for (char c : dlg.Series().TargetNumber)
        dlg.SpeedButtonClick(c - '0');
    EXPECT_TRUE(dlg.Series().LastResult);
    ASSERT_TRUE(WaitFor([&] { return dlg.Series().TrialNo == 2; }, 10000));
    QStringList shown;
    ASSERT_TRUE(WaitFor(
        [&] {
            shown << dlg.Display();
            return dlg.Series().EntryIsOpen();
        },
        10000));
    EXPECT_EQ(rec.messages().size(), 1u) << "the second trial's sound check passes";
    EXPECT_TRUE(shown.contains("* * * ")) << "the digits are heard, not read";
    for (const QString& text : shown)
        EXPECT_FALSE(text.contains(QRegularExpression("[0-9]"))) << text.toStdString();
    for (char c : dlg.Series().TargetNumber)
        dlg.SpeedButtonClick(c - '0');
    EXPECT_EQ(stat.TrialsPerLength[3], 2);
    rec.answer(mrYes);
    dlg.close();
}
