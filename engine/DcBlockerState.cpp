#include "DcBlockerState.h"

#include <cmath>

void DcBlockerState::setUp(int hostSampleRate) noexcept
{
    frequencyCoeff = 2.0 * std::sin(31.41592653589793 / (double) hostSampleRate);
    damping = 0.71;
    low = 0.0;
    band = 0.0;
}

double DcBlockerState::process(double x) noexcept
{
    constexpr double flushBelow = (double) 1e-10f;

    low = low + frequencyCoeff * band;
    double high = x - low - damping * band;
    band = band + frequencyCoeff * high;

    if (std::abs(low) < flushBelow)
        low = 0.0;
    if (std::abs(band) < flushBelow)
        band = 0.0;

    if (!std::isfinite(high))
    {
        low = 0.0;
        band = 0.0;
        high = 0.0;
    }
    return high;
}
