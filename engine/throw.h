#pragma once

#include <cstdint>

#include "engine/die_random.h"

namespace vorl {

// Sum of `count` throws of a die with `sides` sides, each (Next() mod sides) + 1. Draws nothing
// and gives 0 when count or sides is not positive. Leaves the generator exactly `count` steps on.
std::int64_t ThrowDice(DieRandom& random, int sides, int count);

// The same sum, one draw at a time: the definition the fast path is checked against.
std::int64_t ThrowDicePlain(DieRandom& random, int sides, int count);

// One whole number from the inclusive range between the two bounds (in either order), every value
// equally likely.
std::int64_t ThrowRange(DieRandom& random, std::int64_t from, std::int64_t to);

}  // namespace vorl
