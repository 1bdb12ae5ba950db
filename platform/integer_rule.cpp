/*
 * Parses a dialog's integer text in one pass over a view cut to its first characters: blanks,
 * sign, digits, blanks, then the end. Anything left over, or no digit at all, gives nullopt.
 */
#include "platform/integer_rule.h"

#include <cstdint>
#include <limits>

namespace {
constexpr std::size_t kReadCharacters = 31;

// The bytes of the first `characters` UTF-8 characters.
std::string_view FirstCharacters(std::string_view text, std::size_t characters) {
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size(); ++end) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so other bytes start a character. The
        // loop stops at the start of the character after the last wanted one and never splits one.
        const bool startsCharacter = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
        if (startsCharacter && seen++ == characters) break;
    }
    return text.substr(0, end);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsSpace(char c) {
    return IsBlank(c) || (c >= '\n' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

std::optional<int> IntegerFromDialogText(std::string_view whole) {
    const std::string_view text = FirstCharacters(whole, kReadCharacters);
    std::size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) ++at;
    // Taken after the blanks but before line breaks are skipped, for the zero test below.
    const char first = at < text.size() ? text[at] : '\0';
    while (at < text.size() && IsSpace(text[at])) ++at;

    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';

    const std::size_t digitsStart = at;
    // Widened before negating, because 2147483648 does not fit an int.
    const std::int64_t limit = negative ? -std::int64_t{std::numeric_limits<int>::min()}
                                        : std::int64_t{std::numeric_limits<int>::max()};
    std::int64_t magnitude = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
        magnitude = magnitude * 10 + (text[at] - '0');
        if (magnitude > limit) magnitude = limit;  // clamps like strtol, and never overflows
    }
    if (at == digitsStart) return std::nullopt;
    // Zero counts only when '0' is the first non-blank: "0" gives 0, while "-0" and a line break
    // before "0" fail.
    if (magnitude == 0 && first != '0') return std::nullopt;

    while (at < text.size() && IsBlank(text[at])) ++at;
    if (at != text.size()) return std::nullopt;
    return int(negative ? -magnitude : magnitude);
}
