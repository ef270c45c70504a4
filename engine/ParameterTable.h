#pragma once

#include "ParameterNumbers.h"

#include <juce_core/juce_core.h>

#include <array>

// One row of the static parameter table. Float rows leave the integer fields 0 and integer
// rows the float fields 0.
struct ParameterInfo
{
    int number;
    juce::String name;   // what the host and the user see
    juce::String hostId; // what hosts store automation and saved state under: never to change
    float minimum;
    float maximum;
    float defaultValue;
    bool isInteger;
    int intMinimum;
    int intMaximum;
    int intDefault;
};

// One row per logical parameter number.
constexpr int parameterCount = ParameterNumber::count;

// The 25 rows in host order. Row n's `number` is a logical parameter number; nine rows are not
// in number order, and nine host IDs are another parameter's display name.
const std::array<ParameterInfo, parameterCount>& getParameterTable();

// The host ID of the parameter with logical number `number`, or an empty string for a number
// that names no parameter.
juce::String parameterHostId(int number);
