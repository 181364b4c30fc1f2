#pragma once
// Controls placed by alignment: a strip along
// an edge of its parent keeps its thickness and spans the parent, a client
// control fills what the strips leave, and a label that sizes itself to its
// text grows and shrinks with every text it is given.
class QLabel;
class QWidget;

enum class TAlign { None, Top, Bottom, Left, Right, Client };

// Keeps the control at its edge of the parent whenever the parent's size
// changes; places it there at once.
void SetAlign(QWidget* control, TAlign align);
TAlign AlignOf(const QWidget* control);

// Places the aligned children of parent, and theirs, in parent's current
// size; for parents whose resize is not delivered while they are hidden.
void RealignChildren(QWidget* parent);

// The label takes the size of its text now and after every change of text,
// font or visibility; its top left corner stays where it is.
void SetAutoSize(QLabel* label, bool autoSize);
bool IsAutoSize(const QLabel* label);
