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
// 2^r) and M = 2^(15-r). Because t is odd it has an inverse modulo M, and the column's values are
// c + 2^r*((q*t) mod M) for the orbit positions q = p, p+1, p+2... with p = b*t^-1 mod M. So for
// each group one table of prefix sums P_c[q] of (value mod sides) along the orbit serves every
// column: a column of J draws adds whole orbits and one arc from p, two lookups in a table that
// runs twice round the orbit so that no arc wraps. The cost is G*2^16 table additions (blocks of
// 2^r consecutive values, which the compiler vectorises) plus one step for each of the L columns,
// whatever the count.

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

// The inverse of an odd number modulo 2^32, by Newton's iteration (each step doubles the bits).
std::uint32_t InverseOfOdd(std::uint32_t odd) {
    std::uint32_t inverse = odd;  // right to 3 bits
    for (int i = 0; i < 4; ++i) inverse *= 2 - odd * inverse;
    return inverse;
}

// v mod sides for every 15-bit v.
Remainders RemainderTable(int sides) {
    Remainders remainders(1u << 15);
    for (std::uint32_t v = 0; v < remainders.size(); ++v) remainders[v] = v % std::uint32_t(sides);
    return remainders;
}

// The sum of term(x) over `count` states x, x' = step(x), ... from `state`, which is left at
// the state after them. Each step is a multiplication that waits for the one before, so four
// interleaved chains keep the processor busy.
template <typename Term>
std::uint64_t SumAlongSteps(std::uint32_t& state, std::uint64_t count, AffineStep step, Term term) {
    constexpr int kChains = 4;
    std::uint64_t sum = 0;
    if (count >= kChains) {
        AffineStep leap;  // kChains steps
        std::uint32_t chains[kChains];
        for (std::uint32_t& chain : chains) {
            chain = leap.Apply(state);
            leap = {leap.multiplier * step.multiplier,
                    leap.increment * step.multiplier + step.increment};
        }
        std::uint64_t sums[kChains] = {};
        for (; count >= kChains; count -= kChains) {
            for (int c = 0; c < kChains; ++c) {
                sums[c] += term(chains[c]);
                chains[c] = leap.Apply(chains[c]);
            }
        }
        state = chains[0];
        for (std::uint64_t part : sums) sum += part;
    }
    for (; count > 0; --count) {
        sum += term(state);
        state = step.Apply(state);
    }
    return sum;
}

// The prefix sums along one group's orbit, twice round it: row q holds, for each coset, the
// remainders of the positions before q.
class OrbitSums {
public:
    explicit OrbitSums(const Remainders& remainders)
        : m_remainders(remainders), m_rows((2 * kOrbit + 1) * kCosets) {}

    void Build(std::uint32_t step) {
        // The running sums in a block of their own, which the compiler keeps in vector
        // registers: it cannot alias the table.
        std::array<std::uint32_t, kCosets> running{};
        std::copy(running.begin(), running.end(), m_rows.begin());
        for (std::uint32_t q = 0; q < 2 * kOrbit; ++q) {
            const std::uint32_t* values = &m_remainders[((q * step) % kOrbit) * kCosets];
            for (std::uint32_t c = 0; c < kCosets; ++c) running[c] += values[c];
            std::copy(running.begin(), running.end(), m_rows.begin() + (q + 1) * kCosets);
        }
    }

    // The sum of `count` columns of `length` draws each, kGroups apart, the first from `state`.
    // One column adds less than 2^32: at most 2^(15-r) draws, all below 2^15, when the count is
    // below 2^31; whole orbits beyond that are added apart.
    std::uint64_t Columns(std::uint32_t& state, std::uint64_t count, std::uint64_t length,
                          std::uint32_t inverse, AffineStep step) const {
        const std::uint64_t wholeOrbits = (length - 1) / kOrbit;
        const std::uint32_t arc = std::uint32_t(length - wholeOrbits * kOrbit);  // 1 to M
        const std::uint32_t* starts = m_rows.data();
        const std::uint32_t* ends = starts + arc * kCosets;
        std::uint64_t orbitSums[kCosets];
        for (std::uint32_t c = 0; c < kCosets; ++c) orbitSums[c] = starts[kOrbit * kCosets + c];
        std::uint64_t perCoset[kCosets] = {};  // columns in each coset, for the whole orbits
        const std::uint64_t arcs = SumAlongSteps(state, count, step, [&](std::uint32_t x) {
            const std::uint32_t beta = std::uint32_t(Value(x));
            const std::uint32_t position = ((beta >> kStrideBits) * inverse) % kOrbit;
            const std::uint32_t index = position * kCosets + beta % kCosets;
            if (wholeOrbits != 0) ++perCoset[beta % kCosets];
            return ends[index] - starts[index];
        });
        std::uint64_t orbits = 0;
        for (std::uint32_t c = 0; c < kCosets; ++c) orbits += perCoset[c] * orbitSums[c];
        return arcs + wholeOrbits * orbits;
    }

private:
    const Remainders& m_remainders;
    std::vector<std::uint32_t> m_rows;
};

// The remainders of the draws in the columns of groups [first, last); x_0 is the state of the
// first draw.
std::uint64_t SumOfGroups(std::uint32_t x0, std::uint64_t count, const Remainders& remainders,
                          std::uint32_t first, std::uint32_t last) {
    const AffineStep stride = DieRandomJump(kStride);
    const AffineStep group = DieRandomJump(kGroups);
    const std::uint64_t draws = count / kStride;   // in every column
    const std::uint64_t longer = count % kStride;  // the columns below this have one more
    OrbitSums orbit(remainders);
    std::uint64_t sum = 0;
    std::uint32_t groupStart = DieRandomJump(first).Apply(x0);
    for (std::uint32_t g = first; g < last; ++g) {
        // The columns' step, (v_(n+L) - v_n) mod 2^15 = 2^r * t.
        const std::uint32_t t =
            (std::uint32_t(Value(stride.Apply(groupStart)) - Value(groupStart)) & 0x7FFF) >>
            kStrideBits;
        const std::uint32_t inverse = InverseOfOdd(t) % kOrbit;
        orbit.Build(t);
        const std::uint64_t columns = kStride / kGroups;
        const std::uint64_t longColumns = longer > g ? (longer - g + kGroups - 1) / kGroups : 0;
        std::uint32_t state = groupStart;
        sum += orbit.Columns(state, longColumns, draws + 1, inverse, group);
        sum += orbit.Columns(state, columns - longColumns, draws, inverse, group);
        groupStart = groupStart * DieRandom::kMultiplier + DieRandom::kIncrement;
    }
    return sum;
}
}  // namespace

std::uint64_t SumOfRemainders(std::uint32_t seed, std::uint64_t count, int sides) {
    if (count == 0 || sides <= 0) return 0;
    const Remainders remainders = RemainderTable(sides);
    std::uint32_t x0 = seed * DieRandom::kMultiplier + DieRandom::kIncrement;
    if (count < kStride) {
        const AffineStep draw{DieRandom::kMultiplier, DieRandom::kIncrement};
        return SumAlongSteps(x0, count, draw,
                             [&](std::uint32_t x) { return remainders[std::size_t(Value(x))]; });
    }
    // The groups are independent: the second core takes half of them.
    constexpr std::uint32_t kHalf = kGroups / 2;
    std::uint64_t upper = 0;
    std::thread helper;
    try {
        helper = std::thread([&] { upper = SumOfGroups(x0, count, remainders, kHalf, kGroups); });
    } catch (const std::system_error&) {
        upper = SumOfGroups(x0, count, remainders, kHalf, kGroups);
    }
    const std::uint64_t lower = SumOfGroups(x0, count, remainders, 0, kHalf);
    if (helper.joinable()) helper.join();
    return lower + upper;
}

}  // namespace vorl
