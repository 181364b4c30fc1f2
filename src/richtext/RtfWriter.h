#pragma once
// Writes the document model as RTF that our reader and common word
// processors read back: Windows-1252 escapes for what that code page holds,
// \u with a '?' fallback for the rest.
#include "richtext/RtfModel.h"

#include <string>
#include <string_view>

// Used for text without a font of its own when the document names none.
inline constexpr const char* kRtfFallbackFont = "Arial";

std::string WriteRtf(const RtfDocument& doc);

// Appends plain text the way WriteRtf writes a run's text: \\, \{ and \}
// escaped, Windows-1252 characters above ASCII as \'hh, others as \uN?, a
// tab as \tab, a line break as \line, other control characters left out.
void AppendRtfText(std::string& out, std::string_view utf8);
