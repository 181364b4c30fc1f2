// Every reader of the detective's files gets the same bytes: the user file
// parser, the four summary layouts and the four record decoders (reading
// records one after another as the export does).
#include "users/RecordFiles.h"
#include "users/UserFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void parseUserFile(std::string_view bytes)
{
    std::vector<std::unique_ptr<tUser>> users;
    UserFileStatus status = ParseUserFile(bytes, users);
    check(status == UserFileStatus::Ok || users.empty());
    if (status != UserFileStatus::Ok)
        return;
    check(users.size() * kUserFixedSize + kUserFileHeaderSize <= bytes.size());
    // What we read, we write back in a form that reads the same.
    std::string again = EncodeUserFile(users);
    std::vector<std::unique_ptr<tUser>> reread;
    check(ParseUserFile(again, reread) == UserFileStatus::Ok);
    check(reread.size() == users.size());
    check(EncodeUserFile(reread) == again);
}

template <typename Rec> void readRecords(std::string_view bytes, std::size_t recordSize)
{
    ByteReader in(bytes);
    // A few records tell as much as hundreds and keep the runs fast.
    const std::size_t limit = 16;
    std::size_t count = 0;
    Rec rec;
    while (count < limit && DecodeRecord(in, rec))
        ++count;
    check(count == std::min(limit, bytes.size() / recordSize));
    for (std::size_t i = 0; i < count && i < 4; ++i) {
        ByteReader one(bytes.substr(i * recordSize, recordSize));
        Rec r;
        check(DecodeRecord(one, r));
        // The writer repeats the pairs identically; reading that back must
        // give the same record.
        std::string written = EncodeRecord(r);
        check(written.size() == recordSize);
        ByteReader back(written);
        Rec r2;
        check(DecodeRecord(back, r2));
        check(EncodeRecord(r2) == written);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    parseUserFile(bytes);
    for (StatKind kind : kAllKinds) {
        tSummary summary;
        bool ok = DecodeSummary(kind, bytes, summary);
        check(ok == (size >= SummaryFileSize(kind)));
        if (ok)
            check(EncodeSummary(kind, summary, 0.0).size() == SummaryFileSize(kind));
    }
    readRecords<tTeleStat>(bytes, kTeleRecordSize);
    readRecords<tBmpSndStat>(bytes, kMemoRecordSize);
    readRecords<tWortKatStat>(bytes, kKatRecordSize);
    readRecords<tBmpKatStat>(bytes, kKatRecordSize);
    return 0;
}
