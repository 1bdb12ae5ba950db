#pragma once

#include <cstdint>

namespace vorl {

// The sum of (value mod sides) over the `count` values that DieRandom draws after `seed`, for
// any positive `sides` and any count, in a number of steps that does not grow with the count.
std::uint64_t SumOfRemainders(std::uint32_t seed, std::uint64_t count, int sides);

// From this many draws on, SumOfRemainders sums columns instead of drawing one value at a time.
inline constexpr std::uint64_t kColumnSumThreshold = std::uint64_t{1} << 21;

}  // namespace vorl
