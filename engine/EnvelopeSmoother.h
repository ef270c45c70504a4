#pragma once

#include <cmath>
#include <limits>
#include <vector>

// One-pole mean-square smoother of the RMS detectors, in single precision.
struct EnvelopeSmoother
{
    float sampleRate = 44100.0f;
    float timeMs = 50.0f;
    float coefficient = 0.0f;
    float state = 0.0f;

    // States below this are flushed to 0.
    static constexpr float stateFloor = 1e-10f;

    // The inputs the coefficient was last computed from (NaN: never), so setTime can skip
    // the exponential while nothing moves.
    float coefficientRate = std::numeric_limits<float>::quiet_NaN();
    float coefficientTimeMs = std::numeric_limits<float>::quiet_NaN();

    // coefficient = 1 - exp(-1 / ((timeMs / 1000) * sampleRate)), in float.
    void updateCoefficient() noexcept;

    // What a reset of the chain does to it: the running mean square is cleared.
    void reset() noexcept { state = 0.0f; }
    // Every field the same bits as `other`'s.
    bool sameState(const EnvelopeSmoother& other) const noexcept;

    // Sets timeMs and recomputes the coefficient (skipped when nothing changed: same result).
    void setTime(float newTimeMs) noexcept
    {
        timeMs = newTimeMs;
        if (timeMs == coefficientTimeMs && sampleRate == coefficientRate)
            return;
        updateCoefficient();
    }

    // state = coefficient * x^2 + (1 - coefficient) * state, flushed to 0 below 1e-10f and
    // when not finite, so a non-finite input does not stop the detector for good.
    float process(float x) noexcept
    {
        state = x * x * coefficient + (1.0f - coefficient) * state;
        // A non-finite state would never leave again (infinity times the remaining weight stays
        // infinite, NaN stays NaN): start afresh from silence instead.
        if (!(state >= stateFloor) || std::isinf(state))
            state = 0.0f;
        return state;
    }
};

std::vector<EnvelopeSmoother> makeDefaultSmoothers();
