#include "core/Random.h"

#include <chrono>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>

namespace {
std::mt19937& engine()
{
    static std::mt19937 e(5489u);
    return e;
}
RandomSource& source()
{
    static RandomSource s;
    return s;
}
} // namespace

int Random(int n)
{
    if (n <= 1)
        return 0;
    if (source())
        return source()(n);
    std::uniform_int_distribution<int> dist(0, n - 1);
    return dist(engine());
}

void Randomize()
{
    // QUORVEL_RANDOM_START fixes the start, so that two runs (the Linux and
    // the Windows program driven by the same clicks) draw the same words.
    if (const char* fixed = std::getenv("QUORVEL_RANDOM_START"); fixed && *fixed) {
        try {
            RestartRandom(static_cast<std::uint32_t>(std::stoul(fixed)));
            return;
        } catch (const std::exception&) {
            // Not a number: the clock decides, as without the setting.
        }
    }
    auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    RestartRandom(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
}

void RestartRandom(std::uint32_t start)
{
    engine() = std::mt19937(start);
}

RandomSource SetRandomSource(RandomSource s)
{
    RandomSource old = std::move(source());
    source() = std::move(s);
    return old;
}
