/*
 * Pins down how stored theme text maps to a zero-based theme index, and which scope text counts as
 * per-instance.
 */
#include "presets/ThemeSetting.h"

#include <gtest/gtest.h>

TEST(ThemeSetting, StoredThemeTextSelectsAThemeIndexWithoutOverflow)
{
    struct Case
    {
        const char* stored;
        int expectedIndex;
    };
    // Only plain ASCII digits count. The value is one-based and clamped to index 11 however many
    // digits it has, while signs, spaces, decimals, other scripts and 0 give index 0.
    const Case cases[] = {
        { "", 0 },
        { "1", 0 },
        { "9", 8 },
        { "12", 11 },
        { "007", 6 },
        { "0", 0 },
        { "000", 0 },
        { "13", 11 },
        { "99", 11 },
        { "100", 11 },
        { "2147483648", 11 },
        { "9999999999999999999999999", 11 }, // 25 digits
        { "0000000000000000000000005", 4 },  // 25 digits, small value
        { "18446744073709551617", 11 },      // wraps to 1 in 64 bits
        { "-3", 0 },
        { "+3", 0 },
        { "2.5", 0 },
        { " 3", 0 },
        { "3 ", 0 },
        { "3a", 0 },
        { "\xD9\xA3", 0 }, // ARABIC-INDIC DIGIT THREE
    };

    for (const auto& c : cases)
        EXPECT_EQ(parseStoredThemeIndex(juce::String::fromUTF8(c.stored)), c.expectedIndex) << c.stored;
}

TEST(ThemeSetting, OnlyTheExactScopeInstanceIsPerInstance)
{
    EXPECT_FALSE(isGlobalThemeScope("instance"));

    // Any text other than exactly "instance", including case and space variants, counts as global.
    for (const char* stored : { "global", "", "Instance", "INSTANCE", "instance ", " instance", "instances" })
        EXPECT_TRUE(isGlobalThemeScope(stored)) << '"' << stored << '"';
}
