/*
 * Converts between the RTF model and a QTextDocument in both directions, paragraph by paragraph
 * and run by run. Loading parses the bytes into a model, puts a note in front when the reader cut
 * the page, and rebuilds the document through a cursor. Saving walks the blocks and their
 * fragments back into a model and hands that to the writer. Sizes and indents are multiplied by
 * scale on the way in and divided by it on the way out, so both directions need the same scale
 * above zero for a page to keep its measures.
 */
#include "richtext/ui/RichTextDocument.h"

#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QBrush>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <cmath>
#include <utility>
#include <vector>

namespace {
// Indents are twips in RTF and pixels (at 96 per inch) in the document.
constexpr double kTwipsPerPixel = 15.0;
// CSS pixels to half points: 1 px = 0.75 pt.
constexpr double kHalfPointsPerPixel = 1.5;

// Leaves size, colour and family unset where the model gives none, so that the document's own
// defaults apply. At scale 1.5, 24 half points become 24 / 2 * 1.5 = 18 pt.
QTextCharFormat toCharFormat(const RtfCharFormat& f, const std::string& defaultFont, double scale)
{
    QTextCharFormat c;
    c.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    c.setFontItalic(f.italic);
    c.setFontUnderline(f.underline);
    c.setFontStrikeOut(f.strikeOut);
    if (f.halfPoints > 0)
        c.setFontPointSize(f.halfPoints / 2.0 * scale);
    if (f.color)
        c.setForeground(QColor(f.color->red, f.color->green, f.color->blue));
    const std::string& family = f.fontName.empty() ? defaultFont : f.fontName;
    if (!family.empty())
        c.setFontFamilies({QString::fromStdString(family)});
    return c;
}

// All five measures share one factor: 720 twips are 48 pixels at scale 1 and 72 at scale 1.5. The
// sign is kept, so a negative firstIndent gives a hanging first line.
QTextBlockFormat toBlockFormat(const RtfParaFormat& p, double scale)
{
    QTextBlockFormat b;
    switch (p.alignment) {
    case RtfAlignment::Left: b.setAlignment(Qt::AlignLeft); break;
    case RtfAlignment::Center: b.setAlignment(Qt::AlignHCenter); break;
    case RtfAlignment::Right: b.setAlignment(Qt::AlignRight); break;
    case RtfAlignment::Justify: b.setAlignment(Qt::AlignJustify); break;
    }
    const double pixelsPerTwip = scale / kTwipsPerPixel;
    b.setLeftMargin(p.leftIndent * pixelsPerTwip);
    b.setRightMargin(p.rightIndent * pixelsPerTwip);
    b.setTextIndent(p.firstIndent * pixelsPerTwip);
    b.setTopMargin(p.spaceBefore * pixelsPerTwip);
    b.setBottomMargin(p.spaceAfter * pixelsPerTwip);
    return b;
}

// Rounds instead of cutting off: dividing by scale can leave 719.9999 for what was 720, and
// truncation would then shrink an indent by a twip on a save.
int toTwips(double pixels)
{
    return static_cast<int>(std::lround(pixels * kTwipsPerPixel));
}

RtfParaFormat fromBlockFormat(const QTextBlockFormat& b, double scale)
{
    RtfParaFormat p;
    // The mask drops the vertical bits. When none of the tests below matches, as for left-aligned
    // text, p keeps the alignment it was constructed with.
    Qt::Alignment a = b.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignJustify)
        p.alignment = RtfAlignment::Justify;
    else if (a & Qt::AlignHCenter)
        p.alignment = RtfAlignment::Center;
    else if (a & (Qt::AlignRight | Qt::AlignTrailing))
        p.alignment = RtfAlignment::Right;
    // The scale comes off before the rounding to whole twips: 72 pixels at scale 1.5 are 48, which
    // gives 720 again.
    p.leftIndent = toTwips(b.leftMargin() / scale);
    p.rightIndent = toTwips(b.rightMargin() / scale);
    p.firstIndent = toTwips(b.textIndent() / scale);
    p.spaceBefore = toTwips(b.topMargin() / scale);
    p.spaceAfter = toTwips(b.bottomMargin() / scale);
    return p;
}

RtfCharFormat fromCharFormat(const QTextCharFormat& c, const std::string& defaultFamily, double scale)
{
    RtfCharFormat f;
    // Weights between normal and DemiBold are saved as not bold, since the model's flag is set
    // from this one threshold.
    f.bold = c.fontWeight() >= QFont::DemiBold;
    f.italic = c.fontItalic();
    f.underline = c.fontUnderline();
    f.strikeOut = c.fontStrikeOut();
    // A point size wins over a pixel size. 18 pt at scale 1.5 gives 18 / 1.5 * 2 = 24 half points,
    // and 16 pixels at scale 1 give 16 * 1.5 = 24 as well. With neither set, halfPoints keeps its
    // initial value.
    if (c.hasProperty(QTextFormat::FontPointSize) && c.fontPointSize() > 0)
        f.halfPoints = static_cast<int>(std::lround(c.fontPointSize() / scale * 2));
    else if (c.hasProperty(QTextFormat::FontPixelSize) && c.intProperty(QTextFormat::FontPixelSize) > 0)
        f.halfPoints =
            static_cast<int>(std::lround(c.intProperty(QTextFormat::FontPixelSize) / scale * kHalfPointsPerPixel));
    // Only a brush set on the text itself gives a colour. Text in the default colour stays without
    // one instead of being fixed to whatever colour an unset brush reports.
    if (c.hasProperty(QTextFormat::ForegroundBrush) && c.foreground().style() != Qt::NoBrush) {
        QColor col = c.foreground().color();
        f.color = RtfColor{static_cast<std::uint8_t>(col.red()), static_cast<std::uint8_t>(col.green()),
                           static_cast<std::uint8_t>(col.blue())};
    }
    QStringList families = c.fontFamilies().toStringList();
    // Text in the document's default font names it, so that another reader
    // shows it the same.
    f.fontName = families.isEmpty() ? defaultFamily : families.first().toStdString();
    return f;
}
} // namespace

void ModelToTextDocument(const RtfDocument& model, QTextDocument* doc, double scale)
{
    // A page read from disk is nothing to undo, and an undo record per run
    // would double what the page costs in memory.
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    doc->clear();
    QTextCursor cursor(doc);
    // One edit block: the views attached lay the page out once, not once per run.
    cursor.beginEditBlock();
    // A page uses a handful of formats over and over; each is converted once.
    std::vector<std::pair<RtfCharFormat, QTextCharFormat>> charFormats;
    // A linear search, as the list stays short and needs only a comparison for equality. The
    // returned reference points into charFormats and holds only until a later call adds an entry,
    // so it must be used at once.
    auto charFormat = [&](const RtfCharFormat& f) -> const QTextCharFormat& {
        for (const auto& known : charFormats)
            if (known.first == f)
                return known.second;
        charFormats.emplace_back(f, toCharFormat(f, model.defaultFont, scale));
        return charFormats.back().second;
    };
    bool first = true;
    const RtfParaFormat* lastPara = nullptr;
    QTextBlockFormat bf;
    for (const RtfParagraph& p : model.paragraphs) {
        // Neighbouring paragraphs often share a format, so bf is rebuilt only on a change.
        // lastPara points into the model, which must not be altered during the loop.
        if (!lastPara || !(*lastPara == p.format))
            bf = toBlockFormat(p.format, scale);
        lastPara = &p.format;
        // A cleared document already has one empty block, which takes the first paragraph;
        // inserting a block there too would leave a blank line on top. The empty character format
        // keeps later blocks from taking over the format of the run before them.
        if (first)
            cursor.setBlockFormat(bf);
        else
            cursor.insertBlock(bf, QTextCharFormat());
        first = false;
        for (const RtfRun& r : p.runs)
            cursor.insertText(QString::fromStdString(r.text), charFormat(r.format));
    }
    cursor.endEditBlock();
    // Restored only after the last edit, so that undo, where it was enabled, starts from the
    // finished page.
    doc->setUndoRedoEnabled(undo);
}

RtfDocument TextDocumentToModel(const QTextDocument* doc, double scale)
{
    RtfDocument model;
    model.defaultFont = doc->defaultFont().family().toStdString();
    // A block without text still gives a paragraph, so blank lines survive the round trip.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        RtfParagraph p;
        p.format = fromBlockFormat(b.blockFormat(), scale);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            QTextFragment frag = it.fragment();
            if (!frag.isValid())
                continue;
            // Pictures and other objects are not kept.
            QString text = frag.text().remove(QChar::ObjectReplacementCharacter);
            p.Append(text.toStdString(), fromCharFormat(frag.charFormat(), model.defaultFont, scale));
        }
        model.paragraphs.push_back(std::move(p));
    }
    return model;
}

void LoadRtfIntoDocument(const QByteArray& bytes, QTextDocument* doc, double scale)
{
    RtfReadResult r = ReadRtf(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (r.cut) {
        // Said first, so that nobody takes the part shown for the whole page.
        RtfParagraph note;
        RtfCharFormat italic;
        italic.italic = true;
        note.Append(kPageCutNote, italic);
        // The note has no size or font of its own and so appears in the defaults of the page,
        // followed by the paragraphs in their old order.
        r.document.paragraphs.insert(r.document.paragraphs.begin(), std::move(note));
    }
    ModelToTextDocument(r.document, doc, scale);
}

// Needs the scale the page was loaded with: 12 pt text shown at 1.5 is 18 pt in the document, and
// would be saved as 18 pt if scale were left at 1.
QByteArray TextDocumentToRtf(const QTextDocument* doc, double scale)
{
    return QByteArray::fromStdString(WriteRtf(TextDocumentToModel(doc, scale)));
}
