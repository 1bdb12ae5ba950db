#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorl {

// floor(x / (2 * sides)) == (x * multiplier) >> (16 + shift) for every even x below 2^16, so a
// 15-bit value v kept doubled (x = 2v) is divided by the sides with one multiplication.
struct DieDivisor {
    int sides;
    std::uint16_t multiplier;
    int shift;
};

// The divisor of a die whose sides are no power of two: 6, 10 or 100; nullptr for others.
const DieDivisor* DivisorFor(int sides);

enum class QuotientKernel { kPortable, kAvx2, kAvx512 };

// The kernels this processor runs, the portable one first; the best one last.
const std::vector<QuotientKernel>& AvailableQuotientKernels();

// The sum over lanes l and terms t < terms of floor(v / sides), where v = (start[l] + t * step[l])
// mod 2^15 is given doubled: start2[l] = 2 * start[l], step2[l] = 2 * step[l], both mod 2^16.
std::uint64_t SumOfQuotients(QuotientKernel kernel, const std::uint16_t* start2,
                             const std::uint16_t* step2, std::size_t lanes, std::uint32_t terms,
                             const DieDivisor& divisor);

}  // namespace vorl
