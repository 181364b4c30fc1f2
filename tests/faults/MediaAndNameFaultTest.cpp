// Media files that are not what their names say, names that would reach
// outside the data folder, and a door screen meeting a broken user file.
#include "FaultFixture.h"

#include "platform/MediaPlayer.h"
#include "users/ui/TTuerDlg.h"
#include "widgets/MediaPictures.h"
#include "widgets/TPicture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <gtest/gtest.h>

using namespace faults;

namespace {

// Low byte first, as RIFF and BMP both store their numbers: le16(85) gives the bytes 0x55 0x00. A
// zero byte stays in the string instead of ending it.
std::string le16(int v)
{
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
std::string le32(std::uint32_t v)
{
    std::string s;
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// A 16-bit mono PCM WAV of n samples.
std::string GoodWav(int samples = 800)
{
    // The fmt chunk is 24 bytes, 8 of header and 16 of body. It follows the 12-byte RIFF header,
    // so the format tag lies at offset 20 and the channel count at 22; the cases below patch the
    // file at those offsets and must move with any change here.
    std::string fmt = "fmt " + le32(16) + le16(1) + le16(1) + le32(8000) + le32(16000) + le16(2) + le16(16);
    std::string data = "data" + le32(static_cast<std::uint32_t>(samples * 2)) + std::string(samples * 2, '\0');
    // The RIFF size leaves out the tag and the size field itself: 800 samples give 4 + 24 + 1608 =
    // 1636 in a file of 1644 bytes.
    return "RIFF" + le32(static_cast<std::uint32_t>(4 + fmt.size() + data.size())) + "WAVE" + fmt + data;
}

// A 24-bit BMP header for w x h with the given pixel bytes after it.
std::string BmpHeader(std::int32_t w, std::int32_t h, std::uint32_t pixelBytes)
{
    // A negative width goes in as its two's complement, so -4 becomes 0xFFFFFFFC. pixelBytes is
    // only what the header claims; the caller appends the pixels or leaves them out.
    std::string info = le32(40) + le32(static_cast<std::uint32_t>(w)) + le32(static_cast<std::uint32_t>(h)) + le16(1) +
                       le16(24) + le32(0) + le32(pixelBytes) + le32(2835) + le32(2835) + le32(0) + le32(0);
    // 54 is the offset of the pixels, 14 bytes of file header plus 40 of info header. The size is
    // added in 32 bits and wraps for the huge case: 0xFFFFFFF0 + 54 is stored as 38.
    return "BM" + le32(14 + 40 + pixelBytes) + le32(0) + le32(54) + info;
}

std::string GoodBmp()
{
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "BMP");
    return bytes.toStdString();
}

struct BadMedia {
    // Becomes the suffix of the test's name, so it must be unique within its list and hold only
    // letters, digits or underscores.
    const char* name;
    std::string bytes;
};

class NotAWav : public FaultFixture, public ::testing::WithParamInterface<BadMedia> {};

TEST_P(NotAWav, OpenFailsWithABadFileErrorAndText)
{
    const fs::path file = root_ / "0.WAV";
    WriteBytes(file, GetParam().bytes);
    TMediaPlayer player;
    player.SetFileName(file.string());
    EXPECT_FALSE(player.Open());
    EXPECT_EQ(player.Error(), TMediaPlayer::ErrBadFile);
    EXPECT_FALSE(player.ErrorText().empty());
    EXPECT_FALSE(player.IsOpen());
    // Nothing to play, and asking to play says so instead of hanging.
    EXPECT_FALSE(player.Play());
    EXPECT_NE(player.Error(), TMediaPlayer::NoError);
    player.Close();
    EXPECT_EQ(ReadBytes(file), GetParam().bytes);
}

// headerOnly stops after 30 bytes, in the middle of the byte rate at offsets 28 to 31. The bitmap
// case is a complete 2 x 2 picture: 6 bytes a row, padded to 8, make 16.
INSTANTIATE_TEST_SUITE_P(
    Files, NotAWav,
    ::testing::Values(BadMedia{"text", "Dies ist kein Klang.\r\n"}, BadMedia{"empty", ""},
                      BadMedia{"bitmap", BmpHeader(2, 2, 16) + std::string(16, '\x7f')},
                      BadMedia{"riffWithoutFmt", "RIFF" + le32(4) + "WAVE"},
                      BadMedia{"headerOnly", GoodWav().substr(0, 30)},
                      BadMedia{"zeroChannels", [] {
                                   std::string w = GoodWav();
                                   w.replace(22, 2, le16(0));
                                   return w;
                               }()},
                      BadMedia{"compressed", [] {
                                   std::string w = GoodWav();
                                   w.replace(20, 2, le16(85)); // MPEG layer 3
                                   return w;
                               }()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FaultFixture, AWavThatIsOneOpensOrLacksOnlyTheDevice)
{
    const fs::path file = root_ / "0.WAV";
    WriteBytes(file, GoodWav());
    TMediaPlayer player;
    player.SetFileName(file.string());
    // A machine without a sound device may fail to open even a good file. Then only the reason
    // counts: it must not be the file.
    if (!player.Open()) {
        EXPECT_NE(player.Error(), TMediaPlayer::ErrBadFile) << player.ErrorText();
    }
    player.Close();
}

class NotABmp : public FaultFixture, public ::testing::WithParamInterface<BadMedia> {};

TEST_P(NotABmp, LoadsNoPictureAndLeavesTheControlEmpty)
{
    const fs::path file = root_ / "Titel.bmp";
    WriteBytes(file, GetParam().bytes);
    const std::string dir = WithTrailingBackslash(root_.string());
    EXPECT_TRUE(LoadMediaPicture(dir, "Titel.bmp").isNull());
    TPicture picture(nullptr, 0, 0, 100, 100);
    EXPECT_FALSE(picture.LoadFromFile(dir, "titel.bmp"));
    EXPECT_FALSE(picture.HasPicture());
    picture.grab(); // painting an empty control is fine
    EXPECT_EQ(ReadBytes(file), GetParam().bytes);
}

// A 4 x 4 picture needs 4 rows of 12 bytes, the 48 that headerOnly promises and does not deliver.
// huge would need 40000 * 3 * 40000 bytes, more than 32 bits can hold.
INSTANTIATE_TEST_SUITE_P(Files, NotABmp,
                         ::testing::Values(BadMedia{"text", "Dies ist kein Bild."}, BadMedia{"empty", ""},
                                           BadMedia{"wav", GoodWav(16)},
                                           BadMedia{"headerOnly", BmpHeader(4, 4, 48)},
                                           // Claims 40000 x 40000 pixels, about 4.8 GB.
                                           BadMedia{"huge", BmpHeader(40000, 40000, 0xFFFFFFF0u) + std::string(64, 'x')},
                                           BadMedia{"negativeWidth", BmpHeader(-4, 4, 48) + std::string(48, 'x')}),
                         [](const auto& info) { return std::string(info.param.name); });

// The name is asked for in capitals while the file is Titel.bmp, so the lookup must ignore case
// even on a file system that does not.
TEST_F(FaultFixture, ABmpThatIsOneLoads)
{
    WriteBytes(root_ / "Titel.bmp", GoodBmp());
    EXPECT_FALSE(LoadMediaPicture(WithTrailingBackslash(root_.string()), "TITEL.BMP").isNull());
}

// ---- door screen ----

class DoorScreenFaults : public FaultFixture {
protected:
    void SetUp() override
    {
        FaultFixture::SetUp();
        fs::create_directories(root_ / "settings");
        qputenv("QUORVEL_SETTINGS_DIR", QByteArray::fromStdString((root_ / "settings").string()));
    }
    // The name handler is static and the environment variable belongs to the process, so both
    // would carry over into the next test if left set.
    void TearDown() override
    {
        TTuerDlg::SetNameInput(nullptr);
        qunsetenv("QUORVEL_SETTINGS_DIR");
        FaultFixture::TearDown();
    }
    void Answer(const QString& name)
    {
        // The name is captured by copy because the handler is called after Answer has returned.
        TTuerDlg::SetNameInput([name](QWidget*, const QString&, const QString&) { return std::optional<QString>(name); });
    }
};

class PathCharacterName : public DoorScreenFaults, public ::testing::WithParamInterface<const char*> {};

TEST_P(PathCharacterName, IsRefusedLikeAnEmptyNameAndWritesNothingAnywhere)
{
    // A folder beside the data folder that a name like "../x" would reach.
    const Snapshot rootBefore = TakeSnapshot(root_);
    Answer(QString::fromUtf8(GetParam()));
    TTuerDlg dlg;
    EXPECT_FALSE(dlg.AddUser(2));
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_EQ(messages_.messages()[0].text, "Bitte geben Sie einen Namen ein!");
    EXPECT_EQ(messages_.messages()[0].kind, mtWarning);
    EXPECT_FALSE(dlg.LoggedIn());
    EXPECT_EQ(dlg.KeyText(2), TTuerDlg::kFreeKeyText);
    EXPECT_TRUE(fs::is_empty(root_ / "data"));
    EXPECT_EQ(TakeSnapshot(root_), rootBefore);
    // Counts at every depth, so a new empty folder shows up as well as a new file.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::recursive_directory_iterator(root_))
        ++entries;
    EXPECT_EQ(entries, 2u) << "only the data and settings folders";
}

// Separators, drive prefixes, names of dots only, characters Windows forbids, control characters
// and reserved device names. Such strings cannot be test names, so gtest numbers the cases.
INSTANTIATE_TEST_SUITE_P(Names, PathCharacterName,
                         ::testing::Values("../Anna", "..\\Anna", "a/b", "C:\\Daten\\Anna", "C:Anna", "/tmp/Anna",
                                           "..", "...", "Anna*", "Anna?", "\"Anna\"", "<Anna>", "An|na",
                                           "An\x01na", "An\tna", "Anna\x7f", "CON", "nul.txt"));

TEST_F(DoorScreenFaults, BrokenUserFileEndsTheLoginWithTheSupportMessage)
{
    MakeDetectiveWithHistory();
    WriteBytes(Data("user.lst"), "Anna\r\n\r\n\r\n\r\n");
    const std::string whole = ReadBytes(Data("Anna.mnu"));
    // Half a user file is left while user.lst still names Anna, so the key looks usable until it
    // is opened.
    WriteBytes(Data("Anna.mnu"), whole.substr(0, whole.size() / 2));
    const Snapshot before = TakeSnapshot(root_ / "data");

    TTuerDlg dlg;
    dlg.LoadUserNames();
    ASSERT_EQ(dlg.KeyText(1), "Anna");
    EXPECT_FALSE(dlg.Opened(1));
    EXPECT_TRUE(dlg.AccessFailed());
    EXPECT_FALSE(dlg.LoggedIn());
    // Other messages may come first, but the support message must be the last one.
    ASSERT_GE(messages_.messages().size(), 1u);
    const RecordedMessage& last = messages_.messages().back();
    EXPECT_TRUE(last.text.starts_with("Die Benutzerinformationen sind nicht verfügbar! \n\rBitte wenden Sie sich an: "))
        << last.text;
    EXPECT_EQ(last.kind, mtError);
    EXPECT_EQ(TakeSnapshot(root_ / "data"), before);
}

} // namespace
