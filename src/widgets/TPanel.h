#pragma once
// A coloured panel with an optional centred caption; a container whose
// children the screen scaling visits. Emits clicked() on a left click.
#include "widgets/ClickTracker.h"

#include <QFrame>

class QPainter;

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
    enum class Bevel { None, Raised, Lowered };
    // The classic panel frame: a single border (a sunken edge of 2 pixels)
    // outside, the outer bevel, a border of the panel's colour and the inner
    // bevel; children placed at the client area sit inside all of it.
    void SetFrame(Bevel outer, Bevel inner, int bevelWidth, int borderWidth, bool singleBorder);
    // A caption wider than the panel is drawn with a font down to 70 % of
    // the panel's, on one line or wrapped on two; what is still too long
    // ends in "…" rather than shrinking out of sight (the name tags).
    void SetShrinkToFit(bool shrink);
    // Draws the caption heavier than the font's bold face.
    void SetHeavyCaption(bool heavy);
    void SetTransparent(bool transparent);
    // Captions stay on one line unless wrapping is asked for.
    void SetWordWrap(bool wrap);
    bool WordWrap() const { return wordWrap_; }
    // The font, the box, the text and the wrapping the caption is drawn with.
    QFont CaptionFont() const;
    QRect CaptionRect() const;
    QString ShownCaption() const;
    bool ShownWrapped() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct CaptionLayout {
        QFont font;
        QString text;
        bool wrap = false;
    };
    CaptionLayout captionLayout() const;
    QString caption_;
    QColor color_{Qt::lightGray};
    QColor fontColor_{Qt::black};
    Qt::Alignment alignment_ = Qt::AlignCenter;
    bool bevel_ = false;
    bool transparent_ = false;
    bool wordWrap_ = false;
    bool shrinkToFit_ = false;
    bool heavy_ = false;
    Bevel outer_ = Bevel::None;
    Bevel inner_ = Bevel::None;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    bool singleBorder_ = false;
    void paintClassicFrame(QPainter& p);
    ClickTracker click_;
};
