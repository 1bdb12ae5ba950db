#include "engine/remainder_sum.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/die_random.h"

// Sums the draws a stride apart in columns, without drawing them; docs/throw-by-columns.md
// shows why that gives the sum of the draws themselves.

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
// over every group; x_0 is the state of the first draw.
template <typename Sum>
std::uint64_t SumOfGroups(std::uint32_t x0, const ColumnShape& shape,
                          const Remainders& remainders) {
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
    for (std::uint32_t g = 0; g < kGroups; ++g) {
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
    return orbits + SumOfGroups<Sum>(x0, shape, remainders);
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
