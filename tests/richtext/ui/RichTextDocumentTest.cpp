/*
 * Follows RTF into Qt and back: LoadRtfIntoDocument fills a QTextDocument, TextDocumentToRtf
 * writes it out, and TextDocumentToModel gives a form that can be compared without depending on
 * the exact bytes. Further tests go through files and the read-only view, where a failed load must
 * leave an empty view and an error that names the file. The last ones cover the limits on size and
 * nesting, the undo history, and the memory a large page gives back after it is closed.
 */
#include "richtext/FreedMemory.h"
#include "richtext/RichTextLimits.h"
#include "richtext/RtfDescribe.h"
#include "richtext/RtfReader.h"
#include "richtext/ui/RichTextDocument.h"
#include "richtext/ui/RichTextFile.h"
#include "richtext/ui/TViewRichEdit.h"

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Three paragraphs with different alignments. \pard resets only paragraph settings, so the second
// one needs \plain to drop the bold and the size of the title.
const char* kPage =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fnil Comic Sans MS;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;}"
    "\\pard\\qc\\b\\fs40 Titel\\par"
    "\\pard\\qj\\li720\\plain\\f1 normal \\b fett\\b0  \\i kursiv\\i0  \\ul unter\\ulnone  \\cf1 rot\\cf0\\tab T\\line Z\\par"
    "\\pard\\qr M\\'e4rz \\u8364?\\par}";

// For a cursor without a selection, charFormat() describes the character before it, so the cursor
// goes one place past the wanted character.
QTextCharFormat formatAt(QTextDocument& doc, int position)
{
    QTextCursor c(&doc);
    c.setPosition(position + 1);
    return c.charFormat();
}

TEST(RichTextDocument, FormatsReachTheTextDocument)
{
    QTextDocument doc;
    LoadRtfIntoDocument(kPage, &doc);
    ASSERT_EQ(doc.blockCount(), 3);
    QTextBlock b0 = doc.begin();
    QTextBlock b1 = b0.next();
    QTextBlock b2 = b1.next();
    EXPECT_EQ(b0.text(), "Titel");
    // \line stays inside the paragraph as a line separator; as a paragraph end it would make a
    // fourth block.
    EXPECT_EQ(b1.text(), QString("normal fett kursiv unter rot\tT") + QChar::LineSeparator + "Z");
    EXPECT_EQ(b2.text(), QString("März €"));
    EXPECT_EQ(b0.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(b1.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    EXPECT_EQ(b2.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // At 96 pixels to the inch, 720 / 1440 * 96 gives 48.
    EXPECT_DOUBLE_EQ(b1.blockFormat().leftMargin(), 48.0);  // 720 twips = half an inch

    QTextCharFormat title = formatAt(doc, b0.position());
    EXPECT_EQ(title.fontWeight(), QFont::Bold);
    // \fs counts half points, so \fs40 is 20 points.
    EXPECT_DOUBLE_EQ(title.fontPointSize(), 20.0);
    EXPECT_EQ(title.fontFamilies().toStringList(), QStringList{"Arial"});

    const QString t = b1.text();
    // Finds the first match, with upper and lower case kept apart, so "T" is the letter after the
    // tab and not a t in "fett". A word that is missing would give -1 and test the wrong
    // character.
    auto at = [&](const char* word) { return b1.position() + t.indexOf(word); };
    EXPECT_EQ(formatAt(doc, at("normal")).fontWeight(), QFont::Normal);
    EXPECT_EQ(formatAt(doc, at("normal")).fontFamilies().toStringList(), QStringList{"Comic Sans MS"});
    EXPECT_EQ(formatAt(doc, at("fett")).fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatAt(doc, at("kursiv")).fontItalic());
    EXPECT_FALSE(formatAt(doc, at("unter")).fontItalic());
    EXPECT_TRUE(formatAt(doc, at("unter")).fontUnderline());
    EXPECT_FALSE(formatAt(doc, at("rot")).fontUnderline());
    EXPECT_EQ(formatAt(doc, at("rot")).foreground().color(), QColor(255, 0, 0));
    // After \cf0 the text must carry no colour of its own; an explicit black would fail here.
    EXPECT_FALSE(formatAt(doc, at("T")).hasProperty(QTextFormat::ForegroundBrush));
}

TEST(RichTextDocument, WrittenRtfReadsBackToTheSameDocument)
{
    QTextDocument doc;
    LoadRtfIntoDocument(kPage, &doc);
    // An edit as the help pages get them in a test run.
    QTextCursor c(&doc);
    c.movePosition(QTextCursor::End);
    // Starts a new block, so the inserted text forms a fourth paragraph and doesn't join the
    // third.
    c.insertBlock();
    QTextCharFormat f;
    // Chosen because it needs the half point: 13.5 points are written as 27 half points, and
    // rounding to whole points would lose it.
    f.setFontPointSize(13.5);
    f.setFontStrikeOut(true);
    f.setForeground(QColor(1, 2, 3));
    c.insertText("neu {} \\ 😀", f);

    QByteArray rtf = TextDocumentToRtf(&doc);
    QTextDocument again;
    LoadRtfIntoDocument(rtf, &again);
    EXPECT_EQ(again.toPlainText(), doc.toPlainText());
    EXPECT_EQ(Describe(TextDocumentToModel(&again)), Describe(TextDocumentToModel(&doc)));
    // Compares the models and not the two QTextDocuments, as Qt objects don't compare by content.
    // The description above is there for a readable failure message.
    EXPECT_EQ(TextDocumentToModel(&again), TextDocumentToModel(&doc));
}

TEST(RichTextDocument, EmptyDocumentStaysEmpty)
{
    QTextDocument doc;
    QTextDocument again;
    LoadRtfIntoDocument(TextDocumentToRtf(&doc), &again);
    EXPECT_TRUE(again.toPlainText().isEmpty());
    // A QTextDocument has one block even when it is empty, so writing and reading must not add a
    // second.
    EXPECT_EQ(again.blockCount(), 1);
}

TEST(RichTextFile, LoadAndSave)
{
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/seite.rtf").toStdString();
    {
        // The block ends the life of the QFile, which closes it and flushes the page before the
        // view loads it.
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kPage);
    }
    TViewRichEdit view;
    std::string error;
    ASSERT_TRUE(view.LoadFromFile(path, &error)) << error;
    EXPECT_TRUE(view.toPlainText().startsWith("Titel\n"));

    const std::string copy = (dir.path() + "/kopie.rtf").toStdString();
    ASSERT_TRUE(SaveRichTextFile(view.document(), copy, &error)) << error;
    TViewRichEdit other;
    ASSERT_TRUE(other.LoadFromFile(copy, &error));
    EXPECT_EQ(other.toPlainText(), view.toPlainText());
    // Equal plain text alone would miss lost formats, so the models are compared as well.
    EXPECT_EQ(TextDocumentToModel(other.document()), TextDocumentToModel(view.document()));
}

TEST(RichTextFile, MissingFileFailsWithMessageAndEmptiesTheView)
{
    TViewRichEdit view;
    // The old text has to go even though the load fails; otherwise the reader would take the
    // previous page for the requested one.
    view.setPlainText("alt");
    std::string error;
    EXPECT_FALSE(view.LoadFromFile("/nonexistent/quorvel/tip1.rtf", &error));
    EXPECT_TRUE(view.toPlainText().isEmpty());
    EXPECT_NE(error.find("tip1.rtf"), std::string::npos);
}

TEST(RichTextFile, SaveIntoMissingFolderFails)
{
    QTextDocument doc;
    doc.setPlainText("x");
    std::string error;
    EXPECT_FALSE(SaveRichTextFile(&doc, "/nonexistent/quorvel/x.rtf", &error));
    EXPECT_NE(error.find("x.rtf"), std::string::npos);
}

TEST(TViewRichEdit, MouseCannotSelectOrPlaceCaret)
{
    TViewRichEdit view;
    view.resize(300, 200);
    view.setPlainText("Ein Text, den man lesen, aber nicht markieren kann.");
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QWidget* vp = view.viewport();
    // A double click would normally select a word, and the press, move and release below would
    // select by dragging. The right click must not select anything either.
    QTest::mouseDClick(vp, Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(vp, QPoint(200, 10));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(200, 10));
    QTest::mouseClick(vp, Qt::RightButton, {}, QPoint(20, 10));
    EXPECT_FALSE(view.textCursor().hasSelection());
    EXPECT_TRUE(view.isReadOnly());
    // Typed keys are sent to the view itself and must leave the text as it was.
    QTest::keyClicks(&view, "xyz");
    EXPECT_EQ(view.toPlainText(), "Ein Text, den man lesen, aber nicht markieren kann.");
}

} // namespace

namespace {
// Returns nothing because ASSERT_TRUE needs a void function. A failure ends only this helper, so
// the calling test goes on.
void writeBytes(const std::string& path, const std::string& bytes)
{
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}
} // namespace

TEST(RichTextFile, PageOverTheSizeLimitIsRefusedWithItsSize)
{
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/hlp1.rtf").toStdString();
    // The file begins as a valid page, so its size is the only reason left to refuse it.
    writeBytes(path, "{\\rtf1 x\\par}");
    // A sparse file: as large as the limit plus one byte, without filling the disk.
    std::filesystem::resize_file(path, kMaxRichTextPageBytes + 1);
    TViewRichEdit view;
    view.setPlainText("alt");
    std::string error;
    EXPECT_FALSE(view.LoadFromFile(path, &error));
    EXPECT_TRUE(view.toPlainText().isEmpty());
    // The one byte over the limit vanishes in rounding, so the message shows 16,0 MB next to a
    // limit of 16 MB.
    EXPECT_EQ(error, "Die Datei " + path + " ist 16,0 MB groß; eine Hilfeseite darf höchstens 16 MB groß sein.");

    // The limit itself is still allowed: 100 bytes pass a limit of 100 and 101 don't. The last row
    // does the same with megabytes, and an empty file passes even a limit of 0.
    struct Case {
        std::uintmax_t size, limit;
        bool refused;
    } cases[] = {{100, 100, false}, {101, 100, true}, {0, 0, false}, {3 * 1024 * 1024 + 1, 3 * 1024 * 1024, true}};
    for (const Case& c : cases) {
        std::filesystem::resize_file(path, c.size);
        EXPECT_EQ(!RichTextPageTooLarge(path, c.limit).empty(), c.refused) << c.size << " " << c.limit;
    }
    // What is not there or no file is for the reading to report.
    EXPECT_TRUE(RichTextPageTooLarge((dir.path() + "/fehlt.rtf").toStdString(), 0).empty());
    // An empty result means "not too large". With a limit of 0 any measured size would be refused,
    // so the empty result shows that a folder isn't measured.
    EXPECT_TRUE(RichTextPageTooLarge(dir.path().toStdString(), 0).empty());
}

TEST(RichTextDocument, DeeplyNestedPageShowsWhatItCanAndSaysItWasCut)
{
    const int depth = 100000;
    const std::string rtf = "{\\rtf1 Anfang" + std::string(depth, '{') + "tief" + std::string(depth, '}') + " Ende\\par}";
    QTextDocument doc;
    LoadRtfIntoDocument(QByteArray::fromStdString(rtf), &doc);
    // One block for the note and one for the page. The 100000 groups between "Anfang" and " Ende"
    // add no paragraph.
    ASSERT_EQ(doc.blockCount(), 2);
    EXPECT_EQ(doc.begin().text(), QString::fromUtf8(kPageCutNote));
    // The italics set the note apart from the page's own text.
    EXPECT_TRUE(formatAt(doc, 0).fontItalic());
    EXPECT_EQ(doc.begin().next().text(), "Anfang Ende");

    // A page read whole carries no note.
    QTextDocument plain;
    LoadRtfIntoDocument(QByteArray(kPage), &plain);
    EXPECT_EQ(plain.begin().text(), "Titel");
    EXPECT_FALSE(plain.toPlainText().contains("Hinweis"));
}

TEST(RichTextDocument, LoadingLeavesNothingToUndo)
{
    QTextEdit edit;
    edit.setPlainText("vorher");
    LoadRtfIntoDocument(QByteArray(kPage), edit.document());
    EXPECT_FALSE(edit.document()->isUndoAvailable());
    // The editable view of a test run can still undo what is typed after.
    EXPECT_TRUE(edit.document()->isUndoRedoEnabled());
    QTextCursor c(edit.document());
    c.insertText("neu");
    // Undo becomes available only through the text inserted here, so the first step back removes
    // that and not the page.
    EXPECT_TRUE(edit.document()->isUndoAvailable());
}

#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
namespace {
// The second field of statm is the number of resident pages, converted here to megabytes with 4096
// bytes a page. If the file can't be read the result is 0.
double residentMb()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096.0 / (1024 * 1024) : 0;
}
} // namespace

// A ten-megabyte page shown and closed again leaves the program about as
// large as before: what the reader and the document held goes back.
TEST(RichTextFile, LargePageGivesItsMemoryBackWhenClosed)
{
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/gross.rtf").toStdString();
    std::string page = "{\\rtf1\\ansi{\\fonttbl{\\f1\\fnil Comic Sans MS;}}";
    while (page.size() < 10u * 1024 * 1024)
        page += "\\pard\\f1 Die {\\b letzten} W\\'f6rter jeder Kategorie merken, alle anderen vergessen.\\par\r\n";
    page += "}";
    writeBytes(path, page);
    // Assigning a new string frees the ten-megabyte buffer, which clear() may keep. Otherwise the
    // buffer would count towards the starting value.
    page = std::string();
    ReleaseFreedMemory();
    const double before = residentMb();
    double loaded = 0;
    {
        TViewRichEdit view;
        std::string error;
        ASSERT_TRUE(view.LoadFromFile(path, &error)) << error;
        loaded = residentMb();
        // A paragraph takes about 90 bytes of RTF, so ten megabytes hold roughly 117,000 of them.
        EXPECT_GT(view.document()->blockCount(), 100000);
    }
    ReleaseFreedMemory();
    const double after = residentMb();
    // Proves that the page really took memory; without this growth the check below would pass
    // without showing anything.
    EXPECT_GT(loaded - before, 20.0);
    // Leaves 15 MB of slack, since an allocator and Qt's own caches seldom return to exactly the
    // starting value.
    EXPECT_LT(after - before, 15.0) << "before " << before << " MB, loaded " << loaded << " MB, after " << after;
}
#endif
