#pragma once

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

    float processSample(float x) noexcept;
    void clearHistory() noexcept;
    void design(double sampleRate, float frequencyHz, float q, float gainDb, int type) noexcept;
};

std::vector<SmoothedBiquad> makeIdentityBiquads();
