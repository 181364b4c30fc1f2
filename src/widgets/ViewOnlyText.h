#pragma once
// A text box that is read and scrolled, never clicked into: no caret, no
// selection, no context menu, no focus; presses, releases, double clicks
// and drags in its text area are dropped.
#include <QTextEdit>

class ViewOnlyText : public QTextEdit {
    Q_OBJECT
public:
    explicit ViewOnlyText(QWidget* parent = nullptr);

    void SetColors(const QColor& background, const QColor& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
