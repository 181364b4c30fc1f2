// The journal a run leaves in the data folder is read at the next login:
// DecodeJournal, then the check that it is the detective's own. The bytes
// are tried as they come and once more with a fitting checksum, so that the
// fuzzer reaches the fields behind it.
#include "core/Globals.h"
#include "users/SessionJournal.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

std::uint64_t fnv1a(const std::string& bytes)
{
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

void tryJournal(const std::string& bytes)
{
    tSessionJournal journal;
    if (!DecodeJournal(bytes, journal))
        return;
    // What we read, we write back in a form that reads the same.
    const std::string again = EncodeJournal(journal);
    tSessionJournal reread;
    check(DecodeJournal(again, reread));
    check(EncodeJournal(reread) == again);
    std::string why;
    if (CheckJournalOf("Anna", journal, why)) {
        check(journal.name == "Anna");
        for (const tJournalRecords& kind : journal.kinds)
            check(kind.path.rfind(DataDir, 0) == 0);
        for (const auto& [path, content] : journal.files)
            check(path.rfind(DataDir, 0) == 0);
    } else {
        check(!why.empty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    DataDir = "/daten/";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    tryJournal(bytes);
    std::string body = bytes;
    const std::uint64_t sum = fnv1a(body);
    for (int i = 0; i < 8; ++i)
        body.push_back(static_cast<char>((sum >> (8 * i)) & 0xFF));
    tryJournal(body);
    return 0;
}
