#include "engine/remainder_sum.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "engine/die_random.h"

// Why the draws can be summed column by column.
//
// Let f(s) = a*s + c (mod 2^32) be one step and s_i the state that gives draw i, so that
// v_i = (s_i >> 16) & 0x7FFF. The 2^16-step map is f^(2^16)(s) = A*s + C with A = a^(2^16) and
// C = c*(1 + a + ... + a^(2^16 - 1)). Since a = 1 (mod 4), A = 1 (mod 2^18), and the sum of the
// 2^16 powers of a is 2^16 times an odd number, so C = 2^16 * odd. The step of the 2^16-map,
// D(s) = (A - 1)*s + C, is therefore a multiple of 2^16 that depends on s mod 2^14 only, and the
// 2^16-map leaves s mod 2^16 alone: D stays the same along the whole column k, j -> s_(2^16 j + k).
// Hence s_(2^16 j + k) = s_k + j*D(s_k) (mod 2^32), and with d_k = D(s_k) >> 16, which is odd
// (C >> 16 is odd, (A - 1)*s >> 16 is a multiple of 4):
//
//     v_(2^16 j + k) = (beta_k + j*alpha_k) mod 2^15,  beta_k = v_k,  alpha_k = d_k mod 2^15.
//
// Each column is an arithmetic progression modulo 2^15, one 16-bit addition a value. For a power
// of two its remainders repeat with a short period; otherwise its sum of remainders is
// sum(v) - sides * sum(floor(v / sides)), sum(v) in closed form from a floor sum and the
// quotients from the kernels.
//
// The low 31 bits of the state have the full period 2^31 (a = 1 mod 4, c odd), so any 2^31
// consecutive draws hold every 15-bit value exactly 2^16 times. A count above 2^30 is therefore
// summed as that constant less the draws that complete the period.

namespace vorl {

namespace {
constexpr std::uint32_t kColumns = 1u << 16;
constexpr std::uint64_t kModulus = 1u << 15;
constexpr std::uint64_t kPeriod = std::uint64_t{1} << 31;

// sum over i < n of floor((a*i + b) / m), by the Euclid-like reduction of the lattice points
// under the line. Here n <= 2^15 and a, b < 2^16, so every intermediate fits in 32 bits, whose
// divisions are much quicker than 64-bit ones.
std::uint64_t FloorSum(std::uint32_t n, std::uint32_t m, std::uint32_t a, std::uint32_t b) {
    std::uint64_t sum = 0;
    while (n != 0) {
        if (a >= m) {
            sum += std::uint64_t(n) * (n - 1) / 2 * (a / m);
            a %= m;
        }
        if (b >= m) {
            sum += std::uint64_t(n) * (b / m);
            b %= m;
        }
        const std::uint32_t top = a * n + b;
        if (top < m) break;
        n = top / m;
        b = top % m;
        std::swap(m, a);
    }
    return sum;
}

std::uint64_t RemaindersOverThePeriod(int sides) {
    std::uint64_t sum = 0;
    for (std::uint64_t v = 0; v < kModulus; ++v) sum += v % std::uint64_t(sides);
    return sum << 16;
}

struct Column {
    std::uint16_t start;
    std::uint16_t step;
    std::uint32_t terms;
};

std::uint64_t SumOfValues(const Column& c) {
    const std::uint64_t n = c.terms;
    return n * c.start + c.step * (n * (n - 1) / 2) -
           kModulus * FloorSum(c.terms, kModulus, c.step, c.start);
}

// A power of two m divides 2^15, so a column's remainders mod m are (start + j*step) mod m,
// which repeat every m terms and run through every remainder once in them (the step is odd).
std::uint64_t SumOfRemaindersOfAPowerOfTwo(const Column& c, std::uint32_t m) {
    const std::uint32_t cycles = c.terms / m, rest = c.terms % m;
    std::uint64_t sum = std::uint64_t(cycles) * (m * (m - 1) / 2);
    for (std::uint32_t j = 0; j < rest; ++j) sum += (c.start + j * c.step) & (m - 1);
    return sum;
}

// The remainders of columns [begin, end) of `count` draws after `seed`: column k holds draws
// k, k + 2^16, k + 2*2^16, ... Each share of the columns starts from its own jump ahead.
std::uint64_t SumOfColumns(std::uint32_t seed, std::uint64_t count, std::uint32_t begin,
                           std::uint32_t end, int sides, QuotientKernel kernel) {
    const AffineStep block = DieRandomJump(kColumns);
    const DieDivisor* divisor = DivisorFor(sides);
    std::uint32_t state = DieRandomJump(begin).Apply(seed);
    std::vector<std::uint16_t> start2, step2;
    start2.reserve(end - begin);
    step2.reserve(end - begin);
    std::uint64_t values = 0, remainders = 0;
    for (std::uint32_t k = begin; k < end; ++k) {
        state = state * DieRandom::kMultiplier + DieRandom::kIncrement;
        const std::uint32_t step = (block.multiplier - 1) * state + block.increment;
        const Column column{std::uint16_t(state >> 16 & 0x7FFF), std::uint16_t(step >> 16 & 0x7FFF),
                            std::uint32_t((count - 1 - k) / kColumns + 1)};
        if (!divisor) {
            remainders += SumOfRemaindersOfAPowerOfTwo(column, std::uint32_t(sides));
            continue;
        }
        values += SumOfValues(column);
        start2.push_back(std::uint16_t(column.start * 2));
        step2.push_back(std::uint16_t(column.step * 2));
    }
    if (!divisor) return remainders;

    // The first count mod 2^16 columns hold one term more than the others.
    const std::uint32_t longer = std::uint32_t(count % kColumns);
    const std::uint32_t split = std::clamp(longer, begin, end) - begin;
    const std::uint32_t shortTerms = std::uint32_t(count / kColumns);
    const std::uint64_t quotients =
        SumOfQuotients(kernel, start2.data(), step2.data(), split, shortTerms + 1, *divisor) +
        SumOfQuotients(kernel, start2.data() + split, step2.data() + split, start2.size() - split,
                       shortTerms, *divisor);
    return values - std::uint64_t(sides) * quotients;
}

std::uint64_t SumOfRemaindersUpToHalfAPeriod(std::uint32_t seed, std::uint64_t count, int sides,
                                             QuotientKernel kernel) {
    const std::uint32_t columns = std::uint32_t(std::min<std::uint64_t>(count, kColumns));
    // Two cores share the columns; a small throw is not worth a thread.
    constexpr std::uint64_t kWorthAThread = 1u << 20;
    if (count < kWorthAThread || std::thread::hardware_concurrency() < 2) {
        return SumOfColumns(seed, count, 0, columns, sides, kernel);
    }
    const std::uint32_t middle = columns / 2;
    std::uint64_t secondHalf = 0;
    std::thread helper(
        [&] { secondHalf = SumOfColumns(seed, count, middle, columns, sides, kernel); });
    const std::uint64_t firstHalf = SumOfColumns(seed, count, 0, middle, sides, kernel);
    helper.join();
    return firstHalf + secondHalf;
}
}  // namespace

bool HasFastSumOfRemainders(int sides) {
    return sides == 4 || sides == 8 || DivisorFor(sides);
}

std::uint64_t SumOfRemainders(std::uint32_t seed, std::uint64_t count, int sides,
                              QuotientKernel kernel) {
    if (count > kPeriod / 2) {
        const std::uint32_t after = DieRandomJump(count).Apply(seed);
        return RemaindersOverThePeriod(sides) -
               SumOfRemaindersUpToHalfAPeriod(after, kPeriod - count, sides, kernel);
    }
    return SumOfRemaindersUpToHalfAPeriod(seed, count, sides, kernel);
}

}  // namespace vorl
