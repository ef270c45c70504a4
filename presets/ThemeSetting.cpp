#include "ThemeSetting.h"

int parseStoredThemeIndex(const juce::String& storedTheme)
{
    if (!storedTheme.containsOnly("0123456789"))
        return 0;

    // Leading zeros carry no value; a number with more significant digits than the last theme's
    // lies above it, and reading it as an integer could only overflow.
    const auto significant = storedTheme.trimCharactersAtStart("0");

    if (significant.length() > juce::String(lastThemeNumber).length())
        return themeCount - 1;

    return juce::jlimit(firstThemeNumber, lastThemeNumber, significant.getIntValue()) - firstThemeNumber;
}

bool isGlobalThemeScope(const juce::String& storedScope)
{
    return storedScope != "instance";
}
