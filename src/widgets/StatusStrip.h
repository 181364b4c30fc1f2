#pragma once
// The status strip: a panel in the status colour, design::StatusHeight high,
// across the foot of a window, holding the window's buttons.
#include "widgets/Align.h"

class QWidget;
class TPanel;

// Made at the foot of the window as it is now (its design size). Aligned to
// the bottom it stays there when the window is resized; with TAlign::None
// the window places it itself.
TPanel* MakeStatusStrip(QWidget* window, TAlign align = TAlign::Bottom);
