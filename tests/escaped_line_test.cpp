// A message line with the bytes of a path in it, each byte still to be told apart.

#include "platform/text/escaped_line.h"

#include <gtest/gtest.h>

namespace {

TEST(EscapedLine, KeepsTextAndEscapesControlsAndWhatIsNotUtf8) {
    const struct {
        const char* what;
        // Both strings are built from C literals, so a row cannot carry a NUL: the text would end
        // there.
        std::string text, line;
    } cases[] = {
        {"plain", "/home/eva/.config/vorl.ini", "/home/eva/.config/vorl.ini"},
        {"Czech in UTF-8", "/home/eva/Hoď/kostky", "/home/eva/Hoď/kostky"},
        {"four bytes of UTF-8", "\xf0\x9f\x8e\xb2", "\xf0\x9f\x8e\xb2"},
        {"a newline, an escape, a tab", "a\nb\x1b[31m\t", "a\\x0ab\\x1b[31m\\x09"},
        {"a backslash", "a\\x0a", "a\\\\x0a"},
        {"C1 controls", "\xc2\x80\xc2\x9b\xc2\x9f\xc2\xa0", "\\u0080\\u009b\\u009f\xc2\xa0"},
        {"DEL", "\x7f", "\\x7f"},
        {"Latin-1", "/opt/p\xe9/", "/opt/p\\xe9/"},
        {"a sequence cut short", "\xc3", "\\xc3"},
        {"a sequence cut by a plain byte", "\xe2\x82x", "\\xe2\\x82x"},
        {"an overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"a lone continuation byte", "\x80", "\\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapedLine(c.text), c.line) << c.what;
}

}  // namespace
