#pragma once

#include <cstdint>

#include "engine/quotient_kernels.h"

namespace vorl {

// Whether SumOfRemainders takes dice of these sides: 4, 6, 8, 10 and 100.
bool HasFastSumOfRemainders(int sides);

// The sum of (value mod sides) over the `count` values that DieRandom draws after `seed`, for
// any count up to 2^31, in far fewer steps than drawing them.
std::uint64_t SumOfRemainders(std::uint32_t seed, std::uint64_t count, int sides,
                              QuotientKernel kernel);

}  // namespace vorl
