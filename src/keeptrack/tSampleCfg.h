#pragma once
// One planned exercise of a keep-track series.
#include <cstdint>
#include <string>

class tSampleCfg {
public:
    std::string Target;
    std::uint16_t Depth = 1;     // 1..4 from the end of the sequence
    std::uint16_t ItemCount = 4; // 4..10 items presented
};
