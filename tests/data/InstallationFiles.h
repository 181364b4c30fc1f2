#pragma once
// Access to the generated installation for the tests: its folder (from the
// environment the test runner sets), whole-file reads and little-endian
// fields read by offset.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace datatest {

// <build>/bin: QUORVEL_INSTALL_LAYOUT, or the folder this build generates.
std::filesystem::path LayoutDir();
std::filesystem::path SourceDir();
std::string ReadFile(const std::filesystem::path& p);

std::uint16_t U16(const std::string& b, std::size_t at);
std::uint32_t U32(const std::string& b, std::size_t at);
std::int32_t I32(const std::string& b, std::size_t at);

// The first entry of dir whose name equals name without regard to ASCII
// case; empty when there is none.
std::filesystem::path FindNoCase(const std::filesystem::path& dir, const std::string& name);

// The names the program's start-up check requires, spelled as it spells
// them.
const std::vector<std::string>& RequiredPictures();
const std::vector<std::string>& RequiredSounds();
const std::vector<std::string>& RequiredPages();

} // namespace datatest
