// The throw engine with any die type, count and bounds: no undefined behaviour (the sanitizers
// watch), and every result inside its range.

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/die_table.h"
#include "engine/throw.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    struct {
        std::uint32_t seed;
        std::int32_t dieType;
        std::int32_t count;
        std::int64_t from;
        std::int64_t to;
    } input{};
    std::memcpy(&input, data, size < sizeof input ? size : sizeof input);
    // Keep die-mode counts small enough to run many inputs a second: under the fuzzer's
    // instrumentation one column sum takes about a second. One in 64 goes up to the count where
    // the column sums take over; those and the largest counts are unit-tested.
    input.count %= (input.seed & 63) == 63 ? 1 << 21 : 1 << 12;

    vorl::DieRandom random;
    random.Seed(input.seed);
    auto labels = vorl::LabelTexts(input.count);
    (void)labels;
    std::int64_t from = input.from, to = input.to;
    vorl::DeriveRange(input.dieType, input.count, from, to);

    const int sides = vorl::GetSides(input.dieType);
    const std::int64_t sum = vorl::ThrowDice(random, sides, input.count);
    if (input.count <= 0 || sides == 0) {
        if (sum != 0) std::abort();
    } else if (sum < from || sum > to) {
        std::abort();
    }
    const std::int64_t low = input.from < input.to ? input.from : input.to;
    const std::int64_t high = input.from < input.to ? input.to : input.from;
    const std::int64_t drawn = vorl::ThrowRange(random, input.from, input.to);
    if (drawn < low || drawn > high) std::abort();
    return 0;
}
