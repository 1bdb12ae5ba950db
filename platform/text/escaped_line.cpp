/*
 * Walks the text one UTF-8 character at a time and builds a copy in which unprintable parts are
 * spelled out. Utf8Length gives the size of the valid sequence at a position, or 0, and that
 * answer with the first byte picks between copying and escaping. A byte that starts no valid
 * sequence is escaped alone, and decoding resumes at the very next byte.
 */
#include "platform/text/escaped_line.h"

#include <cstdio>

namespace {
// The length of the valid UTF-8 sequence that starts at `at`, or 0.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    unsigned long least = 0;
    unsigned long code = 0;
    if (byte < 0x80) return 1;
    if ((byte & 0xE0) == 0xC0) {
        length = 2, least = 0x80, code = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
        length = 3, least = 0x800, code = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
        length = 4, least = 0x10000, code = byte & 0x07;
    } else {
        return 0;
    }
    // Also keeps the loop below from reading past the end of the text.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return 0;
        // The bytes C3 A9 give 0x03 << 6 | 0x29 = 0xE9.
        code = code << 6 | (next & 0x3F);
    }
    // Overlong forms, surrogates and what lies past U+10FFFF are no valid UTF-8.
    if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
    return length;
}

void AppendEscape(std::string& out, const char* format, unsigned value) {
    char escape[8];
    std::snprintf(escape, sizeof escape, format, value);
    out += escape;
}
}  // namespace

std::string EscapedLine(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = Utf8Length(text, i);
        if (length == 0) {
            AppendEscape(out, "\\x%02x", byte);
            ++i;
        } else if (byte == '\\') {
            out += "\\\\";
            ++i;
        } else if (byte < 0x20 || byte == 0x7F) {
            AppendEscape(out, "\\x%02x", byte);
            ++i;
        } else if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // C2 9B decodes to U+009B: under the lead byte C2, the second byte equals the code
            // point.
            AppendEscape(out, "\\u%04x", static_cast<unsigned char>(text[i + 1]));  // U+0080-U+009F
            i += 2;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}
