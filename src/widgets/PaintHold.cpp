/*
 * Holding is a plain flag on the window, not a count: one resume ends several holds.
 */
#include "widgets/PaintHold.h"

#include <QWidget>

void HoldPainting(QWidget& window)
{
    window.setUpdatesEnabled(false);
}

void ResumePainting(QWidget& window)
{
    if (window.updatesEnabled())
        return;
    window.setUpdatesEnabled(true);
    window.repaint();
}
