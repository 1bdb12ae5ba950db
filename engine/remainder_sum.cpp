#include "engine/remainder_sum.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/die_random.h"

// Why the draws can be summed without drawing them.
//
// Let x_n be the state that gives draw n, so v_n = (x_n >> 16) & 0x7FFF, and take the stride
// L = 2^(16+r). L steps of the generator are one affine map x -> A*x + C (mod 2^32). Since
// a = 1 (mod 4), the 2-adic order of a^L - 1 is that of a - 1 (which is 2) plus 16 + r, so
// A = 1 + 2^(18+r)*alpha with alpha odd, and C = c*(a^L - 1)/(a - 1) = 2^(16+r)*gamma with gamma
// odd (c is odd). Modulo 2^31, which is all that v depends on, every product with two factors of
// 2^(16+r) vanishes, so j strides give
//
//     x_(n+jL) = x_n + j*2^(16+r)*(4*alpha*x_n + gamma)   (mod 2^31).
//
// The increment has 16 + r low zero bits: x_n's low 16 bits never change along a column
// n, n+L, n+2L..., nothing carries into v, and
//
//     v_(n+jL) = (beta + j*2^r*t) mod 2^15,  beta = v_n,  t = (4*alpha*x_n + gamma) mod 2^(15-r)
//
// with t odd. t depends on x_n mod 2^(13-r) alone, which repeats every G = 2^(13-r) columns, so
// the columns n = g, g+G, g+2G... of a group share t. Write beta = c + 2^r*b (the coset c below
// 2^r) and M = 2^(15-r): along a column b steps by t modulo M, and since t is odd the steps walk
// the whole orbit of M values of the coset before they repeat. The columns of a group are all
// J = N div L draws long, and the first N mod L of them one more. So for each group one table,
// indexed by beta, holds the sum of (value mod sides) over the J values of the column that starts
// at beta: J div M whole orbits and a window of J mod M steps. Walking the orbit in the order of
// its steps, each window is the one before it with one value in and one out, a few additions on
// blocks of 2^r consecutive values, which the compiler vectorises. A column is then one lookup,
// and a longer one a second lookup for its last value. The cost is at most 2.5 * 2^15 additions
// for each of the G groups plus one step for each of the L columns, whatever the count. Counts of
// a whole period 2^32 or more first take off the whole periods, each of which holds every state
// once; below it a column has at most 2^(16-r) values below 2^15, and its sum fits 32 bits.

namespace vorl {

namespace {
constexpr int kStrideBits = 5;                                             // r
constexpr std::uint32_t kCosets = 1u << kStrideBits;                       // 2^r
constexpr std::uint32_t kOrbit = 1u << (15 - kStrideBits);                 // M
constexpr std::uint32_t kGroups = 1u << (13 - kStrideBits);                // G
constexpr std::uint64_t kStride = std::uint64_t{1} << (16 + kStrideBits);  // L
static_assert(kStride == kColumnSumThreshold);

using Remainders = std::vector<std::uint32_t>;

int Value(std::uint32_t state) {
    return int((state >> 16) & 0x7FFF);
}

// v mod sides for every 15-bit v.
Remainders RemainderTable(int sides) {
    Remainders remainders(1u << 15);
    for (std::uint32_t v = 0; v < remainders.size(); ++v) remainders[v] = v % std::uint32_t(sides);
    return remainders;
}

// The sum of term(x) over `count` states x, x' = step(x), ... from `state`, which is left at
// the state after them. Each step is a multiplication that waits for the one before, so four
// interleaved chains keep the processor busy. They are four variables, not an array: as an
// array the compiler packs them into vectors and then takes the table lookups apart again.
template <typename Term>
std::uint64_t SumAlongSteps(std::uint32_t& state, std::uint64_t count, AffineStep step, Term term) {
    std::uint64_t sum = 0;
    if (count >= 4) {
        const AffineStep two{step.multiplier * step.multiplier,
                             step.increment * step.multiplier + step.increment};
        const AffineStep four{two.multiplier * two.multiplier,
                              two.increment * two.multiplier + two.increment};
        std::uint32_t x0 = state, x1 = step.Apply(x0), x2 = two.Apply(x0), x3 = step.Apply(x2);
        std::uint64_t sum0 = 0, sum1 = 0, sum2 = 0, sum3 = 0;
        for (; count >= 4; count -= 4) {
            sum0 += term(x0);
            sum1 += term(x1);
            sum2 += term(x2);
            sum3 += term(x3);
            x0 = four.Apply(x0);
            x1 = four.Apply(x1);
            x2 = four.Apply(x2);
            x3 = four.Apply(x3);
        }
        state = x0;
        sum = sum0 + sum1 + sum2 + sum3;
    }
    for (; count > 0; --count) {
        sum += term(state);
        state = step.Apply(state);
    }
    return sum;
}

// One group's column sums, indexed by the first value of a column.
class ColumnSums {
public:
    ColumnSums(const Remainders& remainders, const Remainders& orbitSums)
        : m_remainders(remainders), m_orbitSums(orbitSums), m_sums(remainders.size()) {}

    // The sums of columns of `length` draws whose values step by 2^r * t.
    void Build(std::uint32_t t, std::uint64_t length) {
        const std::uint32_t whole = std::uint32_t(length / kOrbit);
        const std::uint32_t window = std::uint32_t(length % kOrbit);
        // The running sums in a block of their own, which the compiler keeps in vector
        // registers (this file is built with -O3 for it): it cannot alias the tables.
        std::array<std::uint32_t, kCosets> sums;
        // The first window, or the orbit less the rest of it when that is shorter.
        if (window <= kOrbit / 2) {
            for (std::uint32_t c = 0; c < kCosets; ++c) sums[c] = whole * m_orbitSums[c];
            for (std::uint32_t q = 0; q < window; ++q) Add(sums, Block(q, t));
        } else {
            for (std::uint32_t c = 0; c < kCosets; ++c) sums[c] = (whole + 1) * m_orbitSums[c];
            for (std::uint32_t q = window; q < kOrbit; ++q) Subtract(sums, Block(q, t));
        }
        for (std::uint32_t q = 0; q < kOrbit; ++q) {
            std::copy(sums.begin(), sums.end(), m_sums.begin() + Block(q, t));
            Add(sums, Block(q + window, t));
            Subtract(sums, Block(q, t));
        }
        m_lastStep = (window * t % kOrbit) * kCosets;
    }

    std::uint32_t Column(std::uint32_t beta) const { return m_sums[beta]; }
    // A column one draw longer: its last value lies a window's steps on.
    std::uint32_t LongerColumn(std::uint32_t beta) const {
        return m_sums[beta] + m_remainders[(beta + m_lastStep) & 0x7FFF];
    }

private:
    // The first of the block of values at orbit position q.
    static std::size_t Block(std::uint32_t q, std::uint32_t t) {
        return std::size_t((q * t) % kOrbit) * kCosets;
    }
    void Add(std::array<std::uint32_t, kCosets>& sums, std::size_t block) const {
        for (std::uint32_t c = 0; c < kCosets; ++c) sums[c] += m_remainders[block + c];
    }
    void Subtract(std::array<std::uint32_t, kCosets>& sums, std::size_t block) const {
        for (std::uint32_t c = 0; c < kCosets; ++c) sums[c] -= m_remainders[block + c];
    }

    const Remainders& m_remainders;
    const Remainders& m_orbitSums;
    std::vector<std::uint32_t> m_sums;
    std::uint32_t m_lastStep = 0;
};

// The remainders of the draws in the columns of groups [first, last), for a count below 2^32;
// x_0 is the state of the first draw.
std::uint64_t SumOfGroups(std::uint32_t x0, std::uint64_t count, const Remainders& remainders,
                          const Remainders& orbitSums, std::uint32_t first, std::uint32_t last) {
    const AffineStep stride = DieRandomJump(kStride);
    const AffineStep group = DieRandomJump(kGroups);
    const std::uint64_t draws = count / kStride;   // in every column
    const std::uint64_t longer = count % kStride;  // the columns below this have one more
    ColumnSums columns(remainders, orbitSums);
    std::uint64_t sum = 0;
    std::uint32_t groupStart = DieRandomJump(first).Apply(x0);
    for (std::uint32_t g = first; g < last; ++g) {
        // The columns' step, (v_(n+L) - v_n) mod 2^15 = 2^r * t.
        const std::uint32_t t =
            (std::uint32_t(Value(stride.Apply(groupStart)) - Value(groupStart)) & 0x7FFF) >>
            kStrideBits;
        columns.Build(t, draws);
        const std::uint64_t inGroup = kStride / kGroups;
        const std::uint64_t longColumns = longer > g ? (longer - g + kGroups - 1) / kGroups : 0;
        std::uint32_t state = groupStart;
        sum += SumAlongSteps(state, longColumns, group, [&](std::uint32_t x) {
            return columns.LongerColumn(std::uint32_t(Value(x)));
        });
        sum += SumAlongSteps(state, inGroup - longColumns, group, [&](std::uint32_t x) {
            return columns.Column(std::uint32_t(Value(x)));
        });
        groupStart = groupStart * DieRandom::kMultiplier + DieRandom::kIncrement;
    }
    return sum;
}
}  // namespace

std::uint64_t SumOfRemainders(std::uint32_t seed, std::uint64_t count, int sides) {
    if (count == 0 || sides <= 0) return 0;
    const Remainders remainders = RemainderTable(sides);
    // A whole period visits every state once: each 15-bit value 2^17 times, from any seed.
    constexpr int kPeriodBits = 32;
    std::uint64_t sum = 0;
    if (const std::uint64_t periods = count >> kPeriodBits; periods != 0) {
        std::uint64_t values = 0;
        for (std::uint32_t remainder : remainders) values += remainder;
        sum = periods * (values << (kPeriodBits - 15));
        count &= (std::uint64_t{1} << kPeriodBits) - 1;
    }
    std::uint32_t x0 = seed * DieRandom::kMultiplier + DieRandom::kIncrement;
    if (count < kStride) {
        const AffineStep draw{DieRandom::kMultiplier, DieRandom::kIncrement};
        return sum + SumAlongSteps(x0, count, draw, [&](std::uint32_t x) {
                   return remainders[std::size_t(Value(x))];
               });
    }
    // The sum of the values of each coset: one whole orbit.
    Remainders orbitSums(kCosets);
    for (std::size_t v = 0; v < remainders.size(); ++v) orbitSums[v % kCosets] += remainders[v];
    // The groups are independent: the second core takes half of them.
    constexpr std::uint32_t kHalf = kGroups / 2;
    std::uint64_t upper = 0;
    auto upperHalf = [&] { upper = SumOfGroups(x0, count, remainders, orbitSums, kHalf, kGroups); };
    std::thread helper;
    try {
        helper = std::thread(upperHalf);
    } catch (const std::system_error&) {
        upperHalf();
    }
    const std::uint64_t lower = SumOfGroups(x0, count, remainders, orbitSums, 0, kHalf);
    if (helper.joinable()) helper.join();
    return sum + lower + upper;
}

}  // namespace vorl
