#pragma once
// A read-only memo of plain lines whose text can be read but neither
// selected nor given the caret.
#include "widgets/ViewOnlyText.h"

class tViewMemo : public ViewOnlyText {
    Q_OBJECT
public:
    explicit tViewMemo(QWidget* parent = nullptr);

    void Clear();
    void AddLine(const QString& line);
    int LineCount() const;
    QStringList Lines() const;
    // Alignment of every line, present and to come.
    void SetLineAlignment(Qt::Alignment a);

private:
    Qt::Alignment alignment_ = Qt::AlignLeft;
    int lines_ = 0;
};
