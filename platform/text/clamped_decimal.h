#pragma once

#include <concepts>
#include <cstddef>
#include <limits>
#include <string_view>
#include <type_traits>

// The run of decimal digits that starts `text`, with the given sign, clamped to the range of
// `Integer` the way strtol clamps to its own. `digits` receives the length of the run.
template <std::signed_integral Integer>
Integer ClampedDecimal(std::string_view text, bool negative, std::size_t& digits) {
    using Magnitude = std::make_unsigned_t<Integer>;
    const Magnitude limit = Magnitude(std::numeric_limits<Integer>::max()) + (negative ? 1 : 0);
    Magnitude magnitude = 0;
    for (digits = 0; digits < text.size() && text[digits] >= '0' && text[digits] <= '9'; ++digits) {
        const Magnitude digit = Magnitude(text[digits] - '0');
        // Stops at the limit, and so never overflows.
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    return Integer(negative ? Magnitude(0) - magnitude : magnitude);
}
