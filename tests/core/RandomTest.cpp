/*
 * Compares runs of twenty draws to show when Randomize takes its start from the environment
 * variable and when it does not.
 */
#include "core/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

std::vector<int> Draws()
{
    std::vector<int> v;
    for (int i = 0; i < 20; ++i)
        v.push_back(Random(1000));
    return v;
}

void SetStart(const char* value)
{
#ifdef _WIN32
    _putenv_s("QUORVEL_RANDOM_START", value);
#else
    setenv("QUORVEL_RANDOM_START", value, 1);
#endif
}

class FixedStart : public ::testing::Test {
protected:
    // An empty value counts as no start, so a number set by one test does not reach the next.
    void TearDown() override { SetStart(""); }
};

TEST_F(FixedStart, ASetStartRepeatsTheSameDrawsAsRestartingThere)
{
    RestartRandom(4711);
    const auto expected = Draws();
    SetStart("4711");
    Randomize();
    EXPECT_EQ(Draws(), expected);
    // The second call must start over, not go on from where the draws above left the sequence.
    Randomize();
    EXPECT_EQ(Draws(), expected);
}

TEST_F(FixedStart, WithoutAUsableStartTheClockDecides)
{
    RestartRandom(0);
    const auto fromZero = Draws();
    for (const char* value : {"", "abc"}) {
        SetStart(value);
        Randomize();
        EXPECT_NE(Draws(), fromZero) << "value '" << value << "'";
    }
}

} // namespace
