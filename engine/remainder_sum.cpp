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
// column: a column of J draws adds J div M whole orbits and the arc from p of length J mod M,
// two lookups. The cost is G*2^15 table additions (blocks of 2^r consecutive values, which the
// compiler vectorises) plus one step for each of the L columns, whatever the count.

namespace vorl {

namespace {
constexpr int kStrideBits = 5;  // r  // r  // r                        // r  // r  // r  // r  // r  // r  // r // r
constexpr std::uint32_t kCosets = 1u << kStrideBits;  // 2^r
constexpr std::uint32_t kOrbit = 1u << (15 - kStrideBits);                 // M
constexpr std::uint32_t kGroups = 1u << (13 - kStrideBits);                // G
constexpr std::uint64_t kStride = std::uint64_t{1} << (16 + kStrideBits);  // L
static_assert(kStride == kColumnSumThreshold, "the plain loop covers the counts below a stride");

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
std::vector<std::uint32_t> RemainderTable(int sides) {
    std::vector<std::uint32_t> remainders(1u << 15);
    for (std::uint32_t v = 0; v < remainders.size(); ++v) remainders[v] = v % std::uint32_t(sides);
    return remainders;
}

// The prefix sums along one group's orbit: row q holds, for each coset, the remainders of the
// positions before q.
class OrbitSums {
public:
    explicit OrbitSums(const std::vector<std::uint32_t>& remainders)
        : m_remainders(remainders), m_rows((kOrbit + 1) * kCosets) {}

    void Build(std::uint32_t step) {
        // The running sums in a block of their own, which the compiler keeps in vector
        // registers: it cannot alias the table.
        std::array<std::uint32_t, kCosets> running{};
        std::copy(running.begin(), running.end(), m_rows.begin());
        for (std::uint32_t q = 0; q < kOrbit; ++q) {
            const std::uint32_t* values = &m_remainders[((q * step) % kOrbit) * kCosets];
            for (std::uint32_t c = 0; c < kCosets; ++c) running[c] += values[c];
            std::copy(running.begin(), running.end(), m_rows.begin() + (q + 1) * kCosets);
        }
    }

    // The sum over `length` positions from `start`, going round the orbit as often as needed.
    // A group's columns sum to less than 2^32: 2^(3+2r) columns of at most 2^(10-r) orbits.
    std::uint32_t Arc(std::uint32_t coset, std::uint32_t start, std::uint32_t length) const {
        const std::uint32_t end = start + length % kOrbit;
        // Without a branch: whether an arc wraps is as good as random.
        const std::uint32_t wraps = end >= kOrbit;
        return (length / kOrbit + wraps) * At(kOrbit, coset) + At(end % kOrbit, coset) -
               At(start, coset);
    }

private:
    std::uint32_t At(std::uint32_t q, std::uint32_t coset) const {
        return m_rows[q * kCosets + coset];
    }

    const std::vector<std::uint32_t>& m_remainders;
    std::vector<std::uint32_t> m_rows;
};

// The remainders of the draws in the columns of groups [first, last); x_0 is the state of the
// first draw.
std::uint64_t SumOfGroups(std::uint32_t x0, std::uint64_t count,
                          const std::vector<std::uint32_t>& remainders, std::uint32_t first,
                          std::uint32_t last) {
    const AffineStep stride = DieRandomJump(kStride);
    const AffineStep group = DieRandomJump(kGroups);
    const std::uint32_t fullColumns = std::uint32_t(count / kStride);  // draws in every column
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
        std::uint32_t state = groupStart;
        std::uint32_t groupSum = 0;
        for (std::uint64_t column = g; column < kStride; column += kGroups) {
            const std::uint32_t beta = std::uint32_t(Value(state));
            const std::uint32_t position = ((beta >> kStrideBits) * inverse) % kOrbit;
            const std::uint32_t draws = fullColumns + (column < longer ? 1 : 0);
            groupSum += orbit.Arc(beta % kCosets, position, draws);
            state = group.Apply(state);
        }
        sum += groupSum;
        groupStart = groupStart * DieRandom::kMultiplier + DieRandom::kIncrement;
    }
    return sum;
}
}  // namespace

std::uint64_t SumOfRemainders(std::uint32_t seed, std::uint64_t count, int sides) {
    if (count == 0 || sides <= 0) return 0;
    if (count < kStride) {
        DieRandom random;
        random.Seed(seed);
        std::uint64_t sum = 0;
        for (std::uint64_t i = 0; i < count; ++i) sum += std::uint64_t(random.Next() % sides);
        return sum;
    }
    const std::uint32_t x0 = seed * DieRandom::kMultiplier + DieRandom::kIncrement;
    const std::vector<std::uint32_t> remainders = RemainderTable(sides);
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
