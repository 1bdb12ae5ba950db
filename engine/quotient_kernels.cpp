/*
 * Adds up the quotients of many arithmetic progressions, one per lane, dividing by a
 * multiplication and a shift. SumOfQuotients() picks the code for the kernel and the die; the
 * vector versions take blocks of four vectors through all their terms, batch by batch, and leave
 * the remaining lanes to the portable loop. A caller gets the divisor from DivisorFor() and the
 * kernel from AvailableQuotientKernels(), since a vector kernel needs a processor that has its
 * instructions.
 */
#include "engine/quotient_kernels.h"

#include <immintrin.h>

#include <array>

namespace vorl {

namespace {

// The dice that need a division. A batch is how many quotients a signed 16-bit sum holds before
// it is widened: 32767 / the largest quotient.
template <int kSides>
struct Divisor;
template <>
struct Divisor<6> {
    // The multiplier is 2^17 / 12 rounded up, where 17 is 16 + shift and 12 is twice the sides.
    // For v = 17, x is 34 and 34 * 10923 = 371382; shifted right by 17 that gives 2, as 17 / 6
    // does.
    static constexpr DieDivisor kValue{6, 10923, 1};
    // The largest quotient is 32767 / 6 = 5461, so a batch is 6 terms: they add up to at most
    // 32766, and a seventh could pass 32767.
    static constexpr std::uint32_t kBatch = 32767 / 5461;
};
template <>
struct Divisor<10> {
    static constexpr DieDivisor kValue{10, 26215, 3};
    // Ten terms of at most 3276 make 32760.
    static constexpr std::uint32_t kBatch = 32767 / 3276;
};
template <>
struct Divisor<100> {
    static constexpr DieDivisor kValue{100, 5243, 4};
    // A hundred terms of at most 327 make 32700.
    static constexpr std::uint32_t kBatch = 32767 / 327;
};

constexpr std::array<DieDivisor, 3> kDivisors{Divisor<6>::kValue, Divisor<10>::kValue,
                                              Divisor<100>::kValue};

// One lane at a time: the definition the vector kernels are checked against.
std::uint64_t SumOfQuotientsPortable(const std::uint16_t* start2, const std::uint16_t* step2,
                                     std::size_t lanes, std::uint32_t terms, const DieDivisor& d) {
    std::uint64_t total = 0;
    for (std::size_t lane = 0; lane < lanes; ++lane) {
        std::uint16_t x = start2[lane];
        for (std::uint32_t t = 0; t < terms; ++t) {
            total += (std::uint32_t{x} * d.multiplier) >> (16 + d.shift);
            // Wrapping at 2^16 is the wrap of the undoubled value at 2^15: v = 32767 with step 3
            // is 65534 + 6, which becomes 4, so v = 2.
            x = std::uint16_t(x + step2[lane]);
        }
    }
    return total;
}

// The vector kernels run four vectors side by side, so that the additions along one lane's
// progression do not wait for each other; their sums of quotients stay 16-bit for a batch,
// whose length is a constant so that it unrolls, and are then widened in pairs. AVX2 and
// AVX-512 differ only in their instructions.

#define VORL_AVX512 __attribute__((target("avx512bw"), always_inline)) inline
#define VORL_AVX2 __attribute__((target("avx2"), always_inline)) inline

// `count` terms of the four vectors' progressions, their quotients added into `wide`.
template <int kShift>
VORL_AVX512 void AddBatchAvx512(__m512i* x, const __m512i* step, __m512i* wide, std::uint32_t count,
                                __m512i multiplier) {
    __m512i narrow[4] = {_mm512_setzero_si512(), _mm512_setzero_si512(), _mm512_setzero_si512(),
                         _mm512_setzero_si512()};
    for (std::uint32_t b = 0; b < count; ++b) {
#pragma GCC unroll 4
        for (std::size_t i = 0; i < 4; ++i) {
            // The high half of the product is already the shift by 16, which leaves only kShift to
            // do. The multiplication must be unsigned because x reaches 65534.
            narrow[i] = _mm512_add_epi16(
                narrow[i], _mm512_srli_epi16(_mm512_mulhi_epu16(x[i], multiplier), kShift));
            x[i] = _mm512_add_epi16(x[i], step[i]);
        }
    }
    // Multiplying by one and adding neighbours turns each pair of 16-bit sums into one 32-bit sum.
    // The instruction reads its input as signed, hence the batch limit of 32767 and not 65535.
    const __m512i ones = _mm512_set1_epi16(1);
#pragma GCC unroll 4
    for (std::size_t i = 0; i < 4; ++i)
        wide[i] = _mm512_add_epi32(wide[i], _mm512_madd_epi16(narrow[i], ones));
}

template <int kShift>
VORL_AVX2 void AddBatchAvx2(__m256i* x, const __m256i* step, __m256i* wide, std::uint32_t count,
                            __m256i multiplier) {
    __m256i narrow[4] = {_mm256_setzero_si256(), _mm256_setzero_si256(), _mm256_setzero_si256(),
                         _mm256_setzero_si256()};
    for (std::uint32_t b = 0; b < count; ++b) {
#pragma GCC unroll 4
        for (std::size_t i = 0; i < 4; ++i) {
            narrow[i] = _mm256_add_epi16(
                narrow[i], _mm256_srli_epi16(_mm256_mulhi_epu16(x[i], multiplier), kShift));
            x[i] = _mm256_add_epi16(x[i], step[i]);
        }
    }
    // Pairs are widened as in the AVX-512 version, with the same signed limit on a batch.
    const __m256i ones = _mm256_set1_epi16(1);
#pragma GCC unroll 4
    for (std::size_t i = 0; i < 4; ++i)
        wide[i] = _mm256_add_epi32(wide[i], _mm256_madd_epi16(narrow[i], ones));
}

template <int kSides>
__attribute__((target("avx512bw"))) std::uint64_t SumOfQuotientsAvx512(const std::uint16_t* start2,
                                                                       const std::uint16_t* step2,
                                                                       std::size_t lanes,
                                                                       std::uint32_t terms) {
    using D = Divisor<kSides>;
    constexpr std::size_t kWidth = 32;
    const __m512i multiplier = _mm512_set1_epi16(short(D::kValue.multiplier));
    std::uint64_t total = 0;
    std::size_t lane = 0;
    // Takes 128 lanes at a time; of 300 lanes, two blocks cover 256 and the portable loop gets the
    // last 44.
    for (; lane + 4 * kWidth <= lanes; lane += 4 * kWidth) {
        __m512i x[4], step[4], wide[4];
#pragma GCC unroll 4
        for (std::size_t i = 0; i < 4; ++i) {
            x[i] = _mm512_loadu_si512(start2 + lane + i * kWidth);
            step[i] = _mm512_loadu_si512(step2 + lane + i * kWidth);
            wide[i] = _mm512_setzero_si512();
        }
        std::uint32_t t = 0;
        // With 20 terms of the die of 6, three batches of 6 run here and the call below adds the
        // other 2. That call may also get 0 terms and then adds nothing.
        for (; t + D::kBatch <= terms; t += D::kBatch) {
            AddBatchAvx512<D::kValue.shift>(x, step, wide, D::kBatch, multiplier);
        }
        AddBatchAvx512<D::kValue.shift>(x, step, wide, terms - t, multiplier);
        // The aligned store below needs this alignment; the inputs are loaded unaligned and need
        // none.
        alignas(64) std::uint32_t parts[16];
#pragma GCC unroll 4
        for (const __m512i& sum : wide) {
            _mm512_store_si512(parts, sum);
            // Each part holds two lanes' sums and is read as unsigned. For the die of 6 it cannot
            // overflow up to 393240 terms, as 2 * 5461 * 393240 is just below 2^32.
            for (std::uint32_t part : parts) total += part;
        }
    }
    return total +
           SumOfQuotientsPortable(start2 + lane, step2 + lane, lanes - lane, terms, D::kValue);
}

template <int kSides>
__attribute__((target("avx2"))) std::uint64_t SumOfQuotientsAvx2(const std::uint16_t* start2,
                                                                 const std::uint16_t* step2,
                                                                 std::size_t lanes,
                                                                 std::uint32_t terms) {
    using D = Divisor<kSides>;
    constexpr std::size_t kWidth = 16;
    const __m256i multiplier = _mm256_set1_epi16(short(D::kValue.multiplier));
    std::uint64_t total = 0;
    std::size_t lane = 0;
    // Takes 64 lanes at a time, half of the AVX-512 block, so fewer lanes are left to the portable
    // loop.
    for (; lane + 4 * kWidth <= lanes; lane += 4 * kWidth) {
        __m256i x[4], step[4], wide[4];
#pragma GCC unroll 4
        for (std::size_t i = 0; i < 4; ++i) {
            x[i] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(start2 + lane + i * kWidth));
            step[i] =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(step2 + lane + i * kWidth));
            wide[i] = _mm256_setzero_si256();
        }
        std::uint32_t t = 0;
        for (; t + D::kBatch <= terms; t += D::kBatch) {
            AddBatchAvx2<D::kValue.shift>(x, step, wide, D::kBatch, multiplier);
        }
        AddBatchAvx2<D::kValue.shift>(x, step, wide, terms - t, multiplier);
        alignas(32) std::uint32_t parts[8];
#pragma GCC unroll 4
        for (const __m256i& sum : wide) {
            _mm256_store_si256(reinterpret_cast<__m256i*>(parts), sum);
            for (std::uint32_t part : parts) total += part;
        }
    }
    return total +
           SumOfQuotientsPortable(start2 + lane, step2 + lane, lanes - lane, terms, D::kValue);
}

using VectorKernel = std::uint64_t (*)(const std::uint16_t*, const std::uint16_t*, std::size_t,
                                       std::uint32_t);

template <int kSides>
VectorKernel VectorKernelFor(QuotientKernel kernel) {
    // Whatever is not kAvx512 gets AVX2, so kPortable must be handled before this is called.
    return kernel == QuotientKernel::kAvx512 ? &SumOfQuotientsAvx512<kSides>
                                             : &SumOfQuotientsAvx2<kSides>;
}
}  // namespace

const DieDivisor* DivisorFor(int sides) {
    for (const DieDivisor& divisor : kDivisors) {
        // Points into a constant table, so the result stays valid for the whole run.
        if (divisor.sides == sides) return &divisor;
    }
    return nullptr;
}

const std::vector<QuotientKernel>& AvailableQuotientKernels() {
    // Asked of the processor once; the order of the pushes puts the best kernel last.
    static const std::vector<QuotientKernel> kernels = [] {
        std::vector<QuotientKernel> found{QuotientKernel::kPortable};
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx2")) found.push_back(QuotientKernel::kAvx2);
        if (__builtin_cpu_supports("avx512bw")) found.push_back(QuotientKernel::kAvx512);
        return found;
    }();
    return kernels;
}

std::uint64_t SumOfQuotients(QuotientKernel kernel, const std::uint16_t* start2,
                             const std::uint16_t* step2, std::size_t lanes, std::uint32_t terms,
                             const DieDivisor& d) {
    if (kernel == QuotientKernel::kPortable)
        return SumOfQuotientsPortable(start2, step2, lanes, terms, d);
    // The vector kernels take multiplier and shift from Divisor, not from d, and any sides other
    // than 6 and 10 count as 100. So d has to be one of the three that DivisorFor() returns.
    switch (d.sides) {
        case 6:
            return VectorKernelFor<6>(kernel)(start2, step2, lanes, terms);
        case 10:
            return VectorKernelFor<10>(kernel)(start2, step2, lanes, terms);
        default:
            return VectorKernelFor<100>(kernel)(start2, step2, lanes, terms);
    }
}

}  // namespace vorl
