/*
 * Unpacks a colour number: 0x0000FF gives red, 0xFF0000 gives blue.
 */
#include "widgets/DesignColors.h"

QColor ColorFromNumber(int n)
{
    return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF);
}
