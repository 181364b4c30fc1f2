/*
 * Shows a bitmap in a widget and reports clicks on it. Each change of picture goes through
 * SetPicture, which stores it and asks for a repaint; paintEvent then chooses between fitted,
 * stretched and original size. Clicks are judged against the widget's whole rectangle, not the
 * drawn part.
 */
#include "widgets/TPicture.h"

#include "widgets/MediaPictures.h"

#include <QMouseEvent>
#include <QPainter>

TPicture::TPicture(QWidget* parent) : QWidget(parent) {}

TPicture::TPicture(QWidget* parent, int x, int y, int w, int h) : QWidget(parent)
{
    setGeometry(x, y, w, h);
}

void TPicture::SetPicture(const QPixmap& pixmap)
{
    pixmap_ = pixmap;
    update();
}

bool TPicture::LoadFromFile(const std::string& dir, const std::string& name)
{
    // The old picture is replaced even when loading fails.
    SetPicture(LoadMediaPicture(dir, name));
    return HasPicture();
}

void TPicture::Clear()
{
    SetPicture(QPixmap());
}

void TPicture::SetStretch(bool stretch)
{
    stretch_ = stretch;
    update();
}

void TPicture::AutoSizeToPicture()
{
    if (HasPicture())
        resize(pixmap_.size());
}

void TPicture::SetKeepAspect(bool keep)
{
    keepAspect_ = keep;
    update();
}

void TPicture::SetHandCursor(bool hand)
{
    setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TPicture::paintEvent(QPaintEvent*)
{
    if (pixmap_.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Keeping the aspect counts only while stretching is on.
    if (stretch_ && keepAspect_) {
        // A 100 x 100 bitmap in a 200 x 150 control becomes 150 x 150, drawn at x = 25, y = 0.
        const QSize fitted = pixmap_.size().scaled(size(), Qt::KeepAspectRatio);
        p.drawPixmap(QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted), pixmap_);
    } else if (stretch_)
        p.drawPixmap(rect(), pixmap_);
    else
        p.drawPixmap(0, 0, pixmap_);
}

void TPicture::mousePressEvent(QMouseEvent* event)
{
    click_.Press(event);
    QWidget::mousePressEvent(event);
}

void TPicture::mouseReleaseEvent(QMouseEvent* event)
{
    if (click_.Release(event, rect()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}
