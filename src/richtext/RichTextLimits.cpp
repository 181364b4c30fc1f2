/*
 * Checks the size of a help page before it is read and words the refusal in German.
 */
#include "richtext/RichTextLimits.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {
// "50,0 MB": megabytes with one decimal and a German decimal comma.
std::string megabytes(std::uintmax_t bytes)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(bytes) / (1024.0 * 1024.0));
    std::string s = buf;
    // snprintf writes the decimal sign of the C locale; a comma that is already there stays as it
    // is.
    for (char& c : s)
        if (c == '.')
            c = ',';
    return s + " MB";
}
} // namespace

std::string RichTextPageTooLarge(const std::string& path, std::uintmax_t limit)
{
    std::error_code ec;
    const std::filesystem::path p(path);
    if (!std::filesystem::is_regular_file(p, ec) || ec)
        return {};
    const std::uintmax_t size = std::filesystem::file_size(p, ec);
    // A file of exactly the limit still passes; one byte more is refused.
    if (ec || size <= limit)
        return {};
    return "Die Datei " + path + " ist " + megabytes(size) + " groß; eine Hilfeseite darf höchstens " +
           std::to_string(limit / (1024 * 1024)) + " MB groß sein.";
}
