/*
 * Keeps each added line in a text block of its own and counts the lines apart, because a
 * QTextDocument has one block even when empty.
 */
#include "widgets/tViewMemo.h"

#include <QTextBlock>
#include <QTextCursor>

tViewMemo::tViewMemo(QWidget* parent) : ViewOnlyText(parent)
{
    setFrameStyle(QFrame::NoFrame);
    setAcceptRichText(false);
}

void tViewMemo::Clear()
{
    clear();
    lines_ = 0;
}

void tViewMemo::AddLine(const QString& line)
{
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    // The first line fills the block that is already there; a new block here would leave a blank
    // line on top.
    if (lines_ > 0)
        c.insertBlock();
    QTextBlockFormat f = c.blockFormat();
    f.setAlignment(alignment_);
    c.setBlockFormat(f);
    c.insertText(line);
    ++lines_;
}

int tViewMemo::LineCount() const
{
    return lines_;
}

QStringList tViewMemo::Lines() const
{
    QStringList out;
    if (lines_ == 0)
        return out;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        out << b.text();
    return out;
}

void tViewMemo::SetLineAlignment(Qt::Alignment a)
{
    alignment_ = a;
    QTextCursor c(document());
    c.select(QTextCursor::Document);
    QTextBlockFormat f;
    f.setAlignment(a);
    c.mergeBlockFormat(f);
}
