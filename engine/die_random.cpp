#include "engine/die_random.h"

namespace vorl {

AffineStep DieRandomJump(std::uint64_t steps) {
    // Brown's method: square the one-step map and take the squares that the binary digits of
    // `steps` select. Composition of affine maps is associative, so the order of the factors
    // does not matter for powers of the same map.
    AffineStep result;
    AffineStep power{DieRandom::kMultiplier, DieRandom::kIncrement};
    while (steps != 0) {
        if (steps & 1) {
            result = {result.multiplier * power.multiplier,
                      result.increment * power.multiplier + power.increment};
        }
        power = {power.multiplier * power.multiplier,
                 power.increment * power.multiplier + power.increment};
        steps >>= 1;
    }
    return result;
}

void DieRandom::Advance(std::uint64_t steps) {
    m_seed = DieRandomJump(steps).Apply(m_seed);
}

}  // namespace vorl
