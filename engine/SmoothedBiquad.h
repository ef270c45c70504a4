#pragma once

#include <cmath>
#include <vector>

enum BiquadType : int
{
    lowShelf = 0,
    highShelf = 1,
    lowPass = 2,
    highPass = 3,
    peaking = 4,
    tilt = 5,
    bandPass = 6,
    identity = 9
};

// A second-order filter whose coefficients glide toward the last design instead of jumping,
// so a redesign while audio runs changes the response over the following samples.
// Single precision throughout; a non-finite output clears the history and yields 0.
struct SmoothedBiquad
{
    // b0, b1, b2, a1, a2 (a0 normalised to 1)
    float current[5] = { 1.0f, 0.0f, 0.0f, 0.0f, 0.0f };
    float target[5] = { 1.0f, 0.0f, 0.0f, 0.0f, 0.0f };
    float smoothingRate = 0.1f;
    float x1 = 0.0f, x2 = 0.0f;
    float y1 = 0.0f, y2 = 0.0f;

    // False once a glide step has moved no coefficient: from then on none can move until the
    // next design, so the step is skipped. The samples are the same either way.
    bool gliding = true;

    float processSample(float x) noexcept
    {
        if (gliding)
            glide();

        const float y = current[1] * x1 + current[0] * x + current[2] * x2 - current[3] * y1 - current[4] * y2;

        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;

        if (!std::isfinite(y))
        {
            clearHistory();
            return 0.0f;
        }
        return y;
    }

    void clearHistory() noexcept;
    void glide() noexcept;

    // What a reset of the chain does to it: the history is cleared, the coefficients stay.
    void reset() noexcept { clearHistory(); }
    // True when one +0 sample would leave it exactly as it is and put out +0.
    bool atRest() const noexcept;
    // Every field the same bits as `other`'s.
    bool sameState(const SmoothedBiquad& other) const noexcept;
    void design(double sampleRate, float frequencyHz, float q, float gainDb, int type) noexcept;
};

std::vector<SmoothedBiquad> makeIdentityBiquads();
