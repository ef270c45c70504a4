#include "ArtTheme.h"
#include "ThemeTable.h"

#include <gtest/gtest.h>

TEST(Palette, EveryThemesLabelsReachTheContrastMinimum)
{
    // One palette per theme with built-in pictures, in theme order.
    size_t builtInThemes = 0;
    for (const auto& row : themeTable)
        if (row.source != ThemeSource::user)
            ++builtInThemes;
    ASSERT_EQ(artThemes().size(), builtInThemes);
    for (size_t i = 0; i < builtInThemes; ++i)
        EXPECT_EQ(artThemes()[i].number, firstThemeNumber + (int) i);
    for (const auto& theme : artThemes())
        for (const auto& fault : findContrastFaults(theme))
            ADD_FAILURE() << fault;
}

TEST(Palette, ContrastRatioMatchesKnownPairs)
{
    // Black on white is the largest ratio there is; a colour on itself the smallest.
    EXPECT_NEAR(contrastRatio(juce::Colours::black, juce::Colours::white), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(juce::Colour(0xff777777), juce::Colour(0xff777777)), 1.0, 1e-9);
    // #767676 on white is the classic pair just above 4.5 : 1, #777777 just below.
    EXPECT_GT(contrastRatio(juce::Colour(0xff767676), juce::Colours::white), 4.5);
    EXPECT_LT(contrastRatio(juce::Colour(0xff777777), juce::Colours::white), 4.5);
}

TEST(Palette, APaletteMissingTheMinimumIsRefused)
{
    ArtTheme faint = artThemes().front();
    faint.tileText = faint.tile.brighter(0.1f);
    const auto faults = findContrastFaults(faint);
    ASSERT_EQ(faults.size(), 1);
    EXPECT_TRUE(faults[0].contains("tile name"));
}
