#pragma once
#include <cmath>

// Nearest integer, halves to even.
inline int RoundHalfEven(double v)
{
    return static_cast<int>(std::nearbyint(v));
}
