#include "engine/throw.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    } cases[] = {{6, 0},
                 {8, -2},
                 {100, std::numeric_limits<int>::min()},
                 {0, 5},
                 {-3, 5},
                 // As many as take the table's way, where the sides are looked at again.
                 {0, 1 << 20},
                 {-3, 1 << 20}};
    for (const auto& c : cases) {
        DieRandom random = Seeded(9);
        EXPECT_EQ(ThrowDice(random, c.sides, c.count), 0);
        EXPECT_EQ(random.State(), 9u);
    }
}

// A one-sided die shows 1 at every throw, the plain way and the table's, and draws as any die.
TEST(DieThrow, AOneSidedDieShowsOneAtEveryThrow) {
    for (int count : {1, 5, 1 << 16, 1 << 20}) {
        DieRandom random = Seeded(77);
        EXPECT_EQ(ThrowDice(random, 1, count), count);
        DieRandom stepped = Seeded(77);
        stepped.Advance(std::uint64_t(count));
        EXPECT_EQ(random.State(), stepped.State()) << count;
    }
}

TEST(RangeThrow, ResultsStayWithinTheBoundsInEitherOrder) {
    const struct {
        std::int64_t from, to;
    } cases[] = {
        {3, 10},
        {10, 3},
        {-5, 5},
        {-42, -42},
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

// Pearson's chi-square of the offsets from the lower bound over `bins` equal parts of a range of
// `width` values (0 standing for 2^64); the seed is fixed, so the figure is deterministic.
double ChiSquare(std::uint64_t width, int bins, int samples) {
    const std::uint64_t from = std::uint64_t(std::numeric_limits<std::int64_t>::min());
    const std::uint64_t last = from + width - 1;
    const std::uint64_t span = width == 0 ? ~std::uint64_t{0} : width;
    // Edge i is floor(i * span / bins) without overflow; the parts differ by one value at most.
    auto edge = [&](int i) {
        const auto n = std::uint64_t(i), b = std::uint64_t(bins);
        return span / b * n + span % b * n / b;
    };
    std::vector<int> counts(std::size_t(bins), 0);
    DieRandom random = Seeded(std::uint32_t(width * 7 + 1));
    for (int i = 0; i < samples; ++i) {
        const std::uint64_t offset =
            std::uint64_t(ThrowRange(random, std::int64_t(from), std::int64_t(last))) - from;
        int bin = bins - 1;
        while (bin > 0 && offset < edge(bin)) --bin;
        ++counts[std::size_t(bin)];
    }
    double chi = 0;
    for (int bin = 0; bin < bins; ++bin) {
        const double expected = double(samples) * double(edge(bin + 1) - edge(bin)) / double(span);
        const double off = counts[std::size_t(bin)] - expected;
        chi += off * off / expected;
    }
    return chi;
}

TEST(RangeThrow, DrawsUniformlyOverNarrowAndWideRanges) {
    // Limits are the 99.99th percentiles of chi-square: 25.7 for 5 degrees of freedom, 29.9 for
    // 7, 98 for 49. A plain remainder of one 15-bit draw scores in the thousands on the narrow
    // widths but 6. On the wide widths of three times a power of two, a draw past the last whole
    // multiple of the width that were kept instead of rejected would crowd the lowest third.
    const struct {
        std::uint64_t width;
        int bins;
        double limit;
    } cases[] = {
        {6, 6, 25.7},
        {20000, 50, 98.0},
        {100000, 50, 98.0},
        {std::uint64_t{1} << 31, 50, 98.0},
        {(std::uint64_t{1} << 31) + 1, 8, 29.9},
        {std::uint64_t{1} << 32, 8, 29.9},
        {3 * (std::uint64_t{1} << 30), 8, 29.9},
        {3 * (std::uint64_t{1} << 43), 8, 29.9},
        {3 * (std::uint64_t{1} << 58), 8, 29.9},
        {3 * (std::uint64_t{1} << 62), 8, 29.9},
        {(std::uint64_t{1} << 63) + 1, 8, 29.9},
        {0, 8, 29.9},
    };
    for (const auto& c : cases) {
        EXPECT_LT(ChiSquare(c.width, c.bins, 200000), c.limit) << "width " << c.width;
    }
}

// A range throw worked out from its rule with 128-bit numbers, apart from the engine's wrapping
// arithmetic: base-32768 digits, as few as cover the width (five at most, truncated to 64 bits),
// a draw at or past the last whole multiple of the width drawn again. Gives the result and how
// many values of the sequence it took.
struct ModelThrow {
    std::int64_t result;
    int draws;
};
ModelThrow ModelRange(std::uint32_t seed, std::int64_t from, std::int64_t to) {
    __extension__ typedef unsigned __int128 Wide;  // GCC and Clang have it on every target here
    const std::int64_t low = std::min(from, to), high = std::max(from, to);
    const Wide width = Wide(std::uint64_t(high) - std::uint64_t(low)) + 1;
    int digits = 1;
    while (digits < 5 && (Wide{1} << (15 * digits)) < width) ++digits;
    const Wide space = digits < 5 ? Wide{1} << (15 * digits) : Wide{1} << 64;
    const Wide accepted = space - space % width;
    const std::vector<int> values = CRuntimeValues(seed, 1000);
    for (int used = 0;;) {
        Wide draw = 0;
        for (int i = 0; i < digits; ++i) draw = draw << 15 | Wide(values[std::size_t(used++)]);
        draw %= space;
        if (draw < accepted)
            return {std::int64_t(std::uint64_t(low) + std::uint64_t(draw % width)), used};
    }
}

// Each of a run of throws gives the model's result and moves the generator exactly as far, at
// the widths where one more digit is needed, and at a draw that lies just on the threshold.
TEST(RangeThrow, EachThrowOfARunTakesTheDigitsItsWidthNeedsAndRejectsFromTheThreshold) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const struct {
        std::int64_t from, to;
    } ranges[] = {
        {5, 5},
        {0, 2},
        {1, 32768},
        {1, 32769},
        {0, 1 << 30},
        {-1, (1 << 30) - 1},
        {7, 7 + (std::int64_t{1} << 45)},
        {0, std::int64_t{1} << 60},
        {kMin, kMin + (std::int64_t{1} << 60) + 1},
        {kMin, -1},
        {kMin + 1, kMax},
        {kMax, kMin},
        {-3, kMax},
    };
    for (const auto& range : ranges) {
        DieRandom random = Seeded(2718);
        std::uint32_t state = 2718;
        for (int throwIndex = 0; throwIndex < 50; ++throwIndex) {
            const ModelThrow model = ModelRange(state, range.from, range.to);
            ASSERT_EQ(ThrowRange(random, range.from, range.to), model.result)
                << range.from << " to " << range.to << ", throw " << throwIndex;
            DieRandom stepped = Seeded(state);
            stepped.Advance(std::uint64_t(model.draws));
            ASSERT_EQ(random.State(), stepped.State())
                << range.from << " to " << range.to << ", throw " << throwIndex;
            state = random.State();
        }
    }
    // 0 to 2 takes draws below 32766; the first draw at 32766 is the first one drawn again.
    for (const int first : {32765, 32766, 32767}) {
        std::uint32_t seed = 0;
        while (CRuntimeValues(seed, 1)[0] != first) ++seed;
        DieRandom random = Seeded(seed);
        const ModelThrow model = ModelRange(seed, 0, 2);
        EXPECT_EQ(model.draws, first < 32766 ? 1 : 2) << first;
        EXPECT_EQ(ThrowRange(random, 0, 2), model.result) << "first draw " << first;
        DieRandom stepped = Seeded(seed);
        stepped.Advance(std::uint64_t(model.draws));
        EXPECT_EQ(random.State(), stepped.State()) << "first draw " << first;
    }
}

}  // namespace
}  // namespace vorl
