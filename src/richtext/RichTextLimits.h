#pragma once
// How large a help or tip page may be. The installed pages are a few
// kilobytes; a file of many megabytes in the help folder is no help page,
// and showing it would hold the program up for no reader's benefit.
#include <cstdint>
#include <string>

constexpr std::uintmax_t kMaxRichTextPageBytes = 16u * 1024u * 1024u;

// The sentence every refused help or tip page is reported with; the reason
// follows on the next line.
inline constexpr const char* kHelpRefusedText = "Die Hilfe kann nicht angezeigt werden.";

// The German reason why the page at path is too large to be shown, or empty
// when it is within the limit (or its size cannot be told, which the reading
// itself then reports).
std::string RichTextPageTooLarge(const std::string& path, std::uintmax_t limit = kMaxRichTextPageBytes);
