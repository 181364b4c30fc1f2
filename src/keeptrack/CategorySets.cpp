/*
 * Holds one current set and one intro receiver for each set kind and swaps the set when a file has
 * been read. A load finds the file, reads its bytes and parses them as a whole before it touches
 * the work area, so a failed load leaves the old set in place. The getters hand out shared
 * pointers to that same object, counters included.
 */
#include "keeptrack/CategorySets.h"

#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Paths.h"
#include "core/Random.h"
#include "keeptrack/SetFile.h"

namespace {
struct WorkArea {
    std::shared_ptr<tConfig> current;
    IntroLinesReceiver introReceiver;
};

// Function-local statics are built on first use, so a call made while other globals are still
// being set up finds a ready work area.
WorkArea& area(tSetKind kind)
{
    static WorkArea word;
    static WorkArea picture;
    return kind == tSetKind::Word ? word : picture;
}

bool hasDirectoryPart(const std::string& name)
{
    return name.find_first_of("/\\") != std::string::npos;
}

// Changes A to Z only and leaves other bytes alone, so the result does not depend on the locale.
std::string lowerAscii(std::string s)
{
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return s;
}

// The work area goes on with the set it had; its counters still hold the
// answers of the last series, and the next series must count from zero.
void keepPreviousSet(tSetKind kind)
{
    if (area(kind).current)
        area(kind).current->ResetCounters();
}

// ParseCategorySets gives no text for a file without a byte; the label is then all the message can
// name.
void reportReadError(const std::string& fileLabel, const std::string& description)
{
    if (description.empty())
        ShowMessage("Fehler beim Öffnen von " + fileLabel + "!");
    else
        ShowMessage("Fehler: " + description);
}
} // namespace

std::shared_ptr<tConfig> CurrentSet(tSetKind kind)
{
    return area(kind).current;
}

std::shared_ptr<tConfig> CurrentWordSet()
{
    return CurrentSet(tSetKind::Word);
}

std::shared_ptr<tConfig> CurrentPictureSet()
{
    return CurrentSet(tSetKind::Picture);
}

void SetCurrentSet(tSetKind kind, std::shared_ptr<tConfig> set)
{
    area(kind).current = std::move(set);
}

tSetKind SetKindOf(const std::string& fileName)
{
    return lowerAscii(BareFileName(fileName)) == "bmp.cfg" ? tSetKind::Picture : tSetKind::Word;
}

bool LoadCategorySets(const std::string& fileName)
{
    return LoadCategorySets(fileName, SetKindOf(fileName));
}

bool LoadCategorySets(const std::string& fileName, tSetKind kind)
{
    const std::string path = hasDirectoryPart(fileName) ? fileName : FindFileNoCase(InstallDir, fileName);
    const std::string label = BareFileName(fileName);
    std::string bytes;
    std::string error;
    if (!ReadWholeFile(path, bytes, &error)) {
        keepPreviousSet(kind);
        reportReadError(label, error);
        return false;
    }
    tSetFileContents contents;
    if (!ParseCategorySets(bytes, label, kind == tSetKind::Word, contents, error)) {
        keepPreviousSet(kind);
        reportReadError(label, error);
        return false;
    }
    if (kind == tSetKind::Word)
        DisplayTime = contents.DisplayTime;
    // The parser refuses a file without sets, so there is at least one to draw. The sets not drawn
    // are freed together with contents.
    const int index = Random(static_cast<int>(contents.Sets.size()));
    std::shared_ptr<tConfig> chosen = contents.Sets[static_cast<std::size_t>(index)];
    // Stored before the receiver runs, so a receiver that asks for the current set gets the new
    // one.
    area(kind).current = chosen;
    if (!chosen->IntroLines.empty() && area(kind).introReceiver)
        area(kind).introReceiver(chosen->IntroLines);
    return true;
}

IntroLinesReceiver SetIntroLinesReceiver(tSetKind kind, IntroLinesReceiver receiver)
{
    // Moved out before the slot is overwritten, so the caller can put the old receiver back later.
    IntroLinesReceiver old = std::move(area(kind).introReceiver);
    area(kind).introReceiver = std::move(receiver);
    return old;
}

std::string NoSetMessage(tSetKind kind)
{
    const std::string file = kind == tSetKind::Word ? "std.cfg" : "bmp.cfg";
    return "Es konnten keine Aufgaben aus " + file + " geladen werden.\n\rDie Übung kann nicht gestartet werden!";
}

bool CheckCurrentSet(tSetKind kind)
{
    if (CurrentSet(kind))
        return true;
    XMsg(NoSetMessage(kind), mtError, mbOK);
    return false;
}
