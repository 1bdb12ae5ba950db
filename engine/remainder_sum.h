#pragma once

#include <cstdint>

namespace vorl {

// The sum of (value mod sides) over the `count` values that DieRandom draws after `seed`, for
// any positive `sides` and any count below the generator's period of 2^32, in a number of steps
// that does not grow with the count.
std::uint64_t SumOfRemainders(std::uint32_t seed, std::uint32_t count, int sides);

}  // namespace vorl
