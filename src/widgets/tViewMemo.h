#pragma once
// A read-only memo whose text can be read but neither selected nor given the
// caret: mouse presses and double clicks are swallowed.
#include <QTextEdit>

class tViewMemo : public QTextEdit {
    Q_OBJECT
public:
    explicit tViewMemo(QWidget* parent = nullptr);

    void Clear();
    void AddLine(const QString& line);
    int LineCount() const;
    QStringList Lines() const;
    // Alignment of every line, present and to come.
    void SetLineAlignment(Qt::Alignment a);
    void SetColors(const QColor& background, const QColor& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Qt::Alignment alignment_ = Qt::AlignLeft;
    int lines_ = 0;
};
