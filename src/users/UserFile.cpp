/*
 * Turns users into the bytes of the user file and back. EncodeUserFile writes magic, count and
 * then one encodeUser block per user; ParseUserFile checks the magic, holds the count against the
 * bytes present and runs decodeUser as often as the count says. The blocks follow each other
 * without separators, so one field read at the wrong width shifts everything behind it. Nothing
 * here touches the disk or the global user list.
 */
#include "users/UserFile.h"

#include "core/Binary.h"

#include <algorithm>

const std::string_view kUserFileMagic = "\x07Quorvel";

namespace {

void encodeList(ByteWriter& out, const std::vector<std::string>& files)
{
    // The count is 16 bits; a list cannot grow that long in practice (one
    // file per month and kind), but never write a count that lies.
    std::size_t n = std::min<std::size_t>(files.size(), 0xFFFF);
    out.u16(static_cast<std::uint16_t>(n));
    for (std::size_t i = 0; i < n; ++i)
        out.nameField(files[i]);
}

void encodeEntry(ByteWriter& out, const tEntry& e)
{
    out.f64(e.LastWritten);
    out.nameField(e.Path);
}

// The order and widths here are the format: decodeUser must mirror every change, and
// kUserFixedSize must follow. Nine name fields of 256 bytes plus 75 bytes of numbers and list
// counts make its 2379. Slot 0 of the start lengths is not stored.
void encodeUser(ByteWriter& out, const tUser& u)
{
    out.nameField(u.Name);
    out.f64(u.RegisteredOn);
    out.u8(u.Reserved);
    encodeList(out, u.TeleFiles);
    encodeList(out, u.MemoFiles);
    encodeList(out, u.WortFiles);
    encodeList(out, u.BildFiles);
    out.nameField(u.TeleSummaryFile);
    out.nameField(u.MemoSummaryFile);
    out.nameField(u.WortSummaryFile);
    out.nameField(u.BildSummaryFile);
    encodeEntry(out, u.TeleCurrent);
    encodeEntry(out, u.MemoCurrent);
    encodeEntry(out, u.WortCurrent);
    encodeEntry(out, u.BildCurrent);
    out.i16(u.DoorIndex);
    for (int m = 1; m <= kModeCount; ++m)
        out.i32(u.TeleStartLen[m]);
    for (int m = 1; m <= kModeCount; ++m)
        out.i32(u.MemoStartLen[m]);
}

bool decodeList(ByteReader& in, std::vector<std::string>& files)
{
    std::size_t n = in.u16();
    // Checked before reserve, so that a damaged count cannot claim memory the file does not back:
    // a count of 3 needs three whole name fields in the rest of the input.
    if (in.failed() || n * kNameFieldSize > in.remaining())
        return false;
    files.clear();
    files.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        files.push_back(in.nameField());
    return !in.failed();
}

void decodeEntry(ByteReader& in, tEntry& e)
{
    e.LastWritten = in.f64();
    e.Path = in.nameField();
}

bool decodeUser(ByteReader& in, tUser& u)
{
    u.Name = in.nameField();
    u.RegisteredOn = in.f64();
    u.Reserved = in.u8();
    if (!decodeList(in, u.TeleFiles) || !decodeList(in, u.MemoFiles) || !decodeList(in, u.WortFiles) ||
        !decodeList(in, u.BildFiles))
        return false;
    u.TeleSummaryFile = in.nameField();
    u.MemoSummaryFile = in.nameField();
    u.WortSummaryFile = in.nameField();
    u.BildSummaryFile = in.nameField();
    decodeEntry(in, u.TeleCurrent);
    decodeEntry(in, u.MemoCurrent);
    decodeEntry(in, u.WortCurrent);
    decodeEntry(in, u.BildCurrent);
    u.DoorIndex = in.i16();
    for (int m = 1; m <= kModeCount; ++m)
        u.TeleStartLen[m] = in.i32();
    for (int m = 1; m <= kModeCount; ++m)
        u.MemoStartLen[m] = in.i32();
    // The single fields above are read unchecked; a read past the end among them shows only here.
    return !in.failed();
}

} // namespace

std::string EncodeUser(const tUser& user)
{
    ByteWriter out;
    encodeUser(out, user);
    return out.bytes();
}

std::string EncodeUserFile(const std::vector<std::unique_ptr<tUser>>& users)
{
    ByteWriter out;
    out.raw(kUserFileMagic);
    std::size_t n = std::min<std::size_t>(users.size(), 0xFFFF);
    out.u16(static_cast<std::uint16_t>(n));
    for (std::size_t i = 0; i < n; ++i)
        encodeUser(out, *users[i]);
    return out.bytes();
}

UserFileStatus ParseUserFile(std::string_view bytes, std::vector<std::unique_ptr<tUser>>& users)
{
    users.clear();
    std::size_t compared = std::min(bytes.size(), kUserFileMagic.size());
    // Compares only as many bytes as there are, so a file cut off within the magic is not reported
    // as foreign but goes on to the length check below.
    if (bytes.substr(0, compared) != kUserFileMagic.substr(0, compared))
        return UserFileStatus::BadMagic;
    ByteReader in(bytes);
    in.skip(kUserFileMagic.size());
    std::size_t count = in.u16();
    // A lower bound, since list entries come on top: 2 users need at least 4758 bytes. decodeList
    // checks the entries themselves.
    if (in.failed() || count * kUserFixedSize > in.remaining())
        return UserFileStatus::ReadError;
    // Collected aside, so that a failure at a later user leaves the caller's list empty rather
    // than half filled.
    std::vector<std::unique_ptr<tUser>> read;
    read.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        auto user = std::make_unique<tUser>();
        if (!decodeUser(in, *user))
            return UserFileStatus::ReadError;
        read.push_back(std::move(user));
    }
    users = std::move(read);
    return UserFileStatus::Ok;
}
