/*
 * Loads an RTF tip page and puts its plain text into a text view. The file is read and its opening
 * bytes are checked before the view is touched. One forward pass then tracks group depth and
 * hidden groups and collects the visible text as Windows-1252 bytes. These are converted to UTF-8
 * in one go at the end, so literal and escaped characters take the same route.
 */
#include "tips/TipFileView.h"

#include "app/ui/Design.h"
#include "core/Paths.h"
#include "core/Win1252.h"

#include <QTextEdit>

#include <cctype>

namespace {

// Gives 0 to 15, or -1 for a character that is no hex digit, which the caller uses to drop a
// broken escape.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool isSkippedDestination(const std::string& word)
{
    return word == "fonttbl" || word == "colortbl" || word == "stylesheet" || word == "info" || word == "pict" ||
           word == "header" || word == "footer" || word == "listtable" || word == "listoverridetable";
}

} // namespace

std::string InterimRtfPlainText(const std::string& rtf)
{
    std::string text;  // Windows-1252 bytes
    // Depth of groups whose text is not shown; 0 while text is shown.
    int depth = 0, skipFrom = -1;
    // skipFrom is the depth of the outermost hidden group and -1 while text is shown. In
    // {a{\fonttbl{x}}b} it becomes 2, outlasts the inner group at depth 3 and is reset by the
    // brace that closes depth 2, so the result is "ab".
    size_t i = 0;
    while (i < rtf.size()) {
        char c = rtf[i];
        if (c == '{') {
            ++depth;
            ++i;
            if (skipFrom < 0 && i + 1 < rtf.size() && rtf[i] == '\\' && rtf[i + 1] == '*')
                skipFrom = depth;
            continue;
        }
        if (c == '}') {
            if (depth == skipFrom)
                skipFrom = -1;
            --depth;
            ++i;
            continue;
        }
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '\\') {
            if (skipFrom < 0)
                text += c;
            ++i;
            continue;
        }
        // A control symbol or word.
        ++i;
        if (i >= rtf.size())
            break;
        char s = rtf[i];
        if (s == '\\' || s == '{' || s == '}') {
            if (skipFrom < 0)
                text += s;
            ++i;
            continue;
        }
        // \'e4 gives 14 * 16 + 4 = 228, the Windows-1252 byte for ä. The index passes the quote
        // and both digits even when they are invalid; the loop condition ends the scan if that
        // leads beyond the text.
        if (s == '\'') {
            int hi = i + 1 < rtf.size() ? hexValue(rtf[i + 1]) : -1;
            int lo = i + 2 < rtf.size() ? hexValue(rtf[i + 2]) : -1;
            if (hi >= 0 && lo >= 0 && skipFrom < 0)
                text += static_cast<char>(hi * 16 + lo);
            i += 3;
            continue;
        }
        if (!std::isalpha(static_cast<unsigned char>(s))) {
            ++i;
            continue;
        }
        std::string word;
        while (i < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[i])))
            word += rtf[i++];
        if (i < rtf.size() && (rtf[i] == '-' || std::isdigit(static_cast<unsigned char>(rtf[i])))) {
            ++i;
            while (i < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[i])))
                ++i;
        }
        // One space after a control word only ends the word; a second one is text.
        if (i < rtf.size() && rtf[i] == ' ')
            ++i;
        if (skipFrom < 0 && isSkippedDestination(word))
            skipFrom = depth;
        else if (skipFrom < 0 && (word == "par" || word == "line"))
            text += '\n';
        else if (skipFrom < 0 && word == "tab")
            text += '\t';
    }
    return Cp1252ToUtf8(text);
}

bool LoadTipPage(QTextEdit* view, const std::string& path, std::string& error)
{
    std::string bytes;
    if (!FileExists(path) || !ReadWholeFile(path, bytes)) {
        error = "Die Datei " + path + " kann nicht geöffnet werden.";
        return false;
    }
    if (bytes.rfind("{\\rtf", 0) != 0) {
        error = "Die Datei " + path + " ist keine RTF-Datei.";
        return false;
    }
    view->setPlainText(ToQ(InterimRtfPlainText(bytes)));
    return true;
}
