#include "engine/throw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace vorl {
namespace {

// The generator's values computed from its formula, independently of DieRandom.
std::vector<int> CRuntimeValues(std::uint32_t seed, int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        seed = seed * 214013u + 2531011u;
        values.push_back(int(seed >> 16 & 0x7FFF));
    }
    return values;
}

DieRandom Seeded(std::uint32_t seed) {
    DieRandom random;
    random.Seed(seed);
    return random;
}

TEST(DieThrow, SumsOneTermPerDrawFromTheSequence) {
    for (int sides : {4, 6, 8, 10, 100}) {
        for (int count : {1, 2, 3, 17, 1000}) {
            std::int64_t expected = 0;
            for (int value : CRuntimeValues(4242, count)) expected += value % sides + 1;
            DieRandom random = Seeded(4242);
            EXPECT_EQ(ThrowDice(random, sides, count), expected) << sides << " " << count;
            DieRandom stepped = Seeded(4242);
            stepped.Advance(std::uint64_t(count));
            EXPECT_EQ(random.State(), stepped.State()) << "generator must move count steps";
        }
    }
}

TEST(DieThrow, NothingIsDrawnForZeroNegativeCountsOrNoSides) {
    const struct {
        int sides, count;
    } cases[] = {{6, 0}, {8, -2}, {100, std::numeric_limits<int>::min()}, {0, 5}, {-3, 5}};
    for (const auto& c : cases) {
        DieRandom random = Seeded(9);
        EXPECT_EQ(ThrowDice(random, c.sides, c.count), 0);
        EXPECT_EQ(random.State(), 9u);
    }
}

TEST(DieThrow, DefaultDieStaysWithinOneToSix) {
    DieRandom random = Seeded(1);
    for (int i = 0; i < 1000; ++i) {
        const std::int64_t result = ThrowDice(random, 6, 1);
        ASSERT_GE(result, 1);
        ASSERT_LE(result, 6);
    }
}

TEST(RangeThrow, ResultsStayWithinTheBoundsInEitherOrder) {
    const struct {
        std::int64_t from, to;
    } cases[] = {
        {3, 10},
        {10, 3},
        {-5, 5},
        {7, 7},
        {-2147483648, 2147483647},
        {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()},
        {std::numeric_limits<std::int64_t>::max() - 2, std::numeric_limits<std::int64_t>::max()}};
    for (const auto& c : cases) {
        DieRandom random = Seeded(31337);
        const std::int64_t low = std::min(c.from, c.to), high = std::max(c.from, c.to);
        for (int i = 0; i < 2000; ++i) {
            const std::int64_t result = ThrowRange(random, c.from, c.to);
            ASSERT_GE(result, low) << c.from << " " << c.to;
            ASSERT_LE(result, high) << c.from << " " << c.to;
        }
    }
}

TEST(RangeThrow, EqualBoundsAlwaysGiveThatValue) {
    DieRandom random = Seeded(5);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ThrowRange(random, -42, -42), -42);
}

TEST(RangeThrow, FullThirtyTwoBitRangeReachesItsUpperHalf) {
    DieRandom random = Seeded(2024);
    int upper = 0;
    for (int i = 0; i < 1000; ++i) upper += ThrowRange(random, -2147483648, 2147483647) >= 0;
    EXPECT_GT(upper, 400);
    EXPECT_LT(upper, 600);
}

// Where the first draw lies below the rejection threshold, the result is the plain remainder of
// one draw, as the original program computed it.
TEST(RangeThrow, EqualsThePlainRemainderWhenTheFirstDrawIsAccepted) {
    for (std::int64_t width : {1, 2, 6, 8, 1000, 1024, 20000, 32767, 32768}) {
        const std::int64_t threshold = 32768 - 32768 % width;
        DieRandom random = Seeded(std::uint32_t(width));
        int compared = 0;
        for (int i = 0; i < 5000; ++i) {
            DieRandom peek = random;
            const int first = peek.Next();
            const std::int64_t result = ThrowRange(random, -7, -7 + width - 1);
            if (first >= threshold) continue;
            ++compared;
            ASSERT_EQ(result, -7 + first % width) << width;
            ASSERT_EQ(random.State(), peek.State()) << "one draw only";
        }
        if (32768 % width == 0) {
            EXPECT_EQ(compared, 5000) << width;
        }
    }
}

// Pearson's chi-square over equal-width bins; the seed is fixed, so the figure is deterministic.
double ChiSquare(std::int64_t width, int bins, int samples) {
    std::vector<int> counts(std::size_t(bins), 0);
    DieRandom random = Seeded(std::uint32_t(width * 7 + 1));
    for (int i = 0; i < samples; ++i) {
        const std::int64_t offset = ThrowRange(random, 1000, 1000 + width - 1) - 1000;
        ++counts[std::size_t(offset * bins / width)];
    }
    double chi = 0;
    for (int bin = 0; bin < bins; ++bin) {
        // Bins differ in size by at most one value when the width is not a multiple of bins.
        const std::int64_t binLow = (bin * width + bins - 1) / bins;
        const std::int64_t binHigh = ((bin + 1) * width + bins - 1) / bins;
        const double expected = double(samples) * double(binHigh - binLow) / double(width);
        chi += (counts[std::size_t(bin)] - expected) * (counts[std::size_t(bin)] - expected) /
               expected;
    }
    return chi;
}

TEST(RangeThrow, DrawsUniformlyOverNarrowAndWideRanges) {
    // For 49 degrees of freedom the 99.99th percentile is about 98; a plain remainder of one
    // 15-bit draw scores in the thousands on every width here except 6.
    for (std::int64_t width : {6ll, 20000ll, 100000ll, 1ll << 31}) {
        const int bins = width < 50 ? int(width) : 50;
        const double limit = bins == 6 ? 25.7 : 98.0;  // 5 degrees of freedom: 99.99th percentile
        EXPECT_LT(ChiSquare(width, bins, 200000), limit) << width;
    }
}

}  // namespace
}  // namespace vorl
