#pragma once
// Writes the document model as RTF that our reader and common word
// processors read back: Windows-1252 escapes for what that code page holds,
// \u with a '?' fallback for the rest.
#include "richtext/RtfModel.h"

#include <string>

// Used for text without a font of its own when the document names none.
inline constexpr const char* kRtfFallbackFont = "Arial";

std::string WriteRtf(const RtfDocument& doc);
