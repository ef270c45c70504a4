/*
 * Builds the fixed table of host parameters once and finds a parameter's host ID by its logical
 * number. The two row helpers fill a row's float or integer half and zero the other half, so each
 * row in the table states only its own kind's range and default. The table is a function-local
 * static, built on the first call and shared by reference from then on. parameterHostId searches
 * by the `number` field, not by position, because rows are in host order rather than number order.
 */
#include "ParameterTable.h"

#include "Algorithms.h"
#include "ThemeTable.h"

namespace
{
// A float row: isInteger is false and the integer range and default are 0, so readers must choose
// fields by isInteger.
ParameterInfo floatRow(int number, const char* name, const char* hostId, float minimum, float maximum,
                       float defaultValue)
{
    return { number, juce::String(name), juce::String(hostId), minimum, maximum, defaultValue, false, 0, 0, 0 };
}

// An integer row: the float range and default are 0, so only intMinimum, intMaximum and intDefault
// mean anything here.
ParameterInfo intRow(int number, const char* name, const char* hostId, int minimum, int maximum, int defaultValue)
{
    return { number, juce::String(name), juce::String(hostId), 0.0f, 0.0f, 0.0f, true, minimum, maximum, defaultValue };
}
} // namespace

const std::array<ParameterInfo, parameterCount>& getParameterTable()
{
    // Hosts have stored automation and state under these IDs, in this order: neither may ever
    // change, however odd the nine IDs that name another parameter look.
    static const std::array<ParameterInfo, parameterCount> table {
        floatRow(0, "Input Gain", "Input Gain", -24.0f, 24.0f, 0.0f),
        floatRow(1, "Output Gain", "Output Gain", -24.0f, 24.0f, 0.0f),
        floatRow(2, "Mix Wet", "Mix Wet", 0.0f, 1.0f, 1.0f),
        floatRow(3, "Attack Time", "Attack Time", 0.0f, 240.0f, 48.0f),
        floatRow(4, "Release Time", "Release Time", 0.0f, 400.0f, 64.0f),
        intRow(5, "Algorithm", "Algorithm", Algorithm::first, Algorithm::last, Algorithm::classic),
        floatRow(6, "Kappa", "Kappa", 0.0f, 1.0f, 0.0f),
        floatRow(7, "Theta", "Theta", 1.0f, 20.0f, 20.0f),
        floatRow(8, "Gamma", "Gamma", 0.0f, 1.0f, 0.0f),
        floatRow(9, "Lambda", "Lambda", 0.0f, 1.0f, 0.0f),
        floatRow(16, "Stereo Link", "Preset", 0.0f, 1.0f, 1.0f),
        floatRow(11, "Ceiling", "Ceiling", 0.1f, 3.0f, 1.0f),
        intRow(12, "Side Chain Mode", "Side Chain Mode", 0, 9, 0),
        intRow(14, "Ext Side Chain", "SC EQ to Main", 0, 1, 0),
        intRow(15, "SC EQ to Main", "Side Chain Gain", 0, 1, 0),
        floatRow(13, "Side Chain Gain", "Ext Side Chain", -36.0f, 36.0f, 0.0f),
        intRow(17, "Preset", "Feedback", 0, 8, 0),
        floatRow(18, "Feedback", "Feedback Tilt", 0.0f, 1.0f, 0.0f),
        floatRow(19, "Feedback Tilt", "Oversampling", -12.0f, 12.0f, 0.0f),
        intRow(20, "Oversampling", "Theme", 0, 1, 1),
        intRow(10, "Theme", "Stereo Link", firstThemeNumber, lastThemeNumber, firstThemeNumber),
        intRow(21, "Allow Feedback", "Allow Feedback", 0, 1, 1),
        intRow(22, "Filter DC", "Filter DC", 0, 1, 1),
        intRow(23, "Filter Ultrasonics", "Filter Ultrasonics", 0, 1, 1),
        floatRow(24, "Internal Trim", "Internal Trim", 0.1f, 2.0f, 1.0f),
    };
    return table;
}

juce::String parameterHostId(int number)
{
    // A linear scan matching `number`: for example, number 10 is found in the row holding "Theme",
    // whose host ID is "Stereo Link". A number with no row, such as 25 or -1, falls through to the
    // empty string.
    for (const auto& row : getParameterTable())
        if (row.number == number)
            return row.hostId;
    return {};
}
