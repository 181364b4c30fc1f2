/*
 * Compiles a readable set description into the binary file in three steps: ParseSetSource collects
 * the statements, ValidateSets checks the grids, and EncodeSetFile writes the bytes through
 * Writer. The parser accepts grids of any shape and leaves their checks to the second step. The
 * encoder takes its column count from the first row, so it has to run on data that has passed
 * validation.
 */
#include "SetFileSource.h"

#include <cstdint>
#include <fstream>

#include "core/Win1252.h"

namespace {

// One length byte plus at most 255 bytes of text.
constexpr std::size_t kShortStringField = 256;
constexpr std::size_t kSettingsBlock = 104;
constexpr int kMaxGrid = 10;
constexpr int kLongestSequence = 10; // items a single exercise may show

std::string Trim(const std::string& s)
{
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return {};
    const auto b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Keeps empty cells, so that columns do not shift: "a||b" gives three cells, "a|" gives two, and
// an empty string gives one empty cell.
std::vector<std::string> SplitCells(const std::string& s)
{
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const auto bar = s.find('|', start);
        cells.push_back(Trim(s.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
        if (bar == std::string::npos)
            return cells;
        start = bar + 1;
    }
}

// Collects the file in memory. Integers are split by shifts, which makes the output little-endian
// on any host: 1500 as a 32-bit value becomes DC 05 00 00.
class Writer {
public:
    void u16(std::uint16_t v)
    {
        bytes += static_cast<char>(v & 0xFF);
        bytes += static_cast<char>(v >> 8);
    }
    void i32(std::int32_t v)
    {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>((u >> (8 * i)) & 0xFF);
    }
    // Length byte, text, zero filling up to the fixed field size.
    bool shortString(const std::string& utf8, std::string* error)
    {
        const auto cp = Utf8ToCp1252(utf8);
        if (!cp) {
            *error = "text without a Windows-1252 form: " + utf8;
            return false;
        }
        // The limit applies to the converted bytes: an umlaut counts once here, though it takes
        // two bytes in UTF-8.
        if (cp->size() > kShortStringField - 1) {
            *error = "text longer than 255 characters: " + utf8;
            return false;
        }
        // "Hut" is stored as the byte 3, three letters and 252 zeros, together 256 bytes.
        bytes += static_cast<char>(cp->size());
        bytes += *cp;
        bytes.append(kShortStringField - 1 - cp->size(), '\0');
        return true;
    }
    std::string bytes;
};

} // namespace

// Adds to what out already holds and may leave it partly filled on failure. A missing DisplayTime
// keeps the value it had, which is 0 in a fresh object and is refused by ValidateSets.
bool ParseSetSource(const std::string& path, SetFileSource& out, std::string* error)
{
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::string line;
    int no = 0;
    auto fail = [&](const std::string& what) {
        *error = path + ":" + std::to_string(no) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++no;
        // Intro text is not trimmed later, so a carriage return from a CRLF file would end up in
        // the story.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string t = Trim(line);
        if (t.empty() || t[0] == '#')
            continue;
        // The first colon alone separates the keyword, so later ones belong to the value, as in
        // "intro: Er sagte: Halt".
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            return fail("expected 'keyword: value'");
        const std::string key = Trim(line.substr(0, colon));
        std::string value = line.substr(colon + 1);
        // Drops just the one blank after the colon; further indentation of an intro line survives.
        if (!value.empty() && value[0] == ' ')
            value.erase(0, 1);
        if (key == "DisplayTime") {
            try {
                out.displayTime = std::stoi(value);
            } catch (...) {
                return fail("DisplayTime is not a number");
            }
        } else if (key == "set") {
            out.sets.push_back({Trim(value), {}, {}, no});
        } else if (key == "row" || key == "intro") {
            // Rows and intro lines belong to the set opened last, so there must be one.
            if (out.sets.empty())
                return fail(key + " before the first set");
            if (key == "row")
                out.sets.back().rows.push_back(SplitCells(value));
            else
                out.sets.back().intro.push_back(value); // blanks inside the story are kept
        } else {
            return fail("unknown keyword '" + key + "'");
        }
    }
    return true;
}

bool ValidateSets(const SetFileSource& src, const std::function<bool(const std::string&)>& itemCheck,
                  std::string* error)
{
    // The upper limit comes from the set count being stored in 16 bits.
    if (src.sets.empty() || src.sets.size() > 0xFFFF) {
        *error = "a set file needs at least one set";
        return false;
    }
    if (src.displayTime <= 0) {
        *error = "DisplayTime must be positive";
        return false;
    }
    for (const auto& set : src.sets) {
        const std::string where = "set '" + set.name + "' (line " + std::to_string(set.line) + "): ";
        const int rows = static_cast<int>(set.rows.size());
        const int cols = rows > 0 ? static_cast<int>(set.rows[0].size()) : 0;
        if (rows < 3 || rows > kMaxGrid || cols < 2 || cols > kMaxGrid) {
            *error = where + "the grid must have 3..10 rows and 2..10 columns";
            return false;
        }
        // The first two rows and the first column hold no items: 5 rows by 5 columns leave 3 * 4 =
        // 12 and pass, 4 rows by 5 leave 8 and are refused.
        if ((rows - 2) * (cols - 1) < kLongestSequence) {
            *error = where + "fewer items than the longest sequence";
            return false;
        }
        for (int r = 0; r < rows; ++r) {
            if (static_cast<int>(set.rows[r].size()) != cols) {
                *error = where + "row " + std::to_string(r + 1) + " has a different number of cells";
                return false;
            }
            // The first column is not checked and may be blank.
            for (int c = 1; c < cols; ++c) {
                const std::string& cell = set.rows[r][c];
                if (cell.empty()) {
                    *error = where + "empty cell in row " + std::to_string(r + 1);
                    return false;
                }
                // Rows 0 and 1 carry category names and articles, which need no item check. An
                // empty function switches the check off.
                if (r >= 2 && itemCheck && !itemCheck(cell)) {
                    *error = where + "item '" + cell + "' is not available";
                    return false;
                }
            }
        }
    }
    return true;
}

// Needs at least one row in a set, since rows[0] gives the column count. The caller's string is
// replaced only on success.
bool EncodeSetFile(const SetFileSource& src, std::string& bytes, std::string* error)
{
    Writer w;
    w.u16(static_cast<std::uint16_t>(src.sets.size()));
    for (const auto& set : src.sets) {
        if (!w.shortString(set.name, error))
            return false;
        w.u16(static_cast<std::uint16_t>(set.rows.size()));    // R first ...
        w.u16(static_cast<std::uint16_t>(set.rows[0].size())); // ... then C
        for (const auto& row : set.rows)
            for (const auto& cell : row)
                if (!w.shortString(cell, error))
                    return false;
        w.i32(static_cast<std::int32_t>(set.intro.size()));
        for (const auto& line : set.intro)
            if (!w.shortString(line, error))
                return false;
    }
    const std::size_t settingsStart = w.bytes.size();
    w.i32(src.displayTime);
    // Fills up from the bytes written since settingsStart: after the 4 bytes of the display time,
    // 100 zeros follow.
    w.bytes.append(kSettingsBlock - (w.bytes.size() - settingsStart), '\0'); // reserved
    bytes = std::move(w.bytes);
    return true;
}
