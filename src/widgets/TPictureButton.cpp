/*
 * Draws a rounded button with a vertical gradient whose base colour follows the mouse. Enter and
 * leave events set the hover flag and ask for a repaint; the pressed state comes from
 * QAbstractButton.
 */
#include "widgets/TPictureButton.h"

#include <QPainter>
#include <QPainterPath>

TPictureButton::TPictureButton(QWidget* parent, const QString& caption, int x, int y, int w, int h)
    : QAbstractButton(parent)
{
    setText(caption);
    setGeometry(x, y, w, h);
    setCursor(Qt::PointingHandCursor);
}

void TPictureButton::SetFaceColors(const QColor& normal, const QColor& hover)
{
    normal_ = normal;
    hoverColor_ = hover;
    update();
}

void TPictureButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor face = (hover_ || isDown()) ? hoverColor_ : normal_;
    // The inset keeps the 1.5 pixel outline from being cut off at the widget's edge.
    QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, face.lighter(125));
    g.setColorAt(1, face.darker(isDown() ? 135 : 115));
    QPainterPath path;
    // The radius follows the height: a button 43 high leaves 40 after the inset, so 16.
    path.addRoundedRect(r, r.height() / 2.5, r.height() / 2.5);
    p.fillPath(path, g);
    p.setPen(QPen(face.darker(180), 1.5));
    p.drawPath(path);
    p.setPen(fontColor_);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

void TPictureButton::enterEvent(QEnterEvent* event)
{
    hover_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TPictureButton::leaveEvent(QEvent* event)
{
    hover_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}
