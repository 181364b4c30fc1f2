/*
 * Builds a label that its parent owns and colours its text through the WindowText role of its own
 * palette.
 */
#include "widgets/Labels.h"

#include <QLabel>
#include <QPalette>

QLabel* MakeLabel(QWidget* parent, const QString& text, const QFont& font, const QColor& color)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
    return label;
}
