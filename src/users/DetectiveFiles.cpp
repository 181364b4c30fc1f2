/*
 * Decides which files belong to the detectives, in two ways of differing strictness.
 * BelongsToADetective casts a wide net for a path about to be used for something else: it ignores
 * case on each platform and also looks at the contents of the user files. The IsOwn... functions
 * and OwnRecordFiles are narrow: they accept a stored name only if it is built from the
 * detective's name and the kind's code, and they look for it in the data folder alone. The wide
 * check compares names with equalsNoCase, the narrow one with sameFileName, and the two should not
 * be swapped.
 */
#include "users/DetectiveFiles.h"

#include "core/FileAccess.h"
#include "core/Paths.h"
#include "users/RecordFiles.h"
#include "users/UserFile.h"
#include "users/UserList.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>
#include <vector>

namespace {
namespace fs = std::filesystem;

// File names are compared as a file system without case does, so that a
// name spelled differently cannot slip past on such a system.
bool equalsNoCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The casts are needed since tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool endsWithNoCase(std::string_view s, std::string_view tail)
{
    return s.size() >= tail.size() && equalsNoCase(s.substr(s.size() - tail.size()), tail);
}

const char* const kUserListName = "user.lst";
const char* const kUserFileExtension = ".mnu";

// name + code + ".dat" or name + code + "_yy_mm.dat".
bool isStatFileOf(std::string_view bare, const std::string& name)
{
    if (name.empty() || bare.size() <= name.size() || !equalsNoCase(bare.substr(0, name.size()), name))
        return false;
    std::string_view rest = bare.substr(name.size());
    for (StatKind kind : kAllKinds) {
        std::string_view code = KindCode(kind);
        // A kind that does not fit just moves the loop on, so the remaining codes still get their
        // turn.
        if (rest.size() < code.size() || !equalsNoCase(rest.substr(0, code.size()), code))
            continue;
        std::string_view tail = rest.substr(code.size());
        if (equalsNoCase(tail, ".dat"))
            return true;
        auto digit = [](char c) { return c >= '0' && c <= '9'; };
        // In "_05_11.dat" the digits sit at 1, 2, 4 and 5 and the extension starts at 6, ten
        // characters in all. The length test comes first and keeps these indexes in range.
        if (tail.size() == 10 && tail[0] == '_' && digit(tail[1]) && digit(tail[2]) && tail[3] == '_' &&
            digit(tail[4]) && digit(tail[5]) && equalsNoCase(tail.substr(6), ".dat"))
            return true;
    }
    return false;
}

std::vector<std::string> userFilesIn(const std::string& dataDir)
{
    std::vector<std::string> files;
    std::error_code ec;
    // The error_code forms keep a missing or unreadable folder from throwing; the list then holds
    // whatever was found up to that point.
    for (fs::directory_iterator it(fs::path(dataDir), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (endsWithNoCase(name, kUserFileExtension))
            files.push_back(WithTrailingBackslash(dataDir) + name);
    }
    return files;
}

// Gathers the summary, current and older files of all four kinds. Unset paths come along as empty
// strings, which the caller has to skip.
std::vector<std::string> listedFiles(const tUser& u)
{
    std::vector<std::string> files{u.TeleSummaryFile,  u.MemoSummaryFile,  u.WortSummaryFile,  u.BildSummaryFile,
                                   u.TeleCurrent.Path, u.MemoCurrent.Path, u.WortCurrent.Path, u.BildCurrent.Path};
    for (const auto* list : {&u.TeleFiles, &u.MemoFiles, &u.WortFiles, &u.BildFiles})
        files.insert(files.end(), list->begin(), list->end());
    return files;
}
} // namespace

namespace {
// Detectives' files are told apart by name; where the file system ignores
// case, so does the comparison, elsewhere "anna" is another detective.
bool sameFileName(std::string_view a, std::string_view b)
{
#ifdef _WIN32
    return equalsNoCase(a, b);
#else
    return a == b;
#endif
}
} // namespace

bool IsOwnRecordFileName(const std::string& bare, const std::string& name, StatKind kind)
{
    const std::string head = name + KindCode(kind);
    // "_yy_mm.dat"
    constexpr std::size_t kTail = 10;
    // The exact length is checked before any slicing: a head of 6 characters needs a name of 16.
    // This also rules out extra characters between the code and the date part.
    if (name.empty() || bare.size() != head.size() + kTail ||
        !sameFileName(std::string_view(bare).substr(0, head.size()), head))
        return false;
    std::string_view tail = std::string_view(bare).substr(head.size());
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return tail[0] == '_' && digit(tail[1]) && digit(tail[2]) && tail[3] == '_' && digit(tail[4]) && digit(tail[5]) &&
           sameFileName(tail.substr(6), ".dat");
}

// Without the test for an empty name, a file called just code and ".dat" would count as somebody's
// summary.
bool IsOwnSummaryFileName(const std::string& bare, const std::string& name, StatKind kind)
{
    return !name.empty() && sameFileName(bare, name + KindCode(kind) + ".dat");
}

bool IsOwnUserFileName(const std::string& bare, const std::string& name)
{
    return !name.empty() && sameFileName(bare, name + kUserFileExtension);
}

std::string OwnRecordFile(const std::string& name, StatKind kind, const std::string& stored, const std::string& dataDir)
{
    const std::string bare = BareFileName(stored);
    if (dataDir.empty() || !IsOwnRecordFileName(bare, name, kind))
        return {};
    return WithTrailingBackslash(dataDir) + bare;
}

// Stored paths that differ only in their folder lead to the same file, so the first keeps its
// place and later ones are dropped. A list of A in an old folder, a foreign B and A in the data
// folder gives files with A and refused with B. Refused entries keep their stored spelling and are
// not checked for repeats.
tOwnRecordFiles OwnRecordFiles(const tUser& user, StatKind kind, const std::string& dataDir)
{
    tOwnRecordFiles out;
    for (const std::string& stored : RecordFilesOf(user, kind)) {
        const std::string path = OwnRecordFile(user.Name, kind, stored, dataDir);
        if (path.empty()) {
            out.refused.push_back(stored);
            continue;
        }
        const bool twice = std::any_of(out.files.begin(), out.files.end(), [&path](const std::string& seen) {
            return sameFileName(BareFileName(seen), BareFileName(path));
        });
        if (!twice)
            out.files.push_back(path);
    }
    return out;
}

// Runs from cheap to costly: first the file's own name, then the user list under another path,
// then the contents of each user file. Detective names are collected on the way, and the name
// pattern is tested last, when the collection is complete. An empty path or folder gives false.
bool BelongsToADetective(const std::string& path, const std::string& dataDir)
{
    if (path.empty() || dataDir.empty())
        return false;
    const std::string bare = BareFileName(path);
    const bool inDataDir = IsDirectlyInFolder(path, dataDir);
    if (inDataDir && (equalsNoCase(bare, kUserListName) || endsWithNoCase(bare, kUserFileExtension)))
        return true;
    if (IsSameFile(path, WithTrailingBackslash(dataDir) + kUserListName))
        return true;

    std::vector<std::string> names;
    std::string listBytes;
    if (ReadWholeFile(WithTrailingBackslash(dataDir) + kUserListName, listBytes))
        names = ParseUserList(listBytes, 4);
    for (const std::string& userFile : userFilesIn(dataDir)) {
        if (IsSameFile(path, userFile))
            return true;
        const std::string stem = BareFileName(userFile);
        // "anna.mnu" has 8 characters, less 4 for the extension, which leaves "anna". A file named
        // just ".mnu" yields an empty name, which isStatFileOf rejects.
        names.push_back(stem.substr(0, stem.size() - std::string_view(kUserFileExtension).size()));
        std::string bytes;
        std::vector<std::unique_ptr<tUser>> users;
        // A user file that cannot be read or parsed is passed over, but its stem is already in
        // names, so record files named after it are still recognised.
        if (!ReadWholeFile(userFile, bytes) || ParseUserFile(bytes, users) != UserFileStatus::Ok)
            continue;
        for (const auto& u : users) {
            names.push_back(u->Name);
            // A listed file counts wherever it lies if it is the same file. Inside the data folder
            // the bare name is enough, which covers lists whose paths still point to another
            // folder.
            for (const std::string& listed : listedFiles(*u))
                if (!listed.empty() &&
                    (IsSameFile(path, listed) || (inDataDir && equalsNoCase(bare, BareFileName(listed)))))
                    return true;
        }
    }
    // The name pattern applies only directly inside the data folder; elsewhere a file that merely
    // looks like a record file does not count.
    if (inDataDir)
        for (const std::string& name : names)
            if (isStatFileOf(bare, name))
                return true;
    return false;
}
