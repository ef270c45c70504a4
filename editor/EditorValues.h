#pragma once

#include "ParameterNumbers.h"

#include <array>

// The parameter values the editor decides by, indexed by logical parameter number: the values
// its sliders hold, which follow the parameters.
using EditorValues = std::array<double, ParameterNumber::count>;

// A value as the menus count it: truncated toward zero. Values no parameter can hold stay out of
// the integer conversion's undefined range: a value that is not a number counts as 0, a huge one
// as the nearest of ±1e6.
constexpr int wholeValue(double value) noexcept
{
    constexpr double limit = 1.0e6;
    if (value != value)
        return 0;
    return value >= limit ? (int) limit : (value <= -limit ? -(int) limit : (int) value);
}

inline int wholeValue(const EditorValues& values, int parameter) noexcept
{
    return wholeValue(values[(std::size_t) parameter]);
}
