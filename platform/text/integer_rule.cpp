/*
 * Reads the field in one pass from left to right: cut to length, skip blanks, take sign and
 * digits, then accept only blanks up to the end. ClampedDecimal converts and reports how many
 * digits it read, which tells a missing number from a zero.
 */
#include "platform/text/integer_rule.h"

#include "platform/text/clamped_decimal.h"

namespace {
constexpr std::size_t kReadCharacters = 31;

// The bytes of the first `characters` UTF-8 characters.
std::string_view FirstCharacters(std::string_view text, std::size_t characters) {
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size(); ++end) {
        const bool startsCharacter = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
        // Stops at the start of the character after the last wanted one, so no character is split.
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
}  // namespace

template <class Integer>
std::optional<Integer> IntegerFromDialogText(std::string_view whole) {
    const std::string_view text = FirstCharacters(whole, kReadCharacters);
    std::size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) ++at;
    const char first = at < text.size() ? text[at] : '\0';
    while (at < text.size() && IsSpace(text[at])) ++at;

    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';

    std::size_t digits = 0;
    const Integer value = ClampedDecimal<Integer>(text.substr(at), negative, digits);
    if (digits == 0) return std::nullopt;
    // `first` is taken before line breaks are skipped, so "\n0" fails here although "\n5" gives 5.
    if (value == 0 && first != '0') return std::nullopt;

    at += digits;
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (at != text.size()) return std::nullopt;
    return value;
}

// The template's body is visible only here, so each field type needs its instantiation.
template std::optional<int> IntegerFromDialogText<int>(std::string_view);
template std::optional<std::int64_t> IntegerFromDialogText<std::int64_t>(std::string_view);
