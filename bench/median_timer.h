#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace zeplo::bench {

// Keeps a result alive so that the compiler cannot drop the call that made it.
template <typename T> inline void Keep(const T &value)
{
    asm volatile("" : : "g"(&value) : "memory");
}

// The median time of one call of `work`, in nanoseconds: `rounds` timed
// rounds of as many calls as fill about a millisecond, after one untimed
// round that warms caches and sets that count.
template <typename Work> double MedianNanoseconds(Work &&work, int rounds = 31)
{
    using Clock = std::chrono::steady_clock;
    long calls = 1;
    for (;;) {
        const auto start = Clock::now();
        for (long i = 0; i < calls; ++i)
            work();
        if (Clock::now() - start > std::chrono::milliseconds(1) || calls > (1L << 24))
            break;
        calls *= 2;
    }
    std::vector<double> perCall;
    for (int round = 0; round < rounds; ++round) {
        const auto start = Clock::now();
        for (long i = 0; i < calls; ++i)
            work();
        const std::chrono::duration<double, std::nano> spent = Clock::now() - start;
        perCall.push_back(spent.count() / double(calls));
    }
    std::nth_element(perCall.begin(), perCall.begin() + rounds / 2, perCall.end());
    return perCall[rounds / 2];
}

} // namespace zeplo::bench
