#pragma once
// Help and tip pages: a tiny line-based markup turned into RTF that any
// rich-text reader understands (\rtf1\ansi\ansicpg1252, one font table,
// \pard \qc \ql \b \fs \par, non-ASCII as \'hh Windows-1252 escapes).
// The text is escaped by the rich-text writer (AppendRtfText); the page
// frame is written here, because the installed pages keep their own form
// byte for byte: \deflang1031, a two-font table without a colour table,
// \viewkind4, \r\n line ends, the size set once per paragraph and bold
// switched inline with \b/\b0, where WriteRtf starts every run with \plain.
//
// Markup, one statement a line:
//   % comment
//   @size N            body size in half points (default 28)
//   @align center|left default alignment of plain paragraphs (default left)
//   # Title            centred bold title
//   ## Heading         bold heading
//   >> text            a centred paragraph
//   - text             a bullet item
//   (blank line)       ends a paragraph; consecutive text lines form one
//   **text**           bold inside any line
#include <string>

// Converts markup (UTF-8) to RTF bytes; fails on characters without a
// Windows-1252 form or on unbalanced ** marks.
bool MarkupToRtf(const std::string& markup, std::string& rtf, std::string* error);
