#pragma once
// A label of the design: its text in the given font and colour on the
// window's background. Where it goes and how it sizes is the window's.
#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

QLabel* MakeLabel(QWidget* parent, const QString& text, const QFont& font, const QColor& color = Qt::white);
