#pragma once

#include <array>

// The plug-in's 25 parameters as a host must see them, in host order. The host ID is the
// string the VST3 parameter ID is hashed from and the key under which the saved state keeps
// the value; nine of them differ from the display name, and projects depend on that mapping.
struct ExpectedParameter
{
    const char* displayName;
    const char* hostId;
    bool isInteger;
    double minimum;
    double maximum;
    double defaultValue;
};

inline constexpr std::array<ExpectedParameter, 25> expectedParameters { {
    { "Input Gain", "Input Gain", false, -24.0, 24.0, 0.0 },
    { "Output Gain", "Output Gain", false, -24.0, 24.0, 0.0 },
    { "Mix Wet", "Mix Wet", false, 0.0, 1.0, 1.0 },
    { "Attack Time", "Attack Time", false, 0.0, 240.0, 48.0 },
    { "Release Time", "Release Time", false, 0.0, 400.0, 64.0 },
    { "Algorithm", "Algorithm", true, 1.0, 15.0, 1.0 },
    { "Kappa", "Kappa", false, 0.0, 1.0, 0.0 },
    { "Theta", "Theta", false, 1.0, 20.0, 20.0 },
    { "Gamma", "Gamma", false, 0.0, 1.0, 0.0 },
    { "Lambda", "Lambda", false, 0.0, 1.0, 0.0 },
    { "Stereo Link", "Preset", false, 0.0, 1.0, 1.0 },
    { "Ceiling", "Ceiling", false, 0.1, 3.0, 1.0 },
    { "Side Chain Mode", "Side Chain Mode", true, 0.0, 9.0, 0.0 },
    { "Ext Side Chain", "SC EQ to Main", true, 0.0, 1.0, 0.0 },
    { "SC EQ to Main", "Side Chain Gain", true, 0.0, 1.0, 0.0 },
    { "Side Chain Gain", "Ext Side Chain", false, -36.0, 36.0, 0.0 },
    { "Preset", "Feedback", true, 0.0, 8.0, 0.0 },
    { "Feedback", "Feedback Tilt", false, 0.0, 1.0, 0.0 },
    { "Feedback Tilt", "Oversampling", false, -12.0, 12.0, 0.0 },
    { "Oversampling", "Theme", true, 0.0, 1.0, 1.0 },
    { "Theme", "Stereo Link", true, 1.0, 12.0, 1.0 },
    { "Allow Feedback", "Allow Feedback", true, 0.0, 1.0, 1.0 },
    { "Filter DC", "Filter DC", true, 0.0, 1.0, 1.0 },
    { "Filter Ultrasonics", "Filter Ultrasonics", true, 0.0, 1.0, 1.0 },
    { "Internal Trim", "Internal Trim", false, 0.1, 2.0, 1.0 },
} };

// A value inside the range and away from the default, on the parameter's own step grid.
inline double nonDefaultValue(const ExpectedParameter& parameter)
{
    if (parameter.isInteger)
        return parameter.defaultValue == parameter.maximum ? parameter.minimum : parameter.maximum;
    const double inside = parameter.minimum + 0.37 * (parameter.maximum - parameter.minimum);
    return static_cast<double>(static_cast<long long>(inside * 100.0 + 0.5)) / 100.0;
}
