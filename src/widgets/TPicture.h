#pragma once
// A picture that paints its bitmap stretched to its bounds (or at its own
// size with SetStretch(false)); without a bitmap it paints nothing, so it
// also serves as a transparent click area. Emits clicked().
#include "widgets/ClickTracker.h"

#include <QPixmap>
#include <QWidget>

class TPicture : public QWidget {
    Q_OBJECT
public:
    explicit TPicture(QWidget* parent = nullptr);
    TPicture(QWidget* parent, int x, int y, int w, int h);

    void SetPicture(const QPixmap& pixmap);
    // Loads name from a media folder; false (and an empty picture) when it
    // cannot be read.
    bool LoadFromFile(const std::string& dir, const std::string& name);
    void Clear();
    const QPixmap& Picture() const { return pixmap_; }
    bool HasPicture() const { return !pixmap_.isNull(); }
    void SetStretch(bool stretch);
    // Stretched, but keeping the bitmap's proportions, centred in the
    // control: a round mark stays round on a screen wider than 4:3.
    void SetKeepAspect(bool keep);
    // Resizes the control to its bitmap.
    void AutoSizeToPicture();
    void SetHandCursor(bool hand);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap pixmap_;
    bool stretch_ = true;
    bool keepAspect_ = false;
    ClickTracker click_;
};
