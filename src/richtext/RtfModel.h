#pragma once
// A small document model between the RTF reader/writer and the text widgets:
// paragraphs of runs, each run one stretch of text in one character format.
// Text is UTF-8; a tab is '\t' and a line break inside a paragraph is
// U+2028 (LINE SEPARATOR), as in QTextDocument.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct RtfColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const RtfColor&) const = default;
};

struct RtfCharFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    // Font size in half points; 0 leaves the viewer's own size.
    int halfPoints = 0;
    // No value: the viewer's own text colour.
    std::optional<RtfColor> color;
    // Empty: the document's default font.
    std::string fontName;
    bool operator==(const RtfCharFormat&) const = default;
};

enum class RtfAlignment { Left, Center, Right, Justify };

struct RtfParaFormat {
    RtfAlignment alignment = RtfAlignment::Left;
    // Indents and spacing in twips (1/1440 inch).
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    bool operator==(const RtfParaFormat&) const = default;
};

struct RtfRun {
    std::string text;
    RtfCharFormat format;
    bool operator==(const RtfRun&) const = default;
};

struct RtfParagraph {
    RtfParaFormat format;
    std::vector<RtfRun> runs;
    bool operator==(const RtfParagraph&) const = default;

    std::string Text() const;
    // Appends text, merging it into the last run when the format is the same.
    void Append(const std::string& utf8, const RtfCharFormat& format);
};

struct RtfDocument {
    // The font that text without a font of its own is shown in; empty when
    // the document names none.
    std::string defaultFont;
    std::vector<RtfParagraph> paragraphs;
    bool operator==(const RtfDocument&) const = default;

    // All paragraphs joined with '\n'.
    std::string PlainText() const;
};
