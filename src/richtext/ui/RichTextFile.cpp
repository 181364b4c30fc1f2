/*
 * Moves a page between a file and a text control and turns failures into sentences for the user.
 * Loading empties the control first and checks existence and size before it reads, while saving
 * builds the whole RTF in memory before it touches the disk.
 */
#include "richtext/ui/RichTextFile.h"

#include "core/Paths.h"
#include "richtext/FreedMemory.h"
#include "richtext/RichTextLimits.h"
#include "richtext/ui/RichTextDocument.h"

#include <QTextDocument>
#include <QTextEdit>

bool LoadRichTextFile(QTextEdit* edit, const std::string& path, std::string* error, double scale)
{
    edit->clear();
    std::string bytes;
    if (!FileExists(path)) {
        if (error)
            *error = "Die Datei " + path + " wurde nicht gefunden.";
        return false;
    }
    if (std::string tooLarge = RichTextPageTooLarge(path); !tooLarge.empty()) {
        if (error)
            *error = tooLarge;
        return false;
    }
    if (!ReadWholeFile(path, bytes, error))
        return false;
    LoadRtfIntoDocument(QByteArray::fromStdString(bytes), edit->document(), scale);
    // Assigning a fresh string gives up the buffer, which clear() would usually keep. It has to
    // happen before the next call, so that this memory is among what can be released.
    bytes = std::string();
    ReleaseFreedMemory();  // what the reader built on the way
    edit->moveCursor(QTextCursor::Start);
    return true;
}

bool SaveRichTextFile(const QTextDocument* doc, const std::string& path, std::string* error, double scale)
{
    QByteArray rtf = TextDocumentToRtf(doc, scale);
    std::string why;
    if (WriteFileAtomic(path, rtf.toStdString(), &why))
        return true;
    if (error)
        *error = "Die Datei " + path + " konnte nicht gespeichert werden: " + why;
    return false;
}
