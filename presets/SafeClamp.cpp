/*
 * Clamps into [lower, upper]; NaN or infinity gives the midpoint, e.g. 2.05 for [0.1, 4].
 */
#include "SafeClamp.h"

#include <cmath>

double safeClamp(double value, double lower, double upper)
{
    if (std::isnan(value) || std::isinf(value))
        return (lower + upper) * 0.5;

    if (lower > value)
        return lower;

    return upper < value ? upper : value;
}
