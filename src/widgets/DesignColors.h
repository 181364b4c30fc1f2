#pragma once
// The design's colours, given as the platform's 24-bit colour number.
#include <QColor>

namespace design {
// The common window background and the status panels.
constexpr int WindowColor = 7620895;
constexpr int StatusColor = 10118442;
// The face of the buttons on a status strip.
constexpr int ButtonFaceColor = 15851725;
} // namespace design

// 24-bit colour number: red = n & 0xFF, green = (n >> 8) & 0xFF, blue = n >> 16.
QColor ColorFromNumber(int n);
