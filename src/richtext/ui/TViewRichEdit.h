#pragma once
// A rich-text box whose text can be read and scrolled but not clicked into,
// selected or edited: mouse presses and double clicks in its text area are
// dropped.
#include <QTextEdit>

#include <string>

class TViewRichEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit TViewRichEdit(QWidget* parent = nullptr);

    // Shows an RTF file; see LoadRichTextFile.
    bool LoadFromFile(const std::string& path, std::string* error = nullptr);
    void SetColors(const QColor& background, const QColor& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
