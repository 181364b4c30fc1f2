#pragma once
// The user file's bytes: the magic, a 16-bit count, then the users.
#include "users/Stats.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// "Quorvel" as a length-prefixed string.
extern const std::string_view kUserFileMagic;
// Magic and count.
constexpr std::size_t kUserFileHeaderSize = 10;
// A user whose four file lists are empty; each list entry adds a name field.
constexpr std::size_t kUserFixedSize = 2379;

std::string EncodeUser(const tUser& user);
std::string EncodeUserFile(const std::vector<std::unique_ptr<tUser>>& users);

enum class UserFileStatus {
    Ok,
    BadMagic,  // not a user file of ours
    ReadError, // shorter than its counts announce
};

// Reads every user of a user file. On failure users is left empty; no count
// in the file can make this allocate more than the file's own size.
UserFileStatus ParseUserFile(std::string_view bytes, std::vector<std::unique_ptr<tUser>>& users);
