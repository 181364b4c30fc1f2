#pragma once
// Reads the RTF that word processors write for help pages into the document
// model. Whatever it does not know it skips; no input makes it fail, crash or
// take more than linear time.
#include "richtext/RtfModel.h"

#include <string_view>

struct RtfReadResult {
    RtfDocument document;
    // False when the bytes do not begin with "{\rtf": the document then holds
    // them as plain text, one paragraph per line (UTF-8 when they are valid
    // UTF-8, Windows-1252 otherwise).
    bool isRtf = false;
    // True when groups nested deeper than RtfReader::kMaxDepth were left
    // out: the document then shows only part of the page.
    bool cut = false;
};

class RtfReader {
public:
    // Groups nested deeper than this are skipped with all they contain.
    static constexpr std::size_t kMaxDepth = 200;
    static constexpr int kMaxFonts = 4096;
    static constexpr int kMaxColors = 4096;
    // Longer font names are cut; no real font has a name this long.
    static constexpr std::size_t kMaxFontName = 255;
    // Fallback characters after \u are at most this many.
    static constexpr int kMaxUnicodeSkip = 16;

    static RtfReadResult Read(std::string_view bytes);
    static bool LooksLikeRtf(std::string_view bytes);
};

inline RtfReadResult ReadRtf(std::string_view bytes)
{
    return RtfReader::Read(bytes);
}
