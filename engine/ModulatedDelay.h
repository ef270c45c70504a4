#pragma once

#include <algorithm>
#include <vector>

// An LFO-modulated delay line with linear interpolation, in single precision.
struct ModulatedDelay
{
    float lfoRateHz = 1.0f;
    float depth = 0.9f;
    float feedback = 0.1f;
    float mix = 1.0f;
    float delayMs = 40.0f;
    float sampleRate = 44100.0f;
    std::vector<float> buffer;
    int length = 0;
    int writeIndex = 0;
    float phase = 0.0f;
    float phaseIncrement = 0.0f;
    float centreSamples = 0.0f;
    float depthSamples = 0.0f;
    float lastOutput = 0.0f;

    // Sample rate the derived values were last computed for (0: never), so setDelayMs can
    // skip the recomputation while the delay time rests.
    float derivedRate = 0.0f;

    ModulatedDelay() noexcept;

    void setDelayMs(float ms) noexcept
    {
        // A NaN delay time takes the longest delay rather than becoming a NaN read position.
        const float clamped = ms < 5.0f ? 5.0f : (ms <= 100.0f ? ms : 100.0f);
        // Called every Chaos sample; the derived values only change when the delay does.
        if (clamped == delayMs && derivedRate == sampleRate)
            return;
        storeDelayMs(clamped);
    }
    void processSample(float input) noexcept;

    // Sizes the line for 100 ms at `rate`. Allocates unless capacity was reserved.
    void prepare(float rate);
    // Reserves buffer capacity for rates up to `maximumRate`, so a later prepare() at or below
    // it does not allocate.
    void reserveFor(float maximumRate);
    void clear() noexcept;
    // What a reset of the chain does to it.
    void reset() noexcept { clear(); }

    void updateDerivedValues() noexcept;
    void storeDelayMs(float clampedMs) noexcept;

    // Brings a read position into [0, length); never yields a position that is not an index.
    float wrapReadPosition(float p) const noexcept;
};

std::vector<ModulatedDelay> initModulatedDelays();
