/*
 * Checks the functions that find, convert and replace values in INI text held in memory, with
 * tables of inputs and exact results. FindIniValue yields the raw text of a value, and
 * IniValueToInt or IniValueToInt64 turns it into a number. Writing takes two steps: IniEntry::Make
 * refuses what could not be read back, and SetIniValue takes the accepted entry and returns the
 * whole new text. The last test joins both directions by writing, finding and converting in turn.
 */
#include "platform/text/ini_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace std::string_literals;

TEST(IniText, FindsValuesRegardlessOfCaseBlanksAndLineEnds) {
    const struct {
        const char* what;
        // A std::string rather than a C string, because one case holds a NUL byte and would
        // otherwise end after its first letter.
        std::string text;
        const char* key;
        // An empty value and no value differ: "nhod=" gives an empty text, while "nhod" without an
        // equals sign gives nullopt.
        std::optional<std::string> value;
    } cases[] = {
        {"plain", "[ZERURE]\nnhod=4\n", "nhod", "4"},
        {"missing key", "[ZERURE]\nnhod=4\n", "od", std::nullopt},
        {"missing section", "[OTHER]\nnhod=4\n", "nhod", std::nullopt},
        {"empty text", "", "nhod", std::nullopt},
        {"case of names", "[zerure]\nNHOD=4\n", "nhod", "4"},
        {"blanks around names and value", "  [ ZERURE ]  \n\t nhod \t=  4 \t\n", "nhod", "4"},
        {"CRLF", "[ZERURE]\r\nnhod=4\r\nod=2\r\n", "nhod", "4"},
        {"lone CRs", "[ZERURE]\rod=2\rnhod=4\r", "nhod", "4"},
        {"no final line end", "[ZERURE]\nnhod=4", "nhod", "4"},
        {"first key wins", "[ZERURE]\nnhod=4\nnhod=5\n", "nhod", "4"},
        {"first section wins", "[ZERURE]\nod=1\n[ZERURE]\nnhod=5\n", "nhod", std::nullopt},
        {"keys of other sections", "[A]\nnhod=9\n[ZERURE]\nnhod=4\n", "nhod", "4"},
        {"empty value", "[ZERURE]\nnhod=\n", "nhod", ""},
        {"value with equals", "[ZERURE]\nnhod=a=b\n", "nhod", "a=b"},
        {"line without equals", "[ZERURE]\nnhod\n", "nhod", std::nullopt},
        {"NUL bytes elsewhere", "x\0y\n[ZERURE]\nnhod=3\n"s, "nhod", "3"},
        {"byte-order mark before the first section", "\xEF\xBB\xBF[ZERURE]\nnhod=4\n", "nhod", "4"},
        // Headers of odd shapes: the name ends at the first closing bracket.
        {"a note after the header", "[ZERURE] ; by hand\nnhod=4\n", "nhod", "4"},
        {"a second bracket after the header", "[ZERURE] [old]\nnhod=4\n", "nhod", "4"},
        {"a header never closed is a key line of the section before", "[OTHER]\n[ZERURE\nnhod=4\n",
         "nhod", std::nullopt},
        {"an empty header ends the section", "[ZERURE]\nod=1\n[]\nnhod=4\n", "nhod", std::nullopt},
        {"a bracket inside a value", "[ZERURE]\nod=[x]\nnhod=4\n", "nhod", "4"},
    };
    for (const auto& c : cases) {
        // The lookup stops at the first matching section. If the key stands only in a later
        // section of the same name, the result is nullopt.
        const auto found = FindIniValue(c.text, "ZERURE", c.key);
        // A found value is turned into a std::string so that both sides have the same optional
        // type; nullopt stays distinct from an empty text.
        EXPECT_EQ(found ? std::optional<std::string>(*found) : std::nullopt, c.value) << c.what;
    }
}

// Reading takes the leading number and ignores what follows: "12abc" gives 12, and "0x10" gives 0
// because it stops at the x. Text without a leading number also gives 0, so the result alone does
// not tell it from a real zero. A sign must touch its digits, hence 0 for "- 5". Numbers beyond 32
// bits stop at the nearer limit.
TEST(IniText, ValuesReadAsIntegersLikeTheProfileFunctions) {
    const struct {
        const char* text;
        int value;
    } cases[] = {{"4", 4},
                 {"-1", -1},
                 {"+7", 7},
                 {"-2147483648", -2147483648},
                 {"2147483647", 2147483647},
                 {"99999999999", 2147483647},
                 {"-99999999999", -2147483648},
                 {"12abc", 12},
                 {"abc", 0},
                 {"", 0},
                 {"0x10", 0},
                 {"  5", 5},
                 {"- 5", 0},
                 {"007", 7}};
    for (const auto& c : cases) EXPECT_EQ(IniValueToInt(c.text), c.value) << c.text;
}

TEST(IniText, BoundsReadWithSixtyFourBitsAndClampBeyond) {
    const struct {
        const char* text;
        // The lowest value is taken from numeric_limits because C++ reads -9223372036854775808 as
        // a minus applied to a number that no longer fits a signed 64-bit type.
        std::int64_t value;
    } cases[] = {{"214748364700", 214748364700},
                 {"-2147483648", -2147483648},
                 {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
                 {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
                 {"99999999999999999999", std::numeric_limits<std::int64_t>::max()},
                 {"-99999999999999999999", std::numeric_limits<std::int64_t>::min()},
                 {"12abc", 12}};
    for (const auto& c : cases) EXPECT_EQ(IniValueToInt64(c.text), c.value) << c.text;
}

// Replacing a key rewrites its whole line: "  NHOD = 4 ; x" becomes "nhod=-3", so the indent, the
// old spelling and the note go. An added line takes the line end already in use. Where the ends
// are mixed, as in "[ZERURE]\r\nx=1\r", the new line gets CRLF like the first line, not the lone
// CR of the last.
TEST(IniText, SettingAKeyKeepsEveryOtherByte) {
    const struct {
        const char* what;
        std::string before;
        const char* key;
        const char* value;
        // The complete text is compared, so a changed byte anywhere fails the case, including line
        // ends and blank lines.
        std::string after;
    } cases[] = {
        {"first run", "", "zerure", "1", "[ZERURE]\nzerure=1\n"},
        {"second key of a first run", "[ZERURE]\nzerure=1\n", "nhod", "1",
         "[ZERURE]\nzerure=1\nnhod=1\n"},
        {"replaced where it stands", "[ZERURE]\nzerure=1\nnhod=4\nod=1\n", "nhod", "9",
         "[ZERURE]\nzerure=1\nnhod=9\nod=1\n"},
        {"key line rewritten, rest kept", "; mine\n[ZeRuRe]\n  NHOD = 4 ; x\n", "nhod", "-3",
         "; mine\n[ZeRuRe]\nnhod=-3\n"},
        {"CRLF kept and used for new lines", "[ZERURE]\r\nnhod=4\r\n", "od", "2",
         "[ZERURE]\r\nnhod=4\r\nod=2\r\n"},
        {"CRLF key replaced", "[ZERURE]\r\nnhod=4\r\nx=1\r\n", "nhod", "5",
         "[ZERURE]\r\nnhod=5\r\nx=1\r\n"},
        {"missing key at the end of its section, before blank lines",
         "[ZERURE]\nnhod=4\n\n[OTHER]\na=b\n", "od", "1",
         "[ZERURE]\nnhod=4\nod=1\n\n[OTHER]\na=b\n"},
        {"missing section at the end", "[OTHER]\na=b", "zerure", "1",
         "[OTHER]\na=b\n[ZERURE]\nzerure=1\n"},
        {"only the first duplicate is written", "[ZERURE]\nnhod=1\nnhod=2\n", "nhod", "3",
         "[ZERURE]\nnhod=3\nnhod=2\n"},
        {"header without line end", "[ZERURE]", "nhod", "1", "[ZERURE]\nnhod=1\n"},
        {"last line ends in a lone CR", "[ZERURE]\r\nx=1\r", "nhod", "1",
         "[ZERURE]\r\nx=1\rnhod=1\r\n"},
        {"lone CRs kept and used for new lines", "[ZERURE]\rnhod=4\r", "od", "2",
         "[ZERURE]\rnhod=4\rod=2\r"},
        {"lone-CR key replaced", "[ZERURE]\rnhod=4\rx=1\r", "nhod", "5", "[ZERURE]\rnhod=5\rx=1\r"},
        {"odd bytes elsewhere kept", "\xFF\xFE;\x01\n[ZERURE]\nnhod=1\n", "nhod", "2",
         "\xFF\xFE;\x01\n[ZERURE]\nnhod=2\n"},
        {"byte-order mark read past and kept", "\xEF\xBB\xBF[ZERURE]\nnhod=4\n", "nhod", "5",
         "\xEF\xBB\xBF[ZERURE]\nnhod=5\n"},
        {"byte-order mark alone", "\xEF\xBB\xBF", "nhod", "5", "\xEF\xBB\xBF[ZERURE]\nnhod=5\n"},
        {"a header with a note keeps it and takes the key", "[ZERURE] ; by hand\nod=1\n", "nhod",
         "2", "[ZERURE] ; by hand\nod=1\nnhod=2\n"},
        {"after a header never closed, a section of its own", "[ZERURE\nnhod=4\n", "nhod", "2",
         "[ZERURE\nnhod=4\n[ZERURE]\nnhod=2\n"},
    };
    for (const auto& c : cases) {
        // The call to value() throws if Make refuses the entry, so this table may hold only
        // entries that can be written.
        EXPECT_EQ(SetIniValue(c.before, IniEntry::Make("ZERURE", c.key, c.value).value()), c.after)
            << c.what;
    }
}

// Each refused text would be read back as something else. With the key "a=b" the line "a=b=1"
// gives key "a" and value "b=1"; the value "1\nx=2" would add a second key line; and the section
// name "ZE]RURE" would end at its first closing bracket, as "ZE".
TEST(IniText, WhatCouldNotBeReadBackIsNotWritten) {
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"ZERURE", "a=b", "1"},    {"ZERURE", "[x", "1"},        {"ZERURE", "x]", "1"},
        {"ZERURE", "a\nb", "1"},   {"ZERURE", "a\rb", "1"},      {"ZE]RURE", "nhod", "1"},
        {"ZE\nRURE", "nhod", "1"}, {"ZERURE", "nhod", "1\nx=2"}, {"ZERURE", "nhod", "1\r"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(IniEntry::Make(c.section, c.key, c.value).has_value())
            << c.section << " " << c.key << " " << c.value;
    }
    // These characters do no harm where they stand: a section name ends at the closing bracket,
    // not at an opening one, a key may hold a blank, and a value runs on past further equals signs
    // and brackets.
    EXPECT_TRUE(IniEntry::Make("Z[1", "n h", "a=b][").has_value()) << "what reads back is kept";
}

TEST(IniText, WrittenValueReadsBack) {
    // The line ends are mixed on purpose: section A holds both LF and CRLF, and neither may be
    // changed to match the other.
    std::string text = "[A]\nx=1\r\n[ZERURE]\nod=q\n";
    for (const char* value : {"-2147483648", "2147483647", "0"}) {
        // Each round writes into the result of the one before, and the values shrink from 11
        // characters to 10 to 1, so a remainder of a longer old value would show up when read
        // back.
        text = SetIniValue(text, IniEntry::Make("ZERURE", "od", value).value());
        EXPECT_EQ(IniValueToInt(FindIniValue(text, "ZERURE", "od").value()), std::stoi(value));
    }
    // Nine bytes cover section A whole: four for its header with LF and five for "x=1" with CRLF.
    EXPECT_EQ(text.substr(0, 9), "[A]\nx=1\r\n");
}

}  // namespace
