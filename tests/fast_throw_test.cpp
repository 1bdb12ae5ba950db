#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/quotient_kernels.h"
#include "engine/remainder_sum.h"
#include "engine/throw.h"

namespace vorl {
namespace {

constexpr int kDice[] = {4, 6, 8, 10, 100};

std::uint64_t PlainRemainders(std::uint32_t seed, std::uint64_t count, int sides) {
    DieRandom random;
    random.Seed(seed);
    std::uint64_t sum = 0;
    for (std::uint64_t i = 0; i < count; ++i) sum += std::uint64_t(random.Next() % sides);
    return sum;
}

TEST(FastThrow, DivisionsByMultiplyAndShiftAreExactForEveryValue) {
    for (int sides : {6, 10, 100}) {
        const DieDivisor* d = DivisorFor(sides);
        ASSERT_NE(d, nullptr);
        for (std::uint32_t v = 0; v < 32768; ++v) {
            ASSERT_EQ((2 * v * d->multiplier) >> (16 + d->shift), v / std::uint32_t(sides))
                << sides << " " << v;
        }
    }
    EXPECT_EQ(DivisorFor(4), nullptr);
}

// Counts around the edges of the columns (2^16), the vector blocks (128 columns), the threads
// (2^20 draws) and the half period (2^30), for every die and under every kernel.
TEST(FastThrow, SumOfRemaindersEqualsThePlainLoop) {
    const std::uint64_t counts[] = {0,       1,       2,       127,     128,         129,
                                    65535,   65536,   65537,   131071,  131072 + 37, 300001,
                                    1048575, 1048576, 1048577, 2000003, 65536 * 37};
    for (QuotientKernel kernel : AvailableQuotientKernels()) {
        for (int sides : kDice) {
            for (std::uint64_t count : counts) {
                const std::uint32_t seed =
                    std::uint32_t(count * 2654435761u + std::uint64_t(sides));
                ASSERT_EQ(SumOfRemainders(seed, count, sides, kernel),
                          PlainRemainders(seed, count, sides))
                    << "d" << sides << " count " << count << " kernel " << int(kernel);
            }
        }
    }
}

TEST(FastThrow, ThrowEqualsThePlainThrowAndMovesTheGeneratorAsFar) {
    const int counts[] = {-5, -1, 0, 1, 7, 1048575, 1048576, 1048577, 1 << 22, 3000017};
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

// One plain pass over a whole period of 2^31 draws, with the running sums taken where the fast
// path changes its ways: at and around half the period, and just before its end, where the
// throw is computed from the draws that complete the period.
TEST(FastThrow, LargestCountsEqualThePlainLoopOverAWholePeriod) {
#ifdef __SANITIZE_ADDRESS__
    // The 2^31 plain draws take half a minute under the sanitizers and touch no memory but a few
    // sums: the plain build proves the same arithmetic, and the cases above cover the memory.
    GTEST_SKIP() << "left to the build without sanitizers";
#endif
    constexpr std::uint32_t kSeed = 20261215;
    const std::vector<std::uint64_t> checkpoints = {
        (1ull << 30) - 1, 1ull << 30,       (1ull << 30) + 1, (1ull << 31) - 65537,
        (1ull << 31) - 2, (1ull << 31) - 1, 1ull << 31};
    std::vector<std::array<std::uint64_t, 5>> plain;
    {
        DieRandom random;
        random.Seed(kSeed);
        std::array<std::uint64_t, 5> sums{};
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
        }
    }
    const QuotientKernel best = AvailableQuotientKernels().back();
    for (std::size_t c = 0; c < checkpoints.size(); ++c) {
        for (std::size_t die = 0; die < 5; ++die) {
            EXPECT_EQ(SumOfRemainders(kSeed, checkpoints[c], kDice[die], best), plain[c][die])
                << "d" << kDice[die] << " count " << checkpoints[c];
        }
    }
    DieRandom fast, stepped;
    fast.Seed(kSeed);
    stepped.Seed(kSeed);
    EXPECT_EQ(ThrowDice(fast, 100, 2147483647), std::int64_t(plain[5][4]) + 2147483647);
    stepped.Advance(2147483647);
    EXPECT_EQ(fast.State(), stepped.State());
}

TEST(FastThrow, EveryVectorKernelEqualsThePortableOne) {
    std::mt19937 random(7);
    std::vector<std::uint16_t> start(1000), step(1000);
    for (std::size_t i = 0; i < start.size(); ++i) {
        start[i] = std::uint16_t(random() * 2);
        step[i] = std::uint16_t((random() | 1) * 2);  // doubled odd steps, as the columns have
    }
    for (int sides : {6, 10, 100}) {
        const DieDivisor& d = *DivisorFor(sides);
        for (std::size_t lanes : {0, 1, 127, 128, 129, 256, 1000}) {
            for (std::uint32_t terms : {0u, 1u, 5u, 6u, 7u, 10u, 99u, 100u, 101u, 1000u, 16384u}) {
                const std::uint64_t expected = SumOfQuotients(
                    QuotientKernel::kPortable, start.data(), step.data(), lanes, terms, d);
                for (QuotientKernel kernel : AvailableQuotientKernels()) {
                    ASSERT_EQ(SumOfQuotients(kernel, start.data(), step.data(), lanes, terms, d),
                              expected)
                        << "d" << sides << " lanes " << lanes << " terms " << terms << " kernel "
                        << int(kernel);
                }
            }
        }
    }
}

}  // namespace
}  // namespace vorl
