#include "richtext/ui/TViewRichEdit.h"

#include "richtext/ui/RichTextFile.h"

#include <QMouseEvent>

TViewRichEdit::TViewRichEdit(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    viewport()->setCursor(Qt::ArrowCursor);
}

bool TViewRichEdit::LoadFromFile(const std::string& path, std::string* error)
{
    return LoadRichTextFile(this, path, error);
}

void TViewRichEdit::SetColors(const QColor& background, const QColor& text)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::Text, text);
    setPalette(p);
    viewport()->setAutoFillBackground(true);
}

// Presses, releases and drags would start a selection or place a caret.
void TViewRichEdit::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void TViewRichEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void TViewRichEdit::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void TViewRichEdit::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}
