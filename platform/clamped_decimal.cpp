/*
 * Reads a leading run of digits into an int that saturates instead of overflowing.
 */
#include "platform/clamped_decimal.h"

#include <cstdint>
#include <limits>

int ClampedDecimal(std::string_view text, bool negative, std::size_t& digits) {
    const std::int64_t limit = negative ? -std::int64_t{std::numeric_limits<int>::min()}
                                        : std::int64_t{std::numeric_limits<int>::max()};
    std::int64_t magnitude = 0;
    digits = 0;
    // Digits past the limit still count: "99999999999" gives 2147483647 with a run of 11; no digit
    // gives 0 and 0.
    for (; digits < text.size() && text[digits] >= '0' && text[digits] <= '9'; ++digits) {
        magnitude = magnitude * 10 + (text[digits] - '0');
        if (magnitude > limit) magnitude = limit;  // and so it never overflows
    }
    return int(negative ? -magnitude : magnitude);
}
