#include "core/Random.h"

#include <chrono>
#include <random>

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
