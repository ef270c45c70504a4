#include "ThemeSetting.h"

int parseStoredThemeIndex(const juce::String& storedTheme)
{
    if (!storedTheme.containsOnly("0123456789"))
        return 0;

    // Leading zeros carry no value; past two significant digits every number lies above the last
    // theme, and reading it as an integer could only overflow.
    const auto significant = storedTheme.trimCharactersAtStart("0");

    if (significant.length() > 2)
        return themeCount - 1;

    return juce::jlimit(1, themeCount, significant.getIntValue()) - 1;
}

bool isGlobalThemeScope(const juce::String& storedScope)
{
    return storedScope != "instance";
}
