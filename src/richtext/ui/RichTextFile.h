#pragma once
// Rich-text pages on disk: loading into a text control, saving a document.
#include <string>

class QTextDocument;
class QTextEdit;

// Replaces the contents of edit by the RTF file at path (a file that is not
// RTF is shown as plain text). On failure edit is left empty, false is
// returned and error (when given) holds a German sentence naming the file.
// Font sizes and indents are shown grown by scale.
bool LoadRichTextFile(QTextEdit* edit, const std::string& path, std::string* error = nullptr, double scale = 1.0);

// Writes doc as RTF to path through a temporary file renamed over it, so a
// failed save leaves the old page whole. A page shown grown by scale is
// saved at its own sizes.
bool SaveRichTextFile(const QTextDocument* doc, const std::string& path, std::string* error = nullptr,
                      double scale = 1.0);
