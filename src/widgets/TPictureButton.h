#pragma once
// A picture button with a two-state face (normal and mouse-over). Buttons of
// the multimedia kind keep their design size on every screen.
#include "widgets/DesignColors.h"

#include <QAbstractButton>

class TPictureButton : public QAbstractButton {
    Q_OBJECT
public:
    TPictureButton(QWidget* parent, const QString& caption, int x, int y, int w, int h);

    void SetMultimediaKind(bool mm) { multimedia_ = mm; }
    bool IsMultimediaKind() const { return multimedia_; }
    void SetFaceColors(const QColor& normal, const QColor& hover);
    void SetFontColor(const QColor& c) { fontColor_ = c; update(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool multimedia_ = true;
    bool hover_ = false;
    QColor normal_ = ColorFromNumber(design::ButtonFaceColor);
    QColor hoverColor_{255, 230, 140};
    QColor fontColor_{Qt::black};
};
