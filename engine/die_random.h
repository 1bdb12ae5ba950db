#pragma once

#include <cstdint>

namespace vorl {

// The 15-bit linear congruential generator of the Microsoft C runtime's rand(), so that a given
// seed throws the same sequence as the original program did.
class DieRandom {
public:
    static constexpr std::uint32_t kMultiplier = 214013;
    static constexpr std::uint32_t kIncrement = 2531011;
    static constexpr int kMax = 0x7FFF;

    void Seed(std::uint32_t value) { m_seed = value; }
    std::uint32_t State() const { return m_seed; }

    int Next() {
        m_seed = m_seed * kMultiplier + kIncrement;
        return static_cast<int>((m_seed >> 16) & kMax);
    }

    // Moves the generator as far as `steps` calls of Next() would, in O(log steps).
    void Advance(std::uint64_t steps);

private:
    std::uint32_t m_seed = 1;
};

// The state transition seed -> multiplier * seed + increment (mod 2^32), composed with itself.
struct AffineStep {
    std::uint32_t multiplier = 1;
    std::uint32_t increment = 0;

    std::uint32_t Apply(std::uint32_t seed) const { return seed * multiplier + increment; }
};

// The transition of `steps` consecutive calls of DieRandom::Next().
AffineStep DieRandomJump(std::uint64_t steps);

}  // namespace vorl
