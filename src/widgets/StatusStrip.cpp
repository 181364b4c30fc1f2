/*
 * Places the strip by the window's present height, so the window needs its design size before the
 * call.
 */
#include "widgets/StatusStrip.h"

#include "widgets/DesignColors.h"
#include "widgets/DesignSize.h"
#include "widgets/TPanel.h"

TPanel* MakeStatusStrip(QWidget* window, TAlign align)
{
    auto* strip = new TPanel(window, 0, window->height() - design::StatusHeight, design::Width, design::StatusHeight,
                             design::StatusColor);
    // With None the strip simply keeps the geometry given above.
    if (align != TAlign::None)
        SetAlign(strip, align);
    return strip;
}
