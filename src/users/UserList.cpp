/*
 * Converts the list of names between file bytes and one string per key. The position of a line is
 * its key, so a free or rejected name stays as an empty entry instead of being left out.
 */
#include "users/UserList.h"

#include "core/Win1252.h"
#include "users/UserName.h"

#include <algorithm>
#include <cstddef>

std::vector<std::string> ParseUserList(const std::string& bytes, int keys)
{
    // A negative key count would become a huge size in the cast.
    std::vector<std::string> names(static_cast<std::size_t>(std::max(keys, 0)));
    std::size_t start = 0;
    for (std::string& name : names) {
        if (start >= bytes.size())
            break;
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // After a last line without a line feed this lies past the end, which ends the loop.
        start = end + 1;
        std::string candidate = TrimName(Cp1252ToUtf8(line));
        if (!candidate.empty() && IsUsableUserName(candidate))
            name = std::move(candidate);
    }
    return names;
}

std::string FormatUserList(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += Utf8ToCp1252Lossy(TrimName(name)) + "\r\n";
    return text;
}

std::vector<std::string> MergeUserLists(const std::vector<std::string>& onDisk, const std::vector<std::string>& ours)
{
    std::vector<std::string> merged = ours;
    // Ours {A, empty} and a file with {B, C} give {A, C}.
    for (std::size_t k = 0; k < merged.size() && k < onDisk.size(); ++k)
        if (merged[k].empty())
            merged[k] = onDisk[k];
    return merged;
}
