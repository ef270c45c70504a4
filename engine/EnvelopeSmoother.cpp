#include "EnvelopeSmoother.h"

#include <cmath>

void EnvelopeSmoother::updateCoefficient() noexcept
{
    coefficient = 1.0f - std::exp(-1.0f / ((timeMs / 1000.0f) * sampleRate));
    coefficientRate = sampleRate;
    coefficientTimeMs = timeMs;
}

void EnvelopeSmoother::setTime(float newTimeMs) noexcept
{
    // The coefficient depends only on timeMs and sampleRate; recomputing it for unchanged
    // inputs would give the same float, so the exponential is skipped while Kappa rests.
    timeMs = newTimeMs;
    if (timeMs == coefficientTimeMs && sampleRate == coefficientRate)
        return;
    updateCoefficient();
}

float EnvelopeSmoother::process(float x) noexcept
{
    state = x * x * coefficient + (1.0f - coefficient) * state;
    if (state < 1e-10f)
        state = 0.0f;
    return state;
}

std::vector<EnvelopeSmoother> makeDefaultSmoothers()
{
    return std::vector<EnvelopeSmoother>(2);
}
