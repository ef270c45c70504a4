#pragma once

#include "EditorValues.h"
#include "ThemeTable.h"

// Theme numbers run from firstThemeNumber and index the theme list from 0. Every index that
// reaches the list passes through here: a stored setting, a slider without its parameter or a value in
// flight must never select a theme that does not exist.
constexpr int clampThemeIndex(int index) noexcept
{
    return index < 0 ? 0 : (index >= themeCount ? themeCount - 1 : index);
}

// The index of the theme that a "Theme" value selects: the value less the first theme number,
// truncated toward zero; values outside the themes select the nearest end, and a value that is not a number the
// first theme.
constexpr int themeIndexFromParameterValue(double value) noexcept
{
    return clampThemeIndex(wholeValue(value - (double) firstThemeNumber));
}

// The index whose pictures the window shows: the stored global choice in the global scope, the
// instance's own "Theme" otherwise.
constexpr int themeIndexInUse(bool useGlobalTheme, int globalThemeIndex, int instanceThemeIndex) noexcept
{
    return clampThemeIndex(useGlobalTheme ? globalThemeIndex : instanceThemeIndex);
}
