#pragma once

#include "engine/ThemeTable.h"

#include <juce_core/juce_core.h>

// The two keys the settings file holds.
constexpr const char* themeSettingKey = "theme";
constexpr const char* themeScopeSettingKey = "themeScope";

// The theme index (0 to themeCount − 1) that the stored "theme" text selects. Only plain decimal
// digits count: the number is clamped to the themes there are, however many digits it has, and any other text
// (a sign, a space, a decimal point) selects the first theme, as does an empty text.
int parseStoredThemeIndex(const juce::String& storedTheme);

// The theme applies to all instances unless the stored scope is exactly "instance".
bool isGlobalThemeScope(const juce::String& storedScope);
