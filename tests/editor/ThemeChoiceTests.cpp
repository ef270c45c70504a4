#include "editor/ThemeChoice.h"

#include <gtest/gtest.h>

#include <limits>

// A "Theme" value selects theme index value − 1; a slider without its parameter (range 0 to 10,
// value 0), a value in flight or a value that is not a number never selects a theme outside the
// twelve.
TEST(ThemeChoice, ThemeValuesSelectAnIndexInsideTheList)
{
    const struct
    {
        double value;
        int index;
    } cases[] = {
        { 1.0, 0 },
        { 12.0, 11 },
        { 4.0, 3 },
        { 4.99, 3 },
        { 0.0, 0 },
        { 0.5, 0 },
        { -3.0, 0 },
        { 13.0, 11 },
        { 1.0e12, 11 },
        { -1.0e12, 0 },
        { std::numeric_limits<double>::infinity(), 11 },
        { -std::numeric_limits<double>::infinity(), 0 },
        { std::numeric_limits<double>::quiet_NaN(), 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(themeIndexFromParameterValue(c.value), c.index) << c.value;
}

TEST(ThemeChoice, TheScopeChoosesTheIndexAndEveryIndexIsClamped)
{
    EXPECT_EQ(themeIndexInUse(true, 6, 2), 6);
    EXPECT_EQ(themeIndexInUse(false, 6, 2), 2);
    EXPECT_EQ(themeIndexInUse(true, 12, 2), 11);
    EXPECT_EQ(themeIndexInUse(false, 6, -1), 0);
    EXPECT_EQ(clampThemeIndex(std::numeric_limits<int>::min()), 0);
    EXPECT_EQ(clampThemeIndex(std::numeric_limits<int>::max()), 11);
}
