#pragma once

#include "DspMath.h"

#include <cmath>
#include <limits>

// Attack and release controls map to times on a square-law curve: control c of a full scale
// F milliseconds gives F * (c / F)^2 ms, and the per-sample coefficient exp(-1 / (T/1000 * rate)).
// A time of 0 gives a coefficient of 0 (an instant envelope).
inline double envelopeCoefficient(double control, double fullScaleMs, double rate) noexcept
{
    const double c = clampPassingNan(control, 0.0, fullScaleMs);
    const double ratio = c / fullScaleMs;
    const double timeMs = fullScaleMs * (ratio * ratio);
    return std::exp(-1.0 / (timeMs / 1000.0 * rate));
}

// The coefficient for the last control value and rate; recomputed only when either moves.
struct CachedEnvelopeCoefficient
{
    double fullScaleMs;
    double control = std::numeric_limits<double>::quiet_NaN();
    double rate = std::numeric_limits<double>::quiet_NaN();
    double result = 0.0;

    explicit CachedEnvelopeCoefficient(double fullScale) noexcept : fullScaleMs(fullScale) {}

    double operator()(double newControl, double newRate) noexcept
    {
        if (!(newControl == control && newRate == rate))
        {
            control = newControl;
            rate = newRate;
            result = envelopeCoefficient(control, fullScaleMs, rate);
        }
        return result;
    }
};
