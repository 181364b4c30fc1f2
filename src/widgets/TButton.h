#pragma once
// A push button with a coloured face. A button with a modal result ends the
// modal show of its window with that result when clicked.
#include <QPushButton>

class TButton : public QPushButton {
    Q_OBJECT
public:
    TButton(const QString& caption, QWidget* parent = nullptr);
    TButton(QWidget* parent, const QString& caption, int x, int y, int w, int h, int faceColorNumber = -1);

    void SetFaceColor(const QColor& c);
    void SetFontColor(const QColor& c);
    void SetModalResult(int result) { modalResult_ = result; }
    int ModalResult() const { return modalResult_; }

private:
    void applyStyle();
    void onClicked();
    QColor face_{215, 250, 240};
    QColor fontColor_{Qt::black};
    int modalResult_ = 0;
};
