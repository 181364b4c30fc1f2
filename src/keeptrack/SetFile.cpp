/*
 * Turns the raw bytes of a set file into tConfig objects in one forward pass: the count, each set
 * through readSet, then the settings block. The steps share one ByteReader, so each must consume
 * exactly its own fields or the next starts at the wrong offset. Sizes and counts are checked
 * before the loops that rely on them.
 */
#include "keeptrack/SetFile.h"

#include "core/Binary.h"

namespace {
std::string truncatedText(const std::string& fileLabel)
{
    return "Die Datei " + fileLabel + " ist unvollständig.";
}

// A set must fit the 10 x 10 grid and hold enough items for the longest
// exercise; anything else cannot make a sensible series.
bool validGrid(int rows, int cols)
{
    if (rows < kFirstItemRow || rows > kGridSize || cols < kFirstCategoryColumn || cols > kGridSize)
        return false;
    // Two rows and one column hold no items: 4 rows by 6 columns give 2 * 5 = 10 and pass, 3 by 10
    // give 1 * 9 = 9 and fail.
    return (rows - 2) * (cols - 1) >= kMaxItemCount;
}

bool readSet(ByteReader& in, const std::string& fileLabel, int number, tConfig& set, std::string& error)
{
    set.Name = in.nameField();
    const int rows = in.u16();
    const int cols = in.u16();
    if (in.failed()) {
        error = truncatedText(fileLabel);
        return false;
    }
    if (!validGrid(rows, cols)) {
        error = "Der Kategoriensatz " + std::to_string(number) + " in " + fileLabel + " hat " + std::to_string(rows) +
                " Zeilen und " + std::to_string(cols) +
                " Spalten; erlaubt sind 3 bis 10 Zeilen, 2 bis 10 Spalten und mindestens 10 Begriffe.";
        return false;
    }
    // Asks for the whole grid up front, 24 name fields for 4 by 6, so the cell loop below needs no
    // check of its own.
    if (in.remaining() < static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols) * kNameFieldSize) {
        error = truncatedText(fileLabel);
        return false;
    }
    set.RowCount = static_cast<std::uint16_t>(rows);
    set.ColCount = static_cast<std::uint16_t>(cols);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            set.Cells[r][c].Text = in.nameField();
    const std::int32_t lineCount = in.i32();
    // Checked before reading, so an absurd count cannot make the reader loop.
    if (in.failed() || (lineCount > 0 && in.remaining() / kNameFieldSize < static_cast<std::size_t>(lineCount))) {
        error = truncatedText(fileLabel);
        return false;
    }
    // A negative count passes the check above and yields no intro lines, as the loop body then
    // never runs.
    for (std::int32_t k = 0; k < lineCount; ++k)
        set.IntroLines.push_back(in.nameField());
    return true;
}
} // namespace

bool ParseCategorySets(std::string_view bytes, const std::string& fileLabel, bool checkDisplayTime,
                       tSetFileContents& out, std::string& error)
{
    // Emptied first and filled only in the last step, so after a failure the caller finds no
    // half-read file in it.
    out = tSetFileContents{};
    error.clear();
    if (bytes.empty())
        return false;
    ByteReader in(bytes);
    const int setCount = in.u16();
    if (in.failed()) {
        error = truncatedText(fileLabel);
        return false;
    }
    if (setCount == 0) {
        error = "Die Datei " + fileLabel + " enthält keinen Kategoriensatz.";
        return false;
    }
    tSetFileContents contents;
    for (int k = 1; k <= setCount; ++k) {
        auto set = std::make_shared<tConfig>();
        if (!readSet(in, fileLabel, k, *set, error))
            return false;
        contents.Sets.push_back(std::move(set));
    }
    if (in.remaining() < kSettingsBlockSize) {
        error = truncatedText(fileLabel);
        return false;
    }
    contents.DisplayTime = in.i32();
    // The display time took 4 bytes of the block; the other 100 are passed over.
    in.skip(kSettingsBlockSize - 4);
    // LoadCategorySets asks for this test with words only, so a picture file may hold zero or a
    // negative time.
    if (checkDisplayTime && contents.DisplayTime <= 0) {
        error = "Die Anzeigezeit in " + fileLabel + " ist ungültig (" + std::to_string(contents.DisplayTime) + " ms).";
        return false;
    }
    out = std::move(contents);
    return true;
}
