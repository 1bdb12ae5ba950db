#include "engine/remainder_sum.h"

#include <algorithm>
#include <array>
#include <atomic>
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
// the whole orbit of M values of the coset before they repeat. The columns are all J = N div L
// draws long, and the first N mod L of them one more: J div M whole orbits, a window of
// w = J mod M steps, and maybe one last value.
//
// The whole orbits need no column at all. x mod 2^21 runs through all its values in the first L
// states, so every coset starts L / 2^r columns, and together the columns hold each coset's
// orbit (J div M) * L / 2^r times: 2^16 * (J div M) times the sum over all 15-bit values.
// The window is the orbit less the other M - w steps, so when that side is the shorter one the
// columns subtract its sum from one more whole orbit instead. For each group one table, indexed
// by beta, holds the sum over the shorter side: at most M / 2 values, which fits 16 bits up to
// 128 sides and 32 bits beyond. Walking the orbit in the order of its steps, each side is the one
// before it with one value in and one out, a few additions on blocks of 2^r consecutive values that
// the compiler vectorises. The table is for the length that most columns have, so a column is one
// lookup, and a column of the other length, at most half of them, a second for the value in which
// the lengths differ. The cost is at most 1.5 * 2^15 additions for each of the G groups plus one
// step for each of the L columns, whatever the count; the two cores take the groups one by one as
// they come free.
// Counts of a whole period 2^32 or more first take off the whole periods, each of which holds
// every state once.

namespace vorl {

namespace {
constexpr int kStrideBits = 5;                                             // r
constexpr std::uint32_t kCosets = 1u << kStrideBits;                       // 2^r
constexpr std::uint32_t kOrbit = 1u << (15 - kStrideBits);                 // M
constexpr std::uint32_t kGroups = 1u << (13 - kStrideBits);                // G
constexpr std::uint64_t kStride = std::uint64_t{1} << (16 + kStrideBits);  // L
constexpr std::uint64_t kColumnsInGroup = kStride / kGroups;

// Every remainder of a 15-bit value fits 16 bits; so do its sums over half an orbit up to here.
using Remainders = std::vector<std::uint16_t>;
constexpr int kMostSidesForNarrowSums = int(0xFFFF / (kOrbit / 2)) + 1;

int Value(std::uint32_t state) {
    return int((state >> 16) & 0x7FFF);
}

// v mod sides for every 15-bit v.
Remainders RemainderTable(int sides) {
    Remainders remainders(1u << 15);
    for (std::uint32_t v = 0; v < remainders.size(); ++v)
        remainders[v] = std::uint16_t(v % std::uint32_t(sides));
    return remainders;
}

std::uint64_t SumOfAll(const Remainders& remainders) {
    std::uint64_t sum = 0;
    for (std::uint16_t remainder : remainders) sum += remainder;
    return sum;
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

// How the columns of a count split into whole orbits and the shorter side of the rest. The
// first N mod L columns are one draw longer than the others; the table is for the length that
// most columns have, and the others add or take off the value in which the lengths differ.
struct ColumnShape {
    explicit ColumnShape(std::uint64_t count)
        : longColumns(count % kStride),
          tableForLonger(longColumns > kStride / 2),
          draws(count / kStride + (tableForLonger ? 1 : 0)),
          window(std::uint32_t(draws % kOrbit)),
          complement(window > kOrbit / 2),
          sideStart(complement ? window : 0),
          sideLength(complement ? kOrbit - window : window),
          orbits(draws / kOrbit + (complement ? 1 : 0)),
          extraPosition(std::uint32_t((count / kStride) % kOrbit)) {}

    std::uint64_t longColumns;    // how many columns, the first ones, are one draw longer
    bool tableForLonger;          // the shorter columns take off their last value
    std::uint64_t draws;          // in a column of the table's length
    std::uint32_t window;         // draws mod M
    bool complement;              // the side is subtracted from one more whole orbit
    std::uint32_t sideStart;      // the side's first orbit position after the column's start
    std::uint32_t sideLength;     // at most M / 2
    std::uint64_t orbits;         // whole orbits a column adds up, that one included
    std::uint32_t extraPosition;  // where in its orbit a longer column's last value lies
};

// One group's sums over the shorter side, indexed by the first value of a column.
template <typename Sum>
class SideSums {
public:
    SideSums(const Remainders& remainders, const ColumnShape& shape)
        : m_remainders(remainders), m_shape(shape), m_sums(remainders.size()) {}

    // For columns whose values step by 2^r * t.
    void Build(std::uint32_t t) {
        // The running sums in a block of their own, which cannot alias the tables, so that the
        // compiler vectorises the loops over the lanes (this file is built with -O3 for it).
        // They may wrap on the way, but every sum stored fits.
        std::array<Sum, kCosets> sums{};
        const std::uint32_t start = m_shape.sideStart, end = start + m_shape.sideLength;
        for (std::uint32_t q = start; q < end; ++q) Add(sums, Block(q, t));
        for (std::uint32_t q = 0; q < kOrbit; ++q) {
            std::copy(sums.begin(), sums.end(), m_sums.begin() + Block(q, t));
            Add(sums, Block(q + end, t));
            Subtract(sums, Block(q + start, t));
        }
        m_extraStep = (m_shape.extraPosition * t % kOrbit) * kCosets;
    }

    Sum Side(std::uint32_t beta) const { return m_sums[beta]; }
    // The last value of a longer column.
    std::uint16_t ExtraValue(std::uint32_t beta) const {
        return m_remainders[(beta + m_extraStep) & 0x7FFF];
    }

private:
    // The first of the block of values at orbit position q.
    static std::size_t Block(std::uint32_t q, std::uint32_t t) {
        return std::size_t((q * t) % kOrbit) * kCosets;
    }
    void Add(std::array<Sum, kCosets>& sums, std::size_t block) const {
        for (std::uint32_t c = 0; c < kCosets; ++c) sums[c] += m_remainders[block + c];
    }
    void Subtract(std::array<Sum, kCosets>& sums, std::size_t block) const {
        for (std::uint32_t c = 0; c < kCosets; ++c) sums[c] -= m_remainders[block + c];
    }

    const Remainders& m_remainders;
    const ColumnShape& m_shape;
    std::vector<Sum> m_sums;
    std::uint32_t m_extraStep = 0;
};

// The columns' sides, signed as the shape says, and the values in which their lengths differ,
// over the groups that `nextGroup` hands out; x_0 is the state of the first draw.
template <typename Sum>
std::uint64_t SumOfGroups(std::uint32_t x0, const ColumnShape& shape, const Remainders& remainders,
                          std::atomic<std::uint32_t>& nextGroup) {
    const AffineStep stride = DieRandomJump(kStride);
    const AffineStep group = DieRandomJump(kGroups);
    // Modulo 2^64, taking a side away is adding its multiple by -1.
    const std::uint64_t sign = shape.complement ? ~std::uint64_t{0} : 1;
    // The sum of a group is sign times its columns' terms, so the extra value of a column counts
    // against its side when exactly one of the two is taken away.
    const bool extraAgainstSide = shape.complement != shape.tableForLonger;
    SideSums<Sum> sides(remainders, shape);
    std::uint32_t state = 0;
    auto sumColumns = [&](std::uint64_t columns, bool withExtraValue) {
        if (!withExtraValue) {
            return SumAlongSteps(state, columns, group, [&](std::uint32_t x) {
                return std::uint64_t{sides.Side(std::uint32_t(Value(x)))};
            });
        }
        if (extraAgainstSide) {
            return SumAlongSteps(state, columns, group, [&](std::uint32_t x) {
                const auto beta = std::uint32_t(Value(x));
                return std::uint64_t{sides.Side(beta)} - sides.ExtraValue(beta);
            });
        }
        return SumAlongSteps(state, columns, group, [&](std::uint32_t x) {
            const auto beta = std::uint32_t(Value(x));
            return std::uint64_t{sides.Side(beta)} + sides.ExtraValue(beta);
        });
    };
    std::uint64_t sum = 0;
    for (std::uint32_t g; (g = nextGroup.fetch_add(1, std::memory_order_relaxed)) < kGroups;) {
        state = DieRandomJump(g).Apply(x0);
        // The columns' step, (v_(n+L) - v_n) mod 2^15 = 2^r * t.
        const std::uint32_t t =
            (std::uint32_t(Value(stride.Apply(state)) - Value(state)) & 0x7FFF) >> kStrideBits;
        sides.Build(t);
        const std::uint64_t longColumns =
            shape.longColumns > g ? (shape.longColumns - g + kGroups - 1) / kGroups : 0;
        // The longer columns come first.
        std::uint64_t terms = sumColumns(longColumns, !shape.tableForLonger);
        terms += sumColumns(kColumnsInGroup - longColumns, shape.tableForLonger);
        sum += sign * terms;
    }
    return sum;
}

// The remainders of a count from one stride to below a period; x_0 is the state of the first
// draw.
template <typename Sum>
std::uint64_t SumOfColumns(std::uint32_t x0, std::uint64_t count, const Remainders& remainders) {
    const ColumnShape shape(count);
    const std::uint64_t orbits = (shape.orbits * SumOfAll(remainders)) << 16;
    std::atomic<std::uint32_t> nextGroup = 0;
    std::uint64_t helped = 0;
    auto help = [&] { helped = SumOfGroups<Sum>(x0, shape, remainders, nextGroup); };
    std::uint64_t own = 0;
    {
        // Joined when the scope ends, however it ends.
        std::jthread helper;
        try {
            helper = std::jthread(help);
        } catch (const std::system_error&) {
            // This thread takes every group.
        }
        own = SumOfGroups<Sum>(x0, shape, remainders, nextGroup);
    }
    return orbits + own + helped;
}
}  // namespace

std::uint64_t SumOfRemainders(std::uint32_t seed, std::uint32_t count, int sides) {
    if (count == 0 || sides <= 0) return 0;
    const Remainders remainders = RemainderTable(sides);
    std::uint32_t x0 = seed * DieRandom::kMultiplier + DieRandom::kIncrement;
    if (count < kStride) {
        const AffineStep draw{DieRandom::kMultiplier, DieRandom::kIncrement};
        return SumAlongSteps(x0, count, draw, [&](std::uint32_t x) {
            return std::uint64_t{remainders[std::size_t(Value(x))]};
        });
    }
    if (sides <= kMostSidesForNarrowSums) return SumOfColumns<std::uint16_t>(x0, count, remainders);
    return SumOfColumns<std::uint32_t>(x0, count, remainders);
}

}  // namespace vorl
