/*
 * Checks the arithmetic behind the choice of dice: the sides for a die index, the labels for a
 * count, and the lowest and highest sum. Extreme counts are included, since the results must hold
 * beyond 32 bits.
 */
#include "engine/die_table.h"

#include <gtest/gtest.h>

#include <limits>

namespace vorl {
namespace {

TEST(DieTable, SidesOfEachIndex) {
    const struct {
        int dieType;
        int sides;
    } cases[] = {{0, 4},  {1, 6},   {2, 8},
                 {3, 10}, {4, 100}, {-1, 0},
                 {5, 0},  {7, 0},   {std::numeric_limits<int>::min(), 0}};
    // An index outside 0 to 4, negative ones included, gives 0 sides.
    for (const auto& c : cases) EXPECT_EQ(GetSides(c.dieType), c.sides) << c.dieType;
}

TEST(DieTable, LabelsFollowTheCountWithItsSign) {
    const struct {
        int count;
        std::array<std::string, 5> labels;
    } cases[] = {
        {1, {"1k4", "1k6", "1k8", "1k10", "1k100"}},
        {3, {"3k4", "3k6", "3k8", "3k10", "3k100"}},
        {0, {"0k4", "0k6", "0k8", "0k10", "0k100"}},
        {-2, {"-2k4", "-2k6", "-2k8", "-2k10", "-2k100"}},
        {2147483647,
         {"2147483647k4", "2147483647k6", "2147483647k8", "2147483647k10", "2147483647k100"}},
        {std::numeric_limits<int>::min(),
         {"-2147483648k4", "-2147483648k6", "-2147483648k8", "-2147483648k10", "-2147483648k100"}},
    };
    for (const auto& c : cases) EXPECT_EQ(LabelTexts(c.count), c.labels) << c.count;
}

TEST(DieTable, DerivedRangeIsTheSpanOfSumsAndExactForTheLargestCount) {
    const struct {
        int dieType, count;
        std::int64_t from, to;
    } cases[] = {
        {1, 1, 1, 6},
        {1, 2, 2, 12},
        {4, 3, 3, 300},
        {1, 0, 0, 0},
        {2, -2, -2, -16},
        {4, 2147483647, 2147483647, 214748364700},
        {0, std::numeric_limits<int>::min(), -2147483648, -8589934592},
        {7, 5, 5, 0},             // not a die type: no sides
        {kRangeMode, 4, 99, 99},  // the bounds are the user's
    };
    // The lower bound is the count, each die showing 1, and the upper is count times sides: 3 dice
    // of 100 give 3 to 300. A negative count turns the order round, so -2 dice of 8 give -2 to
    // -16.
    for (const auto& c : cases) {
        // Starting both at 99 shows whether range mode left them untouched.
        std::int64_t from = 99, to = 99;
        DeriveRange(c.dieType, c.count, from, to);
        EXPECT_EQ(from, c.from) << c.dieType << " " << c.count;
        EXPECT_EQ(to, c.to) << c.dieType << " " << c.count;
    }
}

}  // namespace
}  // namespace vorl
