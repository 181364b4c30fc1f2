#pragma once
// The names shown by the credits are installation data: a UTF-8 text file
// "credits.txt" with one credit per line, "role<TAB>name".
#include <array>
#include <string>
#include <string_view>
#include <vector>

struct tCredit {
    std::string role;
    std::string name;
};

// The rows of the credits from top to bottom; the fifth has no role of its
// own (a second name for the row above) and the last is never shown.
constexpr int kCreditRows = 7;
constexpr int kSpeakerRow = 3;
constexpr int kHiddenCreditRow = 6;
extern const std::array<const char*, kCreditRows> kCreditRoles;

// Lines without a tab and lines beginning with '#' (comments) are skipped;
// a byte order mark is allowed.
std::vector<tCredit> ParseCredits(std::string_view utf8);

// "credits.txt" from the first of the folders that has it; empty when none
// has (the window then shows no names).
std::vector<tCredit> ReadCreditsFile(const std::vector<std::string>& folders);

// The name of each row. A credit goes to the row of its role (the trailing
// colon may be left out); a second credit for a row fills the empty-role row
// below it when that is still free; credits of other roles are left out.
std::array<std::string, kCreditRows> CreditRowNames(const std::vector<tCredit>& credits);

// Tops of the rows for a screen height and a row height: the speaker row is
// centred, the others are one step (screen height div 15) apart.
std::array<int, kCreditRows> CreditRowTops(int screenHeight, int rowHeight);
