#pragma once
// One cell of a category grid: a category name, its article, or an item with
// the counters of the current series.
#include <array>
#include <cstdint>
#include <string>

constexpr int kMaxShownPosition = 16;
constexpr int kKatMaxDepth = 4;

class tCell {
public:
    std::string Text;
    std::uint16_t HitTotal = 0;
    std::uint16_t AskedTotal = 0;
    std::array<std::uint16_t, kMaxShownPosition + 1> ShownAt{}; // [1..16]
    std::array<std::uint16_t, kKatMaxDepth + 1> AskedAtDepth{}; // [1..4]
    std::array<std::uint16_t, kKatMaxDepth + 1> HitAtDepth{};   // [1..4]
};
