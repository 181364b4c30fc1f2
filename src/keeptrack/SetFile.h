#pragma once
// Reader of the category-set files "std.cfg" (words) and "bmp.cfg"
// (pictures): a uint16 set count, the set records, and a 104-byte settings
// block whose first int32 is the display time of a word in milliseconds.
#include "keeptrack/tConfig.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

constexpr std::size_t kSettingsBlockSize = 104;

struct tSetFileContents {
    std::vector<std::shared_ptr<tConfig>> Sets;
    std::int32_t DisplayTime = 0;
};

// Parses a whole set file. fileLabel names the file in error texts; with
// checkDisplayTime the settings block must hold a positive display time.
// On failure error holds a description, or stays empty for a file without
// a single byte.
bool ParseCategorySets(std::string_view bytes, const std::string& fileLabel, bool checkDisplayTime,
                       tSetFileContents& out, std::string& error);
