/*
 * Paints a coloured panel in layers: background unless transparent, classic frame, Qt frame style,
 * one-pixel bevel, then caption. The setters store a value and ask for a repaint, so the look is
 * worked out at paint time. SetFrame also turns its widths into contents margins, which move the
 * caption box inward. One layout routine picks font, text and wrapping for both the painting and
 * the query methods, so callers are told what is drawn at the current size. Presses and releases
 * pass through one ClickTracker, whose verdict leads to clicked().
 */
#include "widgets/TPanel.h"

#include "widgets/DesignColors.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

TPanel::TPanel(QWidget* parent) : QFrame(parent) {}

TPanel::TPanel(QWidget* parent, int x, int y, int w, int h, int colorNumber) : QFrame(parent)
{
    setGeometry(x, y, w, h);
    SetColor(colorNumber);
}

void TPanel::SetCaption(const QString& text)
{
    caption_ = text;
    update();
}

void TPanel::SetColor(const QColor& c)
{
    color_ = c;
    update();
}

void TPanel::SetColor(int colorNumber)
{
    SetColor(ColorFromNumber(colorNumber));
}

void TPanel::SetFontColor(const QColor& c)
{
    fontColor_ = c;
    update();
}

void TPanel::SetAlignment(Qt::Alignment a)
{
    alignment_ = a;
    update();
}

void TPanel::SetWordWrap(bool wrap)
{
    wordWrap_ = wrap;
    update();
}

void TPanel::SetBevel(bool raised)
{
    bevel_ = raised;
    update();
}

void TPanel::SetTransparent(bool transparent)
{
    transparent_ = transparent;
    update();
}

void TPanel::SetFrame(Bevel outer, Bevel inner, int bevelWidth, int borderWidth, bool singleBorder)
{
    outer_ = outer;
    inner_ = inner;
    bevelWidth_ = bevelWidth;
    borderWidth_ = borderWidth;
    singleBorder_ = singleBorder;
    // Must add up to what paintClassicFrame draws, or the caption would run into the frame. A
    // single border, a raised outer bevel of width 1, a border of 2 and no inner bevel give 2 + 1
    // + 2 + 0 = 5.
    const int m = (singleBorder ? 2 : 0) + (outer != Bevel::None ? bevelWidth : 0) + borderWidth +
                  (inner != Bevel::None ? bevelWidth : 0);
    setContentsMargins(m, m, m, m);
    update();
}

void TPanel::SetHeavyCaption(bool heavy)
{
    heavy_ = heavy;
    update();
}

void TPanel::SetShrinkToFit(bool shrink)
{
    shrinkToFit_ = shrink;
    update();
}

TPanel::CaptionLayout TPanel::captionLayout() const
{
    QFont f = font();
    // A font set in points reports a pixel size of -1, so it is drawn unshrunk.
    if (!shrinkToFit_ || caption_.isEmpty() || f.pixelSize() <= 0)
        return {f, caption_, wordWrap_};
    const QRect box = CaptionRect();
    // Whole-number arithmetic with a floor of 7: a font of 24 pixels may go down to 168 / 10 = 16.
    const int smallest = std::max(7, f.pixelSize() * 7 / 10);
    // Measures with the same alignment and wrap flags that paintEvent draws with; keep the two in
    // step.
    auto fits = [&](const QFont& font, bool wrap) {
        const QRect need =
            QFontMetrics(font).boundingRect(box, int(alignment_) | (wrap ? int(Qt::TextWordWrap) : 0), caption_);
        return need.width() <= box.width() && need.height() <= box.height();
    };
    // Wrapping is tried only where the caption has a space inside it or a hyphen to break at.
    const bool breaks = caption_.trimmed().contains(' ') || caption_.contains('-');
    // One line is tried at every size before wrapping, so a smaller single line wins over a larger
    // wrapped caption. wordWrap_ plays no part here.
    for (bool wrap : {false, true}) {
        if (wrap && !breaks)
            break;
        for (int size = f.pixelSize(); size >= smallest; --size) {
            QFont tried = f;
            tried.setPixelSize(size);
            if (fits(tried, wrap))
                return {tried, caption_, wrap};
        }
    }
    f.setPixelSize(smallest);
    return {f, QFontMetrics(f).elidedText(caption_, Qt::ElideRight, box.width()), false};
}

QFont TPanel::CaptionFont() const
{
    return captionLayout().font;
}

QString TPanel::ShownCaption() const
{
    return captionLayout().text;
}

bool TPanel::ShownWrapped() const
{
    return captionLayout().wrap;
}

QRect TPanel::CaptionRect() const
{
    // Two pixels stay free at the left and right, inside the frame's margins.
    return contentsRect().adjusted(2, 0, -2, 0);
}

namespace {
// One ring of a bevel: light on the top and left, dark on the bottom and
// right for a raised one, the other way round for a lowered one.
void bevelRing(QPainter& p, QRect& r, const QColor& topLeft, const QColor& bottomRight, int width)
{
    // The rectangle shrinks in the caller too, so the next ring lands inside this one. It stops
    // once a side is down to one pixel.
    for (int i = 0; i < width && r.width() > 1 && r.height() > 1; ++i) {
        p.setPen(topLeft);
        p.drawLine(r.left(), r.top(), r.right(), r.top());
        p.drawLine(r.left(), r.top(), r.left(), r.bottom());
        p.setPen(bottomRight);
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
        r.adjust(1, 1, -1, -1);
    }
}
} // namespace

void TPanel::paintClassicFrame(QPainter& p)
{
    const QColor light(255, 255, 255), shadow(128, 128, 128), dark(64, 64, 64), face(212, 208, 200);
    QRect r = rect();
    if (singleBorder_) {
        bevelRing(p, r, shadow, light, 1);
        bevelRing(p, r, dark, face, 1);
    }
    auto bevel = [&](Bevel b) {
        if (b == Bevel::Raised)
            bevelRing(p, r, light, shadow, bevelWidth_);
        else if (b == Bevel::Lowered)
            bevelRing(p, r, shadow, light, bevelWidth_);
    };
    bevel(outer_);
    // The border is not drawn: it shows whatever paintEvent laid down before.
    r.adjust(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
    bevel(inner_);
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!transparent_)
        p.fillRect(rect(), color_);
    paintClassicFrame(p);
    // Frames given the Qt way (a frame style) are drawn too.
    if (frameShape() != QFrame::NoFrame)
        QFrame::drawFrame(&p);
    // This bevel takes its tones from the panel's colour and lies on the outermost pixels, without
    // adding to the margins.
    if (bevel_) {
        p.setPen(color_.lighter(150));
        p.drawLine(0, 0, width() - 1, 0);
        p.drawLine(0, 0, 0, height() - 1);
        p.setPen(color_.darker(160));
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
        p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    }
    if (!caption_.isEmpty()) {
        const CaptionLayout shown = captionLayout();
        p.setPen(fontColor_);
        p.setFont(shown.font);
        const int flags = int(alignment_) | (shown.wrap ? int(Qt::TextWordWrap) : 0);
        p.drawText(CaptionRect(), flags, shown.text);
        // The bold face of the substitute fonts is light: a second pass one
        // pixel to the right makes a heading stand out.
        if (heavy_)
            p.drawText(CaptionRect().translated(1, 0), flags, shown.text);
    }
}

void TPanel::mousePressEvent(QMouseEvent* event)
{
    click_.Press(event);
    QFrame::mousePressEvent(event);
}

void TPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (click_.Release(event, rect()))
        emit clicked();
    QFrame::mouseReleaseEvent(event);
}
