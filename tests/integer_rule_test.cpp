#include "platform/text/integer_rule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// A row's text read into a 32-bit field and into a 64-bit one; most texts read alike in both.
struct Case {
    Case(std::string text, std::optional<int> narrow) : text(text), narrow(narrow), wide(narrow) {}
    Case(std::string text, std::optional<int> narrow, std::int64_t wide)
        : text(text), narrow(narrow), wide(wide) {}
    std::string text;
    std::optional<int> narrow;
    std::optional<std::int64_t> wide;
};

TEST(IntegerRule, ReadsTheTextOfAnIntegerFieldClampedToItsWidth) {
    const Case cases[] = {
        {"0", 0},
        {"00", 0},
        {"000", 0},
        {" \t007\t ", 7},
        {"+5", 5},
        {"-5", -5},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-0", std::nullopt},
        {"+0", std::nullopt},
        {"-00", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
        {"5-", std::nullopt},
        {"--5", std::nullopt},
        {"99999999999", 2147483647, 99999999999},
        {"-99999999999", -2147483648, -99999999999},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647, 2147483648},
        {"-2147483648", -2147483648},
        {"-2147483649", -2147483648, -2147483649},
        // What a 64-bit field shows after a throw or a derived bound reads back as itself.
        {"7515930619", 2147483647, 7515930619},
        {"8589934588", 2147483647, 8589934588},
        {"214748364700", 2147483647, 214748364700},
        {"9223372036854775807", 2147483647, INT64_MAX},
        {"9223372036854775808", 2147483647, INT64_MAX},
        {"-9223372036854775808", -2147483648, INT64_MIN},
        {"-9223372036854775809", -2147483648, INT64_MIN},
        {"99999999999999999999999999999", 2147483647, INT64_MAX},
        {"000000000000000000000000000042", 42},
        {"5" + std::string(30, ' ') + "x", 5},  // only the first 31 characters are read
        {"5" + std::string(29, ' ') + "x", std::nullopt},
        // Further white space after the first blanks, before the sign.
        {" \n 12", 12},
        {"\r\n7", 7},
        {"\n0", std::nullopt},  // a zero that does not start the text after the blanks
        {" 0", 0},
        {"12\n", std::nullopt},  // only blanks may follow the digits
        {"\xC4\x8F", std::nullopt},
        // The digit is the 31st character and still read; as the 32nd it is cut off.
        {std::string(30, ' ') + "9", 9},
        {std::string(31, ' ') + "9", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IntegerFromDialogText<int>(c.text), c.narrow) << '"' << c.text << '"';
        EXPECT_EQ(IntegerFromDialogText<std::int64_t>(c.text), c.wide) << '"' << c.text << '"';
    }
}

}  // namespace
