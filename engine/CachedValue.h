#pragma once

#include <limits>

// The last argument and result of a pure function of one double. The smoothed parameters sit
// still most of the time, so their transcendental functions are computed again only when the
// argument changes; the result is bit-identical to calling the function every time. A NaN
// argument never matches, so it is always passed on to the function.
template <double (*function)(double)> struct CachedValue
{
    double argument = std::numeric_limits<double>::quiet_NaN();
    double result = 0.0;

    double operator()(double x) noexcept
    {
        if (!(x == argument))
        {
            argument = x;
            result = function(x);
        }
        return result;
    }
};
