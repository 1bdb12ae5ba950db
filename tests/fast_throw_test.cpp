#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <vector>

#include "engine/remainder_sum.h"
#include "engine/throw.h"

namespace vorl {
namespace {

constexpr int kDice[] = {4, 6, 8, 10, 100};
// The engine's column stride L, from which on it sums columns instead of drawing one by one.
constexpr std::uint32_t kStride = std::uint32_t{1} << 21;
// The dice and two sides whose column sums take 32 bits.
constexpr int kDiceAndWideSides[] = {4, 6, 8, 10, 100, 129, 1000};

std::uint64_t PlainRemainders(std::uint32_t seed, std::uint64_t count, int sides) {
    DieRandom random;
    random.Seed(seed);
    std::uint64_t sum = 0;
    for (std::uint64_t i = 0; i < count; ++i) sum += std::uint64_t(random.Next() % sides);
    return sum;
}

// Counts around the edges of the method: the stride L = 2^21 where the column sums take over,
// the columns with one draw more (the table is for the length that most columns have, so half
// of L is an edge too) and multiples of L; for every die, for sides of no die, and on
// both sides of 128, above which the column sums take 32 bits.
TEST(FastThrow, SumOfRemaindersEqualsThePlainLoop) {
    constexpr std::uint32_t L = kStride;
    const std::uint32_t counts[] = {
        0,     1,         L - 1,         L,         L + 1,   L + L / 2, L + L / 2 + 1, 2 * L - 1,
        2 * L, 2 * L + 1, 5 * L + 12345, 9 * L + 1, 12345678};
    const int sides[] = {4, 6, 8, 10, 100, 1, 3, 7, 128, 129, 32767, 32768, 40000};
    for (int m : sides) {
        for (std::uint32_t count : counts) {
            const std::uint32_t seed = count * 2654435761u + std::uint32_t(m);
            ASSERT_EQ(SumOfRemainders(seed, count, m), PlainRemainders(seed, count, m))
                << "sides " << m << " count " << count;
        }
    }
}

// The generator's period is 2^32 and it visits every state once in it, so a period holds each
// 15-bit value 2^17 times. A count just short of a period is the period without its last draws;
// its columns go once round their orbits (2^10 draws) and nearly once more, for the dice and
// for sides whose column sums take 32 bits.
TEST(FastThrow, CountsJustShortOfAPeriodAreThePeriodWithoutItsLastDraws) {
    constexpr std::uint64_t kPeriod = std::uint64_t{1} << 32;
    constexpr std::uint32_t L = kStride;
    for (int m : kDiceAndWideSides) {
        std::uint64_t period = 0;
        for (std::uint64_t v = 0; v <= std::uint64_t(DieRandom::kMax); ++v)
            period += v % std::uint64_t(m);
        period <<= 17;
        for (std::uint32_t rest :
             {std::uint32_t{1}, std::uint32_t{12345}, L - 5, L + 1, 5 * L + 3}) {
            const std::uint32_t seed = rest * 31u + std::uint32_t(m);
            const std::uint32_t lastDraws = DieRandomJump(kPeriod - rest).Apply(seed);
            EXPECT_EQ(SumOfRemainders(seed, std::uint32_t(kPeriod - rest), m),
                      period - PlainRemainders(lastDraws, rest, m))
                << "d" << m << " 2^32 - " << rest;
        }
    }
}

TEST(FastThrow, ThrowEqualsThePlainThrowAndMovesTheGeneratorAsFar) {
    constexpr int L = int(kStride);
    // Around 2^16 the plain loop hands over to the table of remainders.
    const int counts[] = {
        -5,    -1, 0,     1,       7,         (1 << 16) - 1, 1 << 16, (1 << 16) + 1,
        L - 1, L,  L + 1, 1 << 22, 3 * L + 17};
    for (int sides : kDice) {
        for (int count : counts) {
            DieRandom fast, plain;
            fast.Seed(99991u * std::uint32_t(count));
            plain.Seed(99991u * std::uint32_t(count));
            EXPECT_EQ(ThrowDice(fast, sides, count), ThrowDicePlain(plain, sides, count))
                << "d" << sides << " count " << count;
            EXPECT_EQ(fast.State(), plain.State());
        }
    }
}

// One plain pass over a whole period of 2^31 draws, with the running sums taken at and around
// half the period and at its end, where every column goes exactly once round its orbit; for the
// dice and for two sides whose column sums take 32 bits.
TEST(FastThrow, LargestCountsEqualThePlainLoopOverAWholePeriod) {
#ifdef __SANITIZE_ADDRESS__
    // The 2^31 plain draws take half a minute under the sanitizers and touch no memory but a few
    // sums: the plain build proves the same arithmetic, and the cases above cover the memory.
    GTEST_SKIP() << "left to the build without sanitizers";
#endif
#ifdef VORL_UNDER_EMULATOR
    // Minutes under qemu-user; the cases above compare the same arithmetic on this machine.
    GTEST_SKIP() << "left to the native build";
#endif
    constexpr std::uint32_t kSeed = 20261215;
    const std::vector<std::uint64_t> checkpoints = {
        (1ull << 30) - 1, 1ull << 30,       (1ull << 30) + 1, (1ull << 31) - 65537,
        (1ull << 31) - 2, (1ull << 31) - 1, 1ull << 31};
    std::vector<std::array<std::uint64_t, std::size(kDiceAndWideSides)>> plain;
    {
        DieRandom random;
        random.Seed(kSeed);
        std::array<std::uint64_t, std::size(kDiceAndWideSides)> sums{};
        std::size_t next = 0;
        for (std::uint64_t drawn = 0; next < checkpoints.size(); ++drawn) {
            if (drawn == checkpoints[next]) {
                plain.push_back(sums);
                ++next;
            }
            const int value = random.Next();
            sums[0] += std::uint64_t(value % 4);
            sums[1] += std::uint64_t(value % 6);
            sums[2] += std::uint64_t(value % 8);
            sums[3] += std::uint64_t(value % 10);
            sums[4] += std::uint64_t(value % 100);
            sums[5] += std::uint64_t(value % 129);
            sums[6] += std::uint64_t(value % 1000);
        }
    }
    for (std::size_t c = 0; c < checkpoints.size(); ++c) {
        for (std::size_t die = 0; die < std::size(kDiceAndWideSides); ++die) {
            EXPECT_EQ(SumOfRemainders(kSeed, checkpoints[c], kDiceAndWideSides[die]), plain[c][die])
                << "d" << kDiceAndWideSides[die] << " count " << checkpoints[c];
        }
    }
    DieRandom fast, stepped;
    fast.Seed(kSeed);
    stepped.Seed(kSeed);
    EXPECT_EQ(ThrowDice(fast, 100, 2147483647), std::int64_t(plain[5][4]) + 2147483647);
    stepped.Advance(2147483647);
    EXPECT_EQ(fast.State(), stepped.State());
}

}  // namespace
}  // namespace vorl
