#include "widgets/TPanel.h"

#include "widgets/Design.h"

#include <QMouseEvent>
#include <QPainter>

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

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!transparent_)
        p.fillRect(rect(), color_);
    if (bevel_) {
        p.setPen(color_.lighter(150));
        p.drawLine(0, 0, width() - 1, 0);
        p.drawLine(0, 0, 0, height() - 1);
        p.setPen(color_.darker(160));
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
        p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    }
    if (!caption_.isEmpty()) {
        p.setPen(fontColor_);
        p.setFont(font());
        p.drawText(rect().adjusted(2, 0, -2, 0), int(alignment_) | (wordWrap_ ? int(Qt::TextWordWrap) : 0), caption_);
    }
}

void TPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    QFrame::mousePressEvent(event);
}

void TPanel::mouseReleaseEvent(QMouseEvent* event)
{
    bool was = pressed_;
    pressed_ = false;
    if (was && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QFrame::mouseReleaseEvent(event);
}
