/*
 * Sets a QTextEdit up to take no focus and no text interaction, and drops its mouse events by
 * accepting them without calling the base class.
 */
#include "widgets/ViewOnlyText.h"

#include <QMouseEvent>

ViewOnlyText::ViewOnlyText(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    viewport()->setCursor(Qt::ArrowCursor);
}

void ViewOnlyText::SetColors(const QColor& background, const QColor& text)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::Text, text);
    setPalette(p);
    viewport()->setAutoFillBackground(true);
}

// Each of these would start a selection or place a caret.
void ViewOnlyText::mousePressEvent(QMouseEvent* event)
{
    // Accepted rather than ignored, so that the press does not travel on to the parent widget.
    event->accept();
}

void ViewOnlyText::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void ViewOnlyText::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void ViewOnlyText::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}
