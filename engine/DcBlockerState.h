#pragma once

#include <cmath>

// State-variable high-pass at 10 Hz that removes DC from the output, in double precision.
struct DcBlockerState
{
    double low = 0.0;
    double band = 0.0;
    double frequencyCoeff = 0.0;
    double damping = 0.0;

    // Integrator values closer to 0 than this (1e-10 as a float) are flushed to 0.
    static constexpr double flushBelow = (double) 1e-10f;

    // Tunes the stage for a host rate and clears the integrators.
    void setUp(int hostSampleRate) noexcept;

    // What a reset of the chain does to it: the integrators are cleared, the tuning stays.
    void reset() noexcept
    {
        low = 0.0;
        band = 0.0;
    }
    // True when one +0 sample would leave it exactly as it is and put out +0.
    bool atRest() const noexcept;

    // One sample; returns the high-pass output (0 and a cleared state for a non-finite one).
    double process(double x) noexcept
    {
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
};
