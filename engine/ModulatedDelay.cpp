#include "ModulatedDelay.h"

#include "DspMath.h"

#include <cmath>

namespace
{
constexpr float twoPi = 6.2831855f;
// Far above any real processing rate (4 x 768 kHz); keeps a bogus rate from sizing the line.
constexpr float largestLength = 1.0e7f;
// Read positions this many line lengths away are beyond any real setting.
constexpr float outOfReachLengths = 4.0f;

int lengthForRate(float rate) noexcept
{
    const float samples = rate * 0.1f;
    if (!(samples >= 0.0f && samples < largestLength))
        return 0;
    return (int) samples;
}
} // namespace

ModulatedDelay::ModulatedDelay() noexcept
{
    updateDerivedValues();
}

void ModulatedDelay::updateDerivedValues() noexcept
{
    if (!(sampleRate > 0.0f))
        return;
    phaseIncrement = lfoRateHz * twoPi / sampleRate;
    centreSamples = delayMs * 0.001f * sampleRate;
    depthSamples = sampleRate * depth * 0.01f;
}

void ModulatedDelay::storeDelayMs(float clampedMs) noexcept
{
    delayMs = clampedMs;
    updateDerivedValues();
    derivedRate = sampleRate;
}

void ModulatedDelay::processSample(float input) noexcept
{
    if (buffer.empty())
        return;

    const float p = wrapReadPosition((float) writeIndex - (std::sin(phase) * depthSamples + centreSamples));
    const int i = (int) p;
    const float f = p - (float) i;
    // i lies in [0, length - 1], so the next index wraps by a comparison rather than a division.
    const int next = i + 1 == length ? 0 : i + 1;
    const float y = (1.0f - f) * buffer[(size_t) i] + f * buffer[(size_t) next];

    // A non-finite sample would spread through the interpolation and the feedback and never
    // leave the line; silence takes its place.
    const float written = y * feedback + input;
    buffer[(size_t) writeIndex] = std::isfinite(written) ? written : 0.0f;
    writeIndex = writeIndex + 1 == length ? 0 : writeIndex + 1;

    phase = phase + phaseIncrement;
    lastOutput = (1.0f - mix) * input + mix * y;
    if (phase >= twoPi)
        phase = phase - twoPi;
}

float ModulatedDelay::wrapReadPosition(float p) const noexcept
{
    const float lengthF = (float) length;

    // Every setting the record can hold puts the read position within about one line length
    // of the write position, which the loops below bring into the line exactly as repeated
    // wrapping does. A position far outside (a bogus rate or delay) is reduced first so the
    // loops stay short, and a non-finite one reads at the write position, since neither may
    // become an index.
    if (!(std::fabs(p) < outOfReachLengths * lengthF))
        p = std::isfinite(p) ? std::fmod(p, lengthF) : (float) writeIndex;

    while (p < 0.0f)
        p = p + lengthF;
    while (p >= lengthF)
        p = p - lengthF;
    return p;
}

void ModulatedDelay::prepare(float rate)
{
    sampleRate = rate;
    length = lengthForRate(sampleRate);
    buffer.clear();
    buffer.resize((size_t) length, 0.0f);
    writeIndex = 0;
    phase = 0.0f;
    updateDerivedValues();
    derivedRate = sampleRate;
}

void ModulatedDelay::reserveFor(float maximumRate)
{
    buffer.reserve((size_t) lengthForRate(maximumRate));
}

void ModulatedDelay::clear() noexcept
{
    std::fill(buffer.begin(), buffer.end(), 0.0f);
    writeIndex = 0;
    phase = 0.0f;
    lastOutput = 0.0f;
}

std::vector<ModulatedDelay> initModulatedDelays()
{
    return std::vector<ModulatedDelay>(4);
}
