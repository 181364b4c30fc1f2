#pragma once
// Puts a rich-text tip page of the installation into the tip view.
#include <string>

class QTextEdit;

// Loads the file at path into view. On failure the view is left untouched,
// error holds the reason and the result is false.
//
// Interim: until the program's rich-text reader is wired in here, the page's
// text is shown without its formatting (paragraphs kept, control words and
// destinations dropped). This function is the one place to switch over.
bool LoadTipPage(QTextEdit* view, const std::string& path, std::string& error);

// The interim reader: plain text of an RTF document, paragraphs as '\n'.
std::string InterimRtfPlainText(const std::string& rtf);
