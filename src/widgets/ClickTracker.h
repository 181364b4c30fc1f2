#pragma once
// A click the way the classic controls count one: the left button pressed
// on the control and released over it.
#include <QMouseEvent>
#include <QRect>

class ClickTracker {
public:
    void Press(const QMouseEvent* event)
    {
        if (event->button() == Qt::LeftButton)
            pressed_ = true;
    }
    // True when this release completes a click inside area.
    bool Release(const QMouseEvent* event, const QRect& area)
    {
        const bool was = pressed_;
        pressed_ = false;
        return was && event->button() == Qt::LeftButton && area.contains(event->position().toPoint());
    }

private:
    bool pressed_ = false;
};
