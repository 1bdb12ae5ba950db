#include "platform/integer_rule.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(IntegerRule, ReadsTheTextOfAnIntegerField) {
    const struct {
        std::string text;
        std::optional<int> value;
    } cases[] = {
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
        {"99999999999", 2147483647},
        {"-99999999999", -2147483648},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"-2147483648", -2147483648},
        {"-2147483649", -2147483648},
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
    for (const auto& c : cases)
        EXPECT_EQ(IntegerFromDialogText(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
