#pragma once
// A coloured panel with an optional centred caption; a container whose
// children the screen scaling visits. Emits clicked() on a left click.
#include <QFrame>

class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);
    TPanel(QWidget* parent, int x, int y, int w, int h, int colorNumber);

    void SetCaption(const QString& text);
    QString Caption() const { return caption_; }
    void SetColor(const QColor& c);
    void SetColor(int colorNumber);
    QColor Color() const { return color_; }
    void SetFontColor(const QColor& c);
    void SetAlignment(Qt::Alignment a);
    // Draws a raised border like a classic panel.
    void SetBevel(bool raised);
    void SetTransparent(bool transparent);
    // Captions stay on one line unless wrapping is asked for.
    void SetWordWrap(bool wrap);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString caption_;
    QColor color_{Qt::lightGray};
    QColor fontColor_{Qt::black};
    Qt::Alignment alignment_ = Qt::AlignCenter;
    bool bevel_ = false;
    bool transparent_ = false;
    bool wordWrap_ = false;
    bool pressed_ = false;
};
