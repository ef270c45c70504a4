#pragma once

#include <cmath>

// Numeric rules shared by the signal path. The comparisons are written out instead of using
// std::min/std::max/std::clamp because those pick an operand by `<` and so treat a NaN
// differently depending on argument order; each helper states what a NaN does.

// Decibels to linear gain: -1000 dB and below is silence, and the exponent is capped so that
// no conversion overflows. A NaN stays NaN.
inline double decibelsToGain(double db) noexcept
{
    if (db <= -1000.0)
        return 0.0;
    return std::pow(10.0, (db > 1000.0 ? 1000.0 : db) / 20.0);
}

// hi when x > hi, lo when x < lo, otherwise x: a NaN passes through unchanged.
inline double clampPassingNan(double x, double lo, double hi) noexcept
{
    if (x > hi)
        return hi;
    if (x < lo)
        return lo;
    return x;
}

inline bool isFiniteValue(double x) noexcept { return std::isfinite(x); }
inline bool isFiniteValue(float x) noexcept { return std::isfinite(x); }
