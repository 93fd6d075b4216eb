/*
 * Checks two integer readers against one table. parseInteger takes only an optional minus and
 * decimal digits that fill the whole word. parseIntegerAsStrtol also accepts leading whitespace
 * and one plus sign directly before the digits. Both reject trailing text, other bases, exponents
 * and values beyond long long, and both keep inclusive bounds.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "common/Integer.h"

namespace {

struct Case {
    std::string word;
    std::optional<long long> strict;  // parseInteger
    std::optional<long long> strtol;  // parseIntegerAsStrtol
};

// Each row gives the word, then the expected result of each reader, where nullopt means rejected.
// One past LLONG_MAX fails both readers, and a lone sign or a blank has no digits to read.
const Case kCases[] = {
    {"0", 0, 0},
    {"-12", -12, -12},
    {"007", 7, 7},
    {"9223372036854775807", LLONG_MAX, LLONG_MAX},
    {"-9223372036854775808", LLONG_MIN, LLONG_MIN},
    {"9223372036854775808", std::nullopt, std::nullopt},  // does not fit
    {"", std::nullopt, std::nullopt},
    {"-", std::nullopt, std::nullopt},
    {"+", std::nullopt, std::nullopt},
    {"+5", std::nullopt, 5},
    {" \t-3", std::nullopt, -3},
    {"\v+4", std::nullopt, 4},
    {"+-5", std::nullopt, std::nullopt},
    {"+ 5", std::nullopt, std::nullopt},
    {" ", std::nullopt, std::nullopt},
    {"5 ", std::nullopt, std::nullopt},
    {"5x", std::nullopt, std::nullopt},
    {"1.5", std::nullopt, std::nullopt},
    {"0x10", std::nullopt, std::nullopt},
    {"1e3", std::nullopt, std::nullopt},
};

TEST(CommonInteger, ReadsOnlyWholeWords) {
    for (const Case& c : kCases) {
        EXPECT_EQ(common::parseInteger(c.word), c.strict) << '"' << c.word << '"';
        EXPECT_EQ(common::parseIntegerAsStrtol(c.word), c.strtol) << '"' << c.word << '"';
    }
}

// Both bounds are inclusive: with the range -2 to 7, -2 and 7 pass and one step beyond either end
// fails. The word 2147483648 fits long long but is one past INT_MAX, so only the bound rejects it.
TEST(CommonInteger, KeepsToTheBoundsInclusive) {
    EXPECT_EQ(common::parseInteger("-2", -2, 7), -2);
    EXPECT_EQ(common::parseInteger("7", -2, 7), 7);
    EXPECT_EQ(common::parseInteger("-3", -2, 7), std::nullopt);
    EXPECT_EQ(common::parseInteger("8", -2, 7), std::nullopt);
    EXPECT_EQ(common::parseIntegerAsStrtol("+2147483648", INT_MIN, INT_MAX), std::nullopt);
    EXPECT_EQ(common::parseIntegerAsStrtol("+2147483647", INT_MIN, INT_MAX), INT_MAX);
}

}  // namespace
