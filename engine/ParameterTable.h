#pragma once

#include "ParameterNumbers.h"

#include <juce_core/juce_core.h>

#include <array>

// One row of the static parameter table. Float rows leave the integer fields 0 and integer
// rows the float fields 0.
struct ParameterInfo
{
    int number;
    juce::String name;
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

// The 25 rows in host order. Row n's `number` is a logical parameter number; the host ID of a
// row is the name of the row whose index equals that number.
const std::array<ParameterInfo, parameterCount>& getParameterTable();
