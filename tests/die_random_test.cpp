/*
 * Checks the generator's output against a known sequence, and its jump ahead against single steps
 * through the state both leave behind.
 */
#include "engine/die_random.h"

#include <gtest/gtest.h>

namespace vorl {
namespace {

TEST(DieRandom, UnseededMatchesTheCRuntimeSequence) {
    // The first values of the Microsoft C runtime's rand() after srand(1).
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    // No Seed call: a new object must start as if seeded with 1.
    DieRandom random;
    for (int value : expected) EXPECT_EQ(random.Next(), value);
}

TEST(DieRandom, AdvanceEqualsThatManySteps) {
    // Zero steps must change nothing; the values round 65536 try a carry across many bits.
    for (std::uint64_t steps :
         {0ull, 1ull, 2ull, 3ull, 1000ull, 65535ull, 65536ull, 65537ull, 1234567ull}) {
        DieRandom jumped, stepped;
        jumped.Seed(12345);
        stepped.Seed(12345);
        jumped.Advance(steps);
        for (std::uint64_t i = 0; i < steps; ++i) stepped.Next();
        EXPECT_EQ(jumped.State(), stepped.State()) << steps;
    }
}

TEST(DieRandom, AdvanceByThePeriodReturnsToTheStart) {
    DieRandom random;
    random.Seed(777);
    random.Advance(std::uint64_t{1} << 32);
    EXPECT_EQ(random.State(), 777u);
    // Half the period must not return to the start, which rules out a shorter power-of-two cycle.
    random.Advance(std::uint64_t{1} << 31);
    EXPECT_NE(random.State(), 777u);
}

}  // namespace
}  // namespace vorl
