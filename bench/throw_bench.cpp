// How long a die throw takes, for every die and a range of counts, against drawing one value at
// a time. Prints one line a case and the worst case last:
//   throw d=<sides> count=<n> ms=<median> ref_ms=<median of the plain loop, or ->

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "engine/throw.h"

namespace {
constexpr int kRuns = 7;
constexpr double kLongestReferenceMs = 10000;

double MillisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The median of `runs` runs, each from its own seed; stops after one run that takes too long.
double MedianMs(int runs, int sides, int count,
                std::int64_t (*throwDice)(vorl::DieRandom&, int, int), double longestMs) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        vorl::DieRandom random;
        random.Seed(std::uint32_t(1000 + run));
        volatile std::int64_t sink = 0;
        times.push_back(MillisecondsOf([&] { sink = throwDice(random, sides, count); }));
        if (times.back() > longestMs) return -1;
    }
    return Median(times);
}
}  // namespace

int main() {
    const int dice[] = {4, 6, 8, 10, 100};
    // Around 2^21 the plain loop hands over to the column sums; 2^30 + 2^20 is the costliest
    // shape of the columns, with the longest table sums and half the columns one draw longer.
    const int counts[] = {
        1, 1000, 1000000, (1 << 21) - 1, 1 << 21, 1 << 30, (1 << 30) + (1 << 20), 2147483647};
    double worst = 0;
    for (int sides : dice) {
        for (int count : counts) {
            const double ms = MedianMs(kRuns, sides, count, vorl::ThrowDice, 1e9);
            const double ref = MedianMs(5, sides, count, vorl::ThrowDicePlain, kLongestReferenceMs);
            worst = std::max(worst, ms);
            if (ref < 0) {
                std::printf("throw d=%d count=%d ms=%.3f ref_ms=-\n", sides, count, ms);
            } else {
                std::printf("throw d=%d count=%d ms=%.3f ref_ms=%.3f\n", sides, count, ms, ref);
            }
            std::fflush(stdout);
        }
    }
    std::printf("worst ms=%.3f\n", worst);
}
