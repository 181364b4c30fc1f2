/*
 * Builds category sets in memory and, separately, the bytes of set files. MakeSet and
 * MakeExampleSet fill a tConfig directly; GridRecord makes a SetRecord that BuildSetFile lays out
 * with the small put helpers. These write at given offsets into a string that already has its full
 * length, so RecordSize has to match what BuildSetFile writes for a record.
 */
#include "keeptrack/KatFixtures.h"

#include <cstring>
#include <stdexcept>

namespace katfix {

std::shared_ptr<tConfig> MakeSet(int categories, int items)
{
    // Labels take one column, headings and articles two rows, so 4 categories with 4 items need 5
    // columns and 6 rows.
    if (categories + 1 > kGridSize || items + 2 > kGridSize)
        throw std::invalid_argument("set does not fit the grid");
    auto set = std::make_shared<tConfig>();
    set->Name = "Test";
    set->ColCount = static_cast<std::uint16_t>(categories + 1);
    set->RowCount = static_cast<std::uint16_t>(items + 2);
    set->Cells[1][1].Text = "Name";
    for (int k = 1; k <= categories; ++k) {
        set->Cells[1][k + 1].Text = "Kat" + std::to_string(k);
        set->Cells[2][k + 1].Text = "der";
        for (int i = 1; i <= items; ++i)
            set->Cells[i + 2][k + 1].Text = "K" + std::to_string(k) + "I" + std::to_string(i);
    }
    return set;
}

std::shared_ptr<tConfig> MakeExampleSet()
{
    auto set = std::make_shared<tConfig>();
    set->ColCount = 5;
    set->RowCount = 6;
    const char* grid[6][5] = {
        {"Name", "Kleidung", "Stadt", "Auffälligkeiten", "Haarfarbe"},
        {"", "die", "die", "die", "die"},
        {"", "Mantel", "München", "Narbe", "schwarz"},
        {"", "Sakko", "Köln", "Gips", "braun"},
        {"", "Weste", "Frankfurt", "Mütze", "blond"},
        {"", "Windjacke", "Berlin", "Sonnenbrille", "grau"},
    };
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c)
            set->Cells[r + 1][c + 1].Text = grid[r][c];
    return set;
}

// Cells are appended row by row, the order in which BuildSetFile writes them. Prefix "A" gives
// "AKat2" as the heading of column 3 and "A2_1" as the first item below its article.
SetRecord GridRecord(const std::string& name, int rows, int cols, const std::string& prefix)
{
    SetRecord r;
    r.name = name;
    r.rows = rows;
    r.cols = cols;
    for (int row = 1; row <= rows; ++row)
        for (int col = 1; col <= cols; ++col) {
            if (row == 1)
                r.cells.push_back(col == 1 ? "Name" : prefix + "Kat" + std::to_string(col - 1));
            else if (row == 2)
                r.cells.push_back(col == 1 ? "" : "die");
            else
                r.cells.push_back(col == 1 ? "" : prefix + std::to_string(col - 1) + "_" + std::to_string(row - 2));
        }
    return r;
}

namespace {
void put16(std::string& b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}

void put32(std::string& b, std::size_t at, std::int32_t v)
{
    // Shifting the unsigned value keeps negative numbers well defined: -1 becomes four FF bytes.
    auto u = static_cast<std::uint32_t>(v);
    for (int k = 0; k < 4; ++k)
        b[at + static_cast<std::size_t>(k)] = static_cast<char>((u >> (8 * k)) & 0xFF);
}

// A field takes 256 bytes, one for the length and up to 255 for the text; a longer text would run
// into the next field.
void putShortString(std::string& b, std::size_t at, const std::string& text)
{
    b[at] = static_cast<char>(text.size());
    std::memcpy(&b[at + 1], text.data(), text.size());
    // The unused tail of the field is garbage in real files.
    for (std::size_t k = text.size() + 1; k < 256; ++k)
        b[at + k] = 'x';
}

// A zero or negative count is still written to the file as given but brings no lines with it.
std::size_t lineCount(const SetRecord& r)
{
    return r.introCount > 0 ? static_cast<std::size_t>(r.introCount) : 0;
}
} // namespace

std::size_t RecordSize(const SetRecord& r)
{
    // 264 is 256 for the name, 2 each for rows and columns and 4 for the intro count. A 6 x 5 grid
    // without intro takes 264 + 256 * 30 = 7944 bytes.
    return 264 + 256 * static_cast<std::size_t>(r.rows * r.cols) + 256 * lineCount(r);
}

std::string BuildSetFile(const std::vector<SetRecord>& sets, std::int32_t displayTime, int setCount)
{
    std::size_t size = 2 + 104;
    for (const auto& r : sets)
        size += RecordSize(r);
    std::string b(size, '\0');
    // A negative setCount stands for the true number of records; other values are written as
    // given, so a file can claim more or fewer sets than it holds.
    put16(b, 0, static_cast<std::uint16_t>(setCount < 0 ? static_cast<int>(sets.size()) : setCount));
    std::size_t at = 2;
    for (const auto& r : sets) {
        putShortString(b, at, r.name);
        put16(b, at + 256, static_cast<std::uint16_t>(r.rows));
        put16(b, at + 258, static_cast<std::uint16_t>(r.cols));
        for (std::size_t k = 0; k < static_cast<std::size_t>(r.rows * r.cols); ++k)
            putShortString(b, at + 260 + 256 * k, k < r.cells.size() ? r.cells[k] : std::string());
        const std::size_t countAt = at + 260 + 256 * static_cast<std::size_t>(r.rows * r.cols);
        put32(b, countAt, r.introCount);
        for (std::size_t k = 0; k < lineCount(r); ++k)
            putShortString(b, countAt + 4 + 256 * k, k < r.intro.size() ? r.intro[k] : std::string());
        at += RecordSize(r);
    }
    put32(b, size - 104, displayTime);
    for (std::size_t k = size - 100; k < size; ++k)
        b[k] = '\0';
    return b;
}

} // namespace katfix
