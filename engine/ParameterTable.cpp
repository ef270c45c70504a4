#include "ParameterTable.h"

#include "Algorithms.h"
#include "ThemeTable.h"

namespace
{
ParameterInfo floatRow(int number, const char* name, float minimum, float maximum, float defaultValue)
{
    return { number, juce::String(name), minimum, maximum, defaultValue, false, 0, 0, 0 };
}

ParameterInfo intRow(int number, const char* name, int minimum, int maximum, int defaultValue)
{
    return { number, juce::String(name), 0.0f, 0.0f, 0.0f, true, minimum, maximum, defaultValue };
}
} // namespace

const std::array<ParameterInfo, parameterCount>& getParameterTable()
{
    // Nine rows carry a `number` different from their index: hosts have stored automation and
    // state under the resulting IDs, so this order and these numbers must never change.
    static const std::array<ParameterInfo, parameterCount> table {
        floatRow(0, "Input Gain", -24.0f, 24.0f, 0.0f),
        floatRow(1, "Output Gain", -24.0f, 24.0f, 0.0f),
        floatRow(2, "Mix Wet", 0.0f, 1.0f, 1.0f),
        floatRow(3, "Attack Time", 0.0f, 240.0f, 48.0f),
        floatRow(4, "Release Time", 0.0f, 400.0f, 64.0f),
        intRow(5, "Algorithm", Algorithm::first, Algorithm::last, Algorithm::classic),
        floatRow(6, "Kappa", 0.0f, 1.0f, 0.0f),
        floatRow(7, "Theta", 1.0f, 20.0f, 20.0f),
        floatRow(8, "Gamma", 0.0f, 1.0f, 0.0f),
        floatRow(9, "Lambda", 0.0f, 1.0f, 0.0f),
        floatRow(16, "Stereo Link", 0.0f, 1.0f, 1.0f),
        floatRow(11, "Ceiling", 0.1f, 3.0f, 1.0f),
        intRow(12, "Side Chain Mode", 0, 9, 0),
        intRow(14, "Ext Side Chain", 0, 1, 0),
        intRow(15, "SC EQ to Main", 0, 1, 0),
        floatRow(13, "Side Chain Gain", -36.0f, 36.0f, 0.0f),
        intRow(17, "Preset", 0, 8, 0),
        floatRow(18, "Feedback", 0.0f, 1.0f, 0.0f),
        floatRow(19, "Feedback Tilt", -12.0f, 12.0f, 0.0f),
        intRow(20, "Oversampling", 0, 1, 1),
        intRow(10, "Theme", firstThemeNumber, lastThemeNumber, firstThemeNumber),
        intRow(21, "Allow Feedback", 0, 1, 1),
        intRow(22, "Filter DC", 0, 1, 1),
        intRow(23, "Filter Ultrasonics", 0, 1, 1),
        floatRow(24, "Internal Trim", 0.1f, 2.0f, 1.0f),
    };
    return table;
}
