#pragma once
// A token of a drawing pool: drawing and removing tokens deals the values
// evenly over a series.
#include <cstdint>

class tWord {
public:
    std::uint16_t Value = 0;
};
