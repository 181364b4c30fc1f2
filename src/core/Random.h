#pragma once
// The program's one pseudo-random generator: uniform integers in 0..n-1.
#include <cstdint>
#include <functional>

int Random(int n);

// Starts the sequence anew from the clock (once after the login), or from a
// fixed value, which repeats the same sequence.
void Randomize();
void RestartRandom(std::uint32_t start);

// Tests fix a sequence of draws by installing their own source; an empty
// function restores the generator.
using RandomSource = std::function<int(int n)>;
RandomSource SetRandomSource(RandomSource source);
