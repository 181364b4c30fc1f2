#pragma once
// The tip each work area's tips window shows: drawn anew each time an
// exercise window of the area is about to open, read when the tips open.
#include "tips/TipChoice.h"
#include "users/WorkArea.h"

// Indexed by WorkArea; [0] is not used.
inline int TipNumbers[5] = {0, 0, 0, 0, 0};

namespace tips {
// Draws the area's tip number for the series about to start.
inline void DrawTipNumberFor(WorkArea area)
{
    TipNumbers[area] = DrawTipNumber(area);
}
} // namespace tips
