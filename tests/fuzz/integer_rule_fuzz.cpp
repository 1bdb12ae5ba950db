// The integer rule of the field transfer, for 32-bit and 64-bit fields, against an oracle built on
// the C library's strtoll.

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "platform/text/integer_rule.h"

namespace {
// What the rule must say: strtoll on the first 31 characters, clamped to the field's type, where
// only blanks may follow the digits, and a zero passes only when the text after the blanks
// starts with the digit 0.
template <class Integer>
std::optional<Integer> Oracle(const std::string& whole) {
    std::string text;
    std::size_t characters = 0;
    for (char c : whole) {
        const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (starts && characters++ == 31) break;
        text += c;
    }
    if (text.find('\0') != std::string::npos) text.resize(text.find('\0'));  // strtol stops there
    std::size_t first = 0;
    while (first < text.size() && (text[first] == ' ' || text[first] == '\t')) ++first;
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    long long value = std::strtoll(begin, &end, 10);
    if (end == begin) return std::nullopt;
    // strtoll also takes a sign without digits as no number, and accepts no other bases here.
    value = std::clamp<long long>(value, std::numeric_limits<Integer>::min(),
                                  std::numeric_limits<Integer>::max());
    if (value == 0 && (first >= text.size() || text[first] != '0')) return std::nullopt;
    const char* rest = end;
    while (*rest == ' ' || *rest == '\t') ++rest;
    if (*rest != '\0') return std::nullopt;
    return Integer(value);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // A text with a NUL inside is no text a field can hold.
    if (text.find('\0') != std::string::npos) return 0;
    if (Oracle<int>(text) != IntegerFromDialogText<int>(text)) std::abort();
    if (Oracle<std::int64_t>(text) != IntegerFromDialogText<std::int64_t>(text)) std::abort();
    return 0;
}
