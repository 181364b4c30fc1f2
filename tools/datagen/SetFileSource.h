#pragma once
// The category-set files "std.cfg" and "bmp.cfg", compiled from readable
// text. Binary layout (little-endian, no padding; a short string is one
// length byte and up to 255 Windows-1252 characters in a 256-byte field):
//
//   u16 SetCount
//   SetCount times:
//     short string Name
//     u16 RowCount R          (rows before columns)
//     u16 ColCount C
//     R*C short strings       row by row: row 1 columns 1..C, row 2, ...
//     i32 IntroLineCount
//     IntroLineCount short strings
//   104-byte settings block: i32 DisplayTime (ms), 100 reserved zero bytes
//
// The grid: row 1 holds a label ("Name") and the category names, row 2 the
// article of each category for the question "Welches war <article> letzte
// <category>?", rows 3..R the items of each category's column.
#include <functional>
#include <string>
#include <vector>

struct CategorySetSource {
    std::string name;
    std::vector<std::vector<std::string>> rows; // UTF-8
    std::vector<std::string> intro;             // UTF-8
    int line = 0;                               // where it starts, for messages
};

struct SetFileSource {
    int displayTime = 0;
    std::vector<CategorySetSource> sets;
};

// Text form, one statement a line ('#' starts a comment line):
//   DisplayTime: 1500
//   set: <name>               starts a set
//   row: a | b | c | d | e    one grid row, cells separated by '|'
//   intro: <text>             one line of the set's story (may be empty)
bool ParseSetSource(const std::string& path, SetFileSource& out, std::string* error);

// Refuses what would make no sensible exercise: grids that do not fit 10x10,
// fewer than 2 columns or 3 rows, fewer than 10 items, ragged rows, empty
// cells, a non-positive display time. itemCheck (optional) tests each item
// text, e.g. that a picture of that name exists.
bool ValidateSets(const SetFileSource& src, const std::function<bool(const std::string&)>& itemCheck,
                  std::string* error);

// The exact bytes of the file; fails on text without a Windows-1252 form or
// longer than 255 bytes.
bool EncodeSetFile(const SetFileSource& src, std::string& bytes, std::string* error);
