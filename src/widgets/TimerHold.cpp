#include "widgets/TimerHold.h"

#include <QTimer>

// The Qt timers' hold is compiled once, here.
template class BasicTimerHold<QTimer>;
