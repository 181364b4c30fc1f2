#pragma once
// Installs a random source that hands out prepared draws in order and keeps
// the range each draw was asked for; after the script it falls back to a
// fixed generator so a test never runs dry.
#include "core/Random.h"

#include <deque>
#include <random>
#include <vector>

class ScriptedRandom {
public:
    explicit ScriptedRandom(std::vector<int> draws = {}) : draws_(draws.begin(), draws.end())
    {
        old_ = SetRandomSource([this](int n) {
            ranges.push_back(n);
            if (!draws_.empty()) {
                int v = draws_.front();
                draws_.pop_front();
                return v % n;
            }
            return std::uniform_int_distribution<int>(0, n - 1)(engine_);
        });
    }
    ~ScriptedRandom() { SetRandomSource(old_); }
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    void add(std::vector<int> draws) { draws_.insert(draws_.end(), draws.begin(), draws.end()); }
    bool used() const { return draws_.empty(); }
    std::vector<int> ranges;

private:
    std::deque<int> draws_;
    std::mt19937 engine_{12345u};
    RandomSource old_;
};
