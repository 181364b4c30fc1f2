/*
 * Turns a credits text into names on fixed screen rows. ReadCreditsFile finds the file and has
 * ParseCredits split it, CreditRowNames then assigns the pairs to rows by role, and CreditRowTops
 * works out the row positions independently of the names.
 */
#include "results/help/Credits.h"

#include "core/Paths.h"

// The index is the row number, so "Sprecher:" has to stay at kSpeakerRow, with the empty entry for
// a second name directly below.
const std::array<const char*, kCreditRows> kCreditRoles = {
    "Idee und Herausgeber:", "Programmierung:", "Musik:", "Sprecher:", "", "Zeichnungen:", "Programmdesign:"};

namespace {
std::string trim(std::string_view s)
{
    std::size_t a = 0;
    std::size_t b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r'))
        ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r'))
        --b;
    return std::string(s.substr(a, b - a));
}

// "Musik" and "Musik:" both give 2; upper and lower case must match. An unknown role gives -1.
int rowOfRole(const std::string& role)
{
    for (int i = 0; i < kCreditRows; ++i) {
        std::string r = kCreditRoles[i];
        if (role == r || (!r.empty() && r.back() == ':' && role + ':' == r))
            return i;
    }
    return -1;
}
} // namespace

std::vector<tCredit> ParseCredits(std::string_view utf8)
{
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF")
        utf8.remove_prefix(3);
    std::vector<tCredit> out;
    while (!utf8.empty()) {
        std::size_t end = utf8.find('\n');
        // Without a final line feed end is npos: the line takes all the rest and the next
        // statement empties the text, which ends the loop.
        std::string_view line = utf8.substr(0, end);
        utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
        std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos || line.substr(0, 1) == "#")
            continue;
        out.push_back(tCredit{trim(line.substr(0, tab)), trim(line.substr(tab + 1))});
    }
    return out;
}

std::vector<tCredit> ReadCreditsFile(const std::vector<std::string>& folders)
{
    for (const std::string& folder : folders) {
        if (folder.empty())
            continue;
        std::string path = FindFileNoCase(folder, "credits.txt");
        std::string bytes;
        // A file that cannot be read does not end the search; the next folder is tried.
        if (FileExists(path) && ReadWholeFile(path, bytes))
            return ParseCredits(bytes);
    }
    return {};
}

std::array<std::string, kCreditRows> CreditRowNames(const std::vector<tCredit>& credits)
{
    std::array<std::string, kCreditRows> names;
    for (const tCredit& c : credits) {
        int row = rowOfRole(c.role);
        if (row < 0 || c.name.empty())
            continue;
        // A second "Sprecher" moves to row 4 and a third is dropped.
        if (names[row].empty()) {
            names[row] = c.name;
        } else if (row + 1 < kCreditRows && kCreditRoles[row + 1][0] == '\0' && names[row + 1].empty()) {
            names[row + 1] = c.name;
        }
    }
    return names;
}

std::array<int, kCreditRows> CreditRowTops(int screenHeight, int rowHeight)
{
    // For height 768 and row height 30 the step is 51 and the speaker top 384 - 15 = 369, so row 0
    // lies at 369 - 153 = 216.
    const int step = screenHeight / 15;
    const int speaker = screenHeight / 2 - rowHeight / 2;
    std::array<int, kCreditRows> tops{};
    for (int i = 0; i < kCreditRows; ++i)
        tops[i] = speaker + (i - kSpeakerRow) * step;
    return tops;
}
