#include "engine/throw.h"

#include <utility>

#include "engine/remainder_sum.h"

namespace vorl {

std::int64_t ThrowDicePlain(DieRandom& random, int sides, int count) {
    if (sides <= 0) return 0;
    std::int64_t sum = 0;
    for (int i = 0; i < count; ++i) sum += random.Next() % sides + 1;
    return sum;
}

std::int64_t ThrowDice(DieRandom& random, int sides, int count) {
    // Below this many draws the table of remainders costs more than it saves.
    constexpr int kPlainLoopLimit = 1 << 16;
    if (sides <= 0 || count < kPlainLoopLimit) return ThrowDicePlain(random, sides, count);
    const std::uint64_t remainders = SumOfRemainders(random.State(), std::uint32_t(count), sides);
    random.Advance(std::uint64_t(count));
    return std::int64_t(remainders) + count;
}

namespace {
constexpr int kDigitBits = 15;
constexpr int kMaxDigits = 5;  // 75 bits, truncated to 64

int DigitsFor(std::uint64_t width) {
    int digits = 1;
    while (digits < kMaxDigits && (width == 0 || width > std::uint64_t{1} << (kDigitBits * digits)))
        ++digits;
    return digits;
}

// Draws from [0, 2^(15 * digits)) as base-32768 digits, the first draw the most significant.
// Five digits are truncated to 64 bits, which keeps them uniform.
std::uint64_t DrawDigits(DieRandom& random, int digits) {
    std::uint64_t value = 0;
    for (int i = 0; i < digits; ++i) value = value << kDigitBits | std::uint64_t(random.Next());
    return value;
}

// How many draws of the space are accepted: the largest multiple of the width that fits, so
// that every remainder is equally likely (the classic rejection of the top remainder).
// 0 stands for the whole 2^64 space.
std::uint64_t AcceptedDraws(std::uint64_t width, int digits) {
    if (digits < kMaxDigits) {
        const std::uint64_t space = std::uint64_t{1} << (kDigitBits * digits);
        return space - space % width;
    }
    if (width == 0) return 0;
    return 0 - (0 - width) % width;  // 2^64 minus (2^64 mod width)
}
}  // namespace

std::int64_t ThrowRange(DieRandom& random, std::int64_t from, std::int64_t to) {
    if (from > to) std::swap(from, to);
    // Unsigned arithmetic keeps every width exact; the width 2^64 wraps to 0.
    const std::uint64_t width = std::uint64_t(to) - std::uint64_t(from) + 1;
    const int digits = DigitsFor(width);
    const std::uint64_t accepted = AcceptedDraws(width, digits);
    for (;;) {
        const std::uint64_t draw = DrawDigits(random, digits);
        if (accepted == 0 || draw < accepted) {
            const std::uint64_t offset = width == 0 ? draw : draw % width;
            return std::int64_t(std::uint64_t(from) + offset);
        }
    }
}

}  // namespace vorl
