/*
 * Checks the user file in both directions against bytes laid out by hand: a 10-byte header with
 * magic text and user count, then the users one after another. A user takes 2379 bytes plus 256
 * for each listed file, and the lists push the later fields back. Parsing reports a wrong magic
 * and a file that ends too early as different statuses.
 */
#include "UsersFixture.h"

#include "users/UserFile.h"

#include <gtest/gtest.h>

using namespace users_test;

namespace {

// Offsets inside one user without list entries.
constexpr std::size_t kNameAt = 0, kRegisteredAt = 256, kReservedAt = 264, kTeleCountAt = 265, kMemoCountAt = 267,
                      kWortCountAt = 269, kBildCountAt = 271, kSummariesAt = 273, kEntriesAt = 1297, kDoorAt = 2353,
                      kTeleStartAt = 2355, kMemoStartAt = 2367;

// The magic is a length byte of 7 and seven characters, which puts the two-byte count at offset 8.
std::string Header(std::uint16_t count)
{
    std::string b = std::string("\x07Quorvel", 8) + std::string(2, '\0');
    Put16(b, 8, count);
    return b;
}

// A user laid out by offsets, with one telephone file listed (so the lists
// shift the rest by 256).
std::string UserWithOneTeleFile()
{
    std::string u(2379 + 256, '\0');
    PutName(u, kNameAt, "Anna");
    PutF64(u, kRegisteredAt, 38421.0);
    Put16(u, kTeleCountAt, 1);
    PutName(u, kTeleCountAt + 2, "/d/AnnaTS_05_03.dat");
    // The one listed name sits right behind its count, so the fields from the memo count onward
    // move by its 256 bytes.
    const std::size_t shift = 256;
    Put16(u, kMemoCountAt + shift, 0);
    Put16(u, kWortCountAt + shift, 0);
    Put16(u, kBildCountAt + shift, 0);
    const char* codes[] = {"TS", "BS", "WS", "BK"};
    for (int k = 0; k < 4; ++k)
        PutName(u, kSummariesAt + shift + k * 256, std::string("/d/Anna") + codes[k] + ".dat");
    // Only the first of the four current-file entries is filled. Each takes 8 bytes of date and
    // 256 of path, and the other three stay zero, as a default entry is encoded.
    PutF64(u, kEntriesAt + shift, 38421.5);
    PutName(u, kEntriesAt + shift + 8, "/d/AnnaTS_05_03.dat");
    Put16(u, kDoorAt + shift, 2);
    for (int m = 0; m < 3; ++m) {
        Put32(u, kTeleStartAt + shift + m * 4, static_cast<std::uint32_t>(4 + m));
        Put32(u, kMemoStartAt + shift + m * 4, static_cast<std::uint32_t>(1 + m));
    }
    return u;
}

} // namespace

TEST(UserFile, EmptyFileIsMagicAndZeroCount)
{
    EXPECT_EQ(EncodeUserFile({}), Header(0));
    EXPECT_EQ(EncodeUserFile({}).size(), kUserFileHeaderSize);
}

TEST(UserFile, UserLayoutMatchesOffsets)
{
    auto user = std::make_unique<tUser>();
    user->Name = "Anna";
    user->RegisteredOn = 38421.0;
    user->TeleFiles = {"/d/AnnaTS_05_03.dat"};
    user->TeleSummaryFile = "/d/AnnaTS.dat";
    user->MemoSummaryFile = "/d/AnnaBS.dat";
    user->WortSummaryFile = "/d/AnnaWS.dat";
    user->BildSummaryFile = "/d/AnnaBK.dat";
    user->TeleCurrent = {38421.5, "/d/AnnaTS_05_03.dat"};
    user->DoorIndex = 2;
    // Element 0 is not stored; the file holds the three values for modes 1 to 3, here 4, 5 and 6.
    user->TeleStartLen = {0, 4, 5, 6};
    user->MemoStartLen = {0, 1, 2, 3};
    std::vector<std::unique_ptr<tUser>> users;
    users.push_back(std::move(user));
    EXPECT_EQ(EncodeUserFile(users), Header(1) + UserWithOneTeleFile());
}

TEST(UserFile, ParsesEveryField)
{
    std::vector<std::unique_ptr<tUser>> users;
    ASSERT_EQ(ParseUserFile(Header(1) + UserWithOneTeleFile(), users), UserFileStatus::Ok);
    ASSERT_EQ(users.size(), 1u);
    const tUser& u = *users[0];
    EXPECT_EQ(u.Name, "Anna");
    EXPECT_DOUBLE_EQ(u.RegisteredOn, 38421.0);
    EXPECT_EQ(u.TeleFiles, std::vector<std::string>{"/d/AnnaTS_05_03.dat"});
    EXPECT_TRUE(u.MemoFiles.empty());
    EXPECT_EQ(u.BildSummaryFile, "/d/AnnaBK.dat");
    EXPECT_DOUBLE_EQ(u.TeleCurrent.LastWritten, 38421.5);
    EXPECT_EQ(u.TeleCurrent.Path, "/d/AnnaTS_05_03.dat");
    EXPECT_EQ(u.MemoCurrent.Path, "");
    EXPECT_EQ(u.DoorIndex, 2);
    EXPECT_EQ(u.TeleStartLen[3], 6);
    EXPECT_EQ(u.MemoStartLen[2], 2);
}

// The wrong length byte decides even when it is the only byte of the file. A correct magic that is
// merely cut short is a read error instead, as the next test shows.
TEST(UserFile, MagicMismatchIsNotAUserFile)
{
    std::vector<std::unique_ptr<tUser>> users;
    std::string good = Header(0);
    std::string wrongLength = good;
    wrongLength[0] = 6;
    std::string wrongText = good;
    wrongText[3] = 'x';
    EXPECT_EQ(ParseUserFile(wrongLength, users), UserFileStatus::BadMagic);
    EXPECT_EQ(ParseUserFile(wrongText, users), UserFileStatus::BadMagic);
    EXPECT_EQ(ParseUserFile(std::string(1, '\x06'), users), UserFileStatus::BadMagic);
}

// The cuts fall inside the magic (0, 3), before and inside the user count (8, 9), before the first
// user (10), inside a name (200), between the two bytes of the telephone count (10 + 266), inside
// the listed path (10 + 400), further on in the user, and one byte before the end.
TEST(UserFile, EveryCutIsAReadErrorAndYieldsNoUsers)
{
    std::string full = Header(1) + UserWithOneTeleFile();
    for (std::size_t cut :
         {std::size_t{0}, std::size_t{3}, std::size_t{8}, std::size_t{9}, std::size_t{10}, std::size_t{200},
          std::size_t{10 + 266}, std::size_t{10 + 400}, std::size_t{2000}, full.size() - 1}) {
        std::vector<std::unique_ptr<tUser>> users;
        // The list starts with a user in it, so the check below proves that a failed parse also
        // clears what the caller passed in.
        users.push_back(std::make_unique<tUser>());
        EXPECT_EQ(ParseUserFile(std::string_view(full).substr(0, cut), users), UserFileStatus::ReadError)
            << "cut at " << cut;
        EXPECT_TRUE(users.empty());
    }
}

// 65535 users would need at least 65535 * 2379 bytes, about 156 million, and 65535 list entries
// about 16.8 million, while the file holds 2645.
TEST(UserFile, AbsurdCountsAreRefusedBeforeAllocating)
{
    std::vector<std::unique_ptr<tUser>> users;
    EXPECT_EQ(ParseUserFile(Header(0xFFFF) + UserWithOneTeleFile(), users), UserFileStatus::ReadError);

    std::string user = UserWithOneTeleFile();
    Put16(user, kTeleCountAt, 0xFFFF);
    EXPECT_EQ(ParseUserFile(Header(1) + user, users), UserFileStatus::ReadError);
    EXPECT_TRUE(users.empty());
}

// A name field is one length byte and 255 characters, so 300 characters are cut to 255 and the
// user still takes 2379 bytes.
TEST(UserFile, NameFieldKeepsTheFirst255Characters)
{
    auto user = std::make_unique<tUser>();
    user->TeleSummaryFile = std::string(300, 'p');
    std::vector<std::unique_ptr<tUser>> users;
    users.push_back(std::move(user));
    std::string bytes = EncodeUserFile(users);
    ASSERT_EQ(bytes.size(), 10u + 2379u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[10 + kSummariesAt]), 255);

    std::vector<std::unique_ptr<tUser>> back;
    ASSERT_EQ(ParseUserFile(bytes, back), UserFileStatus::Ok);
    EXPECT_EQ(back[0]->TeleSummaryFile, std::string(255, 'p'));
}

TEST(UserFile, UmlautsAreStoredInWindows1252)
{
    auto user = std::make_unique<tUser>();
    user->Name = "Jürgen";
    std::vector<std::unique_ptr<tUser>> users;
    users.push_back(std::move(user));
    std::string bytes = EncodeUserFile(users);
    // The name starts right after the 10-byte header. Its length byte is 6 because the umlaut
    // takes the single byte FC in the file; parsing must turn it back into the form used in
    // memory.
    EXPECT_EQ(bytes.substr(10, 7), std::string("\x06J\xFCrgen", 7));
    std::vector<std::unique_ptr<tUser>> back;
    ASSERT_EQ(ParseUserFile(bytes, back), UserFileStatus::Ok);
    EXPECT_EQ(back[0]->Name, "Jürgen");
}
