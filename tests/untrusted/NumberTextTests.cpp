/*
 * Checks the file's decimal readers against their expected results. readDecimalNumber must match
 * the framework's String::getDoubleValue wherever that reader is well defined. On very long
 * exponents and digit runs it must instead give the true value, clamped to infinity or zero.
 * readDecimalInteger must read like atoi but clamp at the int limits. Each test walks a table of
 * inputs and tags any failure with the text that caused it.
 */
#include "untrusted/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr double infinity = std::numeric_limits<double>::infinity();
} // namespace

// Where the framework's reader is well defined, a stored file must read exactly as it always has.
TEST(NumberText, ReadsWhateverTheFrameworkReadsSafelyToTheSameDouble)
{
    // Signed, partial, trailing-junk, hexadecimal, out-of-range, infinity and NaN spellings are
    // all included, so the two readers must agree on them, whatever value the framework gives.
    const char* const texts[] = {
        "0",
        "0.4",
        "-0.1",
        "1.6",
        "0.95",
        "3.0",
        "40",
        "0.10000000149011612",
        " 12.5",
        "\t-7",
        "+2.5",
        ".5",
        "5.",
        "-.25",
        "1e3",
        "1E-3",
        "2.5e+2",
        "1e",
        "1e+",
        "1e-x",
        "12abc",
        "1.2.3",
        "abc",
        "",
        "-",
        ".",
        "+-5",
        "--5",
        "0x10",
        "1e308",
        "1.7976931348623157e308",
        "2.2250738585072014e-308",
        "123456789012345678",
        "0.000000000000000123",
        "98765432109876543210.5",
        "1e-400",
        "-1e-400",
        "1e400",
        "-1e400",
        "inf",
        "-INF",
        "Infinity",
        "+inf",
        "nan",
        "NaN",
        "-nan",
        "nonsense",
        "i",
    };

    for (const auto* text : texts)
    {
        const auto expected = juce::String(text).getDoubleValue();
        const auto actual = readDecimalNumber(text);

        // NaN never compares equal to itself, so EXPECT_EQ would always fail on the "nan" texts;
        // for those only the NaN-ness is checked.
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(actual)) << text;
        else
            EXPECT_EQ(actual, expected) << text;
    }
}

// Texts on which the framework's reader overflows an int or loses the value: exponents and digit
// runs of any length saturate, and the value is the true one (0 times anything is 0).
TEST(NumberText, LongExponentsAndDigitRunsReadTheirTrueValueWithoutOverflowing)
{
    // 5000 nines overflow a double to infinity. With "e-5000" appended they mean 1 minus 10^-5000,
    // which rounds to 1.0.
    const juce::String manyDigits = juce::String::repeatedString("9", 5000);
    const juce::String manyZeros = juce::String::repeatedString("0", 5000);

    struct Case
    {
        juce::String text;
        double expected;
    };
    // "0." then 5000 zeros then "1" is 1e-5001, so it underflows to 0 alone but reads exactly 1
    // with "e5001". A leading zero run before 3 leaves the exponent at 3, giving 1000.
    const Case cases[] = {
        { "1e3098888888888", infinity },
        { "-1e3098888888888", -infinity },
        { "1e-3098888888888", 0.0 },
        { "1e99999999999999999999999999999", infinity },
        { "0e3098888888888", 0.0 },
        { "1e0000000000000000000000000003", 1000.0 },
        { manyDigits, infinity },
        { manyDigits + "e-5000", 1.0 },
        { "0." + manyZeros + "1e5001", 1.0 },
        { "0." + manyZeros + "1", 0.0 },
        { manyDigits + "e-3098888888888", 0.0 },
        { "1" + manyZeros + "e-5000", 1.0 },
        // The framework flushes these to 0: it drops values below 1e-308 and keeps only 18 digits
        // after the point, leading zeros included.
        { "4.9e-324", 4.9e-324 },
        { "0.000000000000000000000000123456789", 1.23456789e-25 },
    };

    // The substring keeps failure messages short for the 5000-character texts.
    for (const auto& c : cases)
        EXPECT_EQ(readDecimalNumber(c.text), c.expected) << c.text.substring(0, 60);
}

TEST(NumberText, IntegersReadAsAtoiDoesButSaturate)
{
    struct Case
    {
        const char* text;
        int expected;
    };
    // "2147483648" is one above the int maximum and "-2147483649" one below the minimum, so they
    // clamp. Forty leading zeros still read 42 because zeros add no magnitude.
    const Case cases[] = {
        { "5", 5 },
        { "+7", 7 },
        { "-5", -5 },
        { " \t\n7", 7 },
        { "12abc", 12 },
        { "1.9", 1 },
        { "abc", 0 },
        { "", 0 },
        { "+", 0 },
        { "+-7", 0 },
        { "2147483647", std::numeric_limits<int>::max() },
        { "2147483648", std::numeric_limits<int>::max() },
        { "4294967297", std::numeric_limits<int>::max() },
        { "-2147483648", std::numeric_limits<int>::min() },
        { "-2147483649", std::numeric_limits<int>::min() },
        { "0000000000000000000000000000000000000042", 42 },
        { "99999999999999999999999999999999999999999999", std::numeric_limits<int>::max() },
    };

    for (const auto& c : cases)
        EXPECT_EQ(readDecimalInteger(c.text), c.expected) << c.text;
}
