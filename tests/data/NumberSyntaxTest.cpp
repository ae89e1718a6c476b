/*
 * Tables of input texts check the text-to-number functions of NumberSyntax. Each row pairs a text
 * with the value it must give, or with std::nullopt where the whole text must be refused. Failure
 * messages put the input in brackets so that blank texts can still be seen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "data/NumberSyntax.h"

using namespace murkhold;

TEST(NumberSyntax, Integers) {
    struct Case {
        std::string_view text;
        std::optional<std::int32_t> value;
    };
    // Rows on both sides of the 32-bit limits fix the range: 2147483647 is read, 2147483648 is
    // refused and does not wrap. White space is dropped at the ends only, so "1 2" fails, and
    // leading zeros stay decimal.
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"  -12 ", -12},
        {"+7", 7},
        {"\t\r\n 5\n", 5},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"1 2", std::nullopt},
        {"1.0", std::nullopt},
        {"0x1f", std::nullopt},
        {"1e3", std::nullopt},
        {"12a", std::nullopt},
        {"\xc2\xa0"
         "1",
         std::nullopt}, // no-break space is not white space here
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberSyntax::ParseInteger(c.text), c.value) << "[" << c.text << "]";
}

TEST(NumberSyntax, Numbers) {
    struct Case {
        std::string_view text;
        std::optional<float> value;
    };
    // Too small and too large differ: 1e-60 becomes zero, but 1e39 lies above the largest float,
    // about 3.4e38, and is refused.
    const Case cases[] = {
        {"2.5", 2.5f},
        {" -0.75 ", -0.75f},
        {"+3", 3.0f},
        {"1e3", 1000.0f},
        {"1.5E-2", 0.015f},
        {"-1e+1", -10.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1e-60", 0.0f}, // too small for a float: zero
        {"1e39", std::nullopt},
        {"3.5e400", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"e5", std::nullopt},
        {"1e", std::nullopt},
        {"1,5", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1.2.3", std::nullopt},
        {"- 1", std::nullopt},
    };
    for (const auto& c : cases) {
        auto v = NumberSyntax::ParseNumber(c.text);
        // Stops the test on a mismatch, so c.value surely holds a value when it is dereferenced
        // below.
        ASSERT_EQ(v.has_value(), c.value.has_value()) << "[" << c.text << "]";
        if (v) {
            EXPECT_FLOAT_EQ(*v, *c.value) << "[" << c.text << "]";
        }
    }
}

TEST(NumberSyntax, FirstDigitRun) {
    EXPECT_EQ(NumberSyntax::FirstDigitRun("Cell17"), 17);
    EXPECT_EQ(NumberSyntax::FirstDigitRun("a7b12"), 7);
    // The sign is not part of the run.
    EXPECT_EQ(NumberSyntax::FirstDigitRun("-3"), 3);
    EXPECT_EQ(NumberSyntax::FirstDigitRun("Wall"), std::nullopt);
    // A run too large for 32 bits gives nothing, not its leading digits.
    EXPECT_EQ(NumberSyntax::FirstDigitRun("x99999999999"), std::nullopt);
}
