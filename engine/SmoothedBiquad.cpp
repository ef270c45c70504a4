/*
 * Computes the coefficients of SmoothedBiquad and moves them toward their targets. design() turns
 * a type, frequency, Q and gain into five coefficients normalised by a0 and makes them the target;
 * glide() then moves current toward target a fraction smoothingRate at a time. A design with any
 * non-finite coefficient leaves the filter untouched.
 */
#include "SmoothedBiquad.h"

#include "PositiveZeros.h"

#include <cmath>
#include <cstring>

namespace
{
constexpr float twoPi = 6.2831855f;

struct RawCoefficients
{
    float b0, b1, b2, a0, a1, a2;
};

// Unnormalised b0..a2 from A (amplitude), c (cos w0), alpha and sq (the shelves' sqrt(A)/q·sin w0
// term); an unknown type such as identity yields a pass-through.
RawCoefficients rawCoefficients(int type, float A, float c, float alpha, float sq) noexcept
{
    switch (type)
    {
        case lowShelf:
            return { A * ((A + 1) - (A - 1) * c + sq), 2 * A * ((A - 1) - (A + 1) * c),
                     A * ((A + 1) - (A - 1) * c - sq), (A + 1) + (A - 1) * c + sq,
                     -2 * ((A - 1) + (A + 1) * c),     (A + 1) + (A - 1) * c - sq };
        case highShelf:
            return { A * ((A + 1) + (A - 1) * c + sq), -2 * A * ((A - 1) + (A + 1) * c),
                     A * ((A + 1) + (A - 1) * c - sq), (A + 1) - (A - 1) * c + sq,
                     2 * ((A - 1) - (A + 1) * c),      (A + 1) - (A - 1) * c - sq };
        case lowPass: return { (1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha };
        case highPass: return { (1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha };
        case peaking: return { 1 + alpha * A, -2 * c, 1 - alpha * A, 1 + alpha / A, -2 * c, 1 - alpha / A };
        case bandPass: return { alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha };
        default: return { 1, 0, 0, 1, 0, 0 };
    }
}

// Accepts 0..6 and 9 only; for any other type, design() returns and the target stays as it was.
bool isDesignableType(int type) noexcept
{
    return (type >= lowShelf && type <= bandPass) || type == identity;
}
} // namespace

void SmoothedBiquad::glide() noexcept
{
    bool moved = false;
    // With rate 0.1, a coefficient going from 0 to 1 takes 0.1, 0.19, 0.271 and so on, until float
    // rounding leaves next equal to current and gliding turns false.
    for (int k = 0; k < 5; ++k)
    {
        const float next = current[k] + (target[k] - current[k]) * smoothingRate;
        moved = moved || !(next == current[k]);
        current[k] = next;
    }
    gliding = moved;
}

bool SmoothedBiquad::sameState(const SmoothedBiquad& other) const noexcept
{
    // Compared field by field: the padding after `gliding` may hold anything.
    return std::memcmp(current, other.current, sizeof current) == 0 &&
           std::memcmp(target, other.target, sizeof target) == 0 &&
           std::memcmp(&smoothingRate, &other.smoothingRate, sizeof smoothingRate) == 0 &&
           std::memcmp(&x1, &other.x1, sizeof x1) == 0 && std::memcmp(&x2, &other.x2, sizeof x2) == 0 &&
           std::memcmp(&y1, &other.y1, sizeof y1) == 0 && std::memcmp(&y2, &other.y2, sizeof y2) == 0 &&
           gliding == other.gliding;
}

bool SmoothedBiquad::atRest() const noexcept
{
    // Runs on a copy so the test leaves this filter unchanged; a -0 output does not count as at
    // rest.
    auto next = *this;
    return isPositiveZero(next.processSample(0.0f)) && next.sameState(*this);
}

void SmoothedBiquad::clearHistory() noexcept
{
    x1 = x2 = y1 = y2 = 0.0f;
}

void SmoothedBiquad::design(double sampleRate, float f, float q, float gainDb, int type) noexcept
{
    if (!isDesignableType(type))
        return;

    if (type == tilt)
    {
        // A tilt is a broad peak at the top of the band for a boost and at the bottom for a cut.
        if (gainDb >= 0.0f)
            design(sampleRate, 6000.0f, q, gainDb, peaking);
        else
            design(sampleRate, 100.0f, q, -gainDb, peaking);
        return;
    }

    // Keeps alpha and sq from dividing by zero or changing sign; a NaN q passes and is rejected
    // later by the finiteness check.
    if (q <= 0.0f)
        q = (float) 0.01;

    // Square root of the linear gain: 6 dB gives about 1.41.
    const float A = std::pow(10.0f, gainDb / 40.0f);
    const float w0 = (float) ((double) (f * twoPi) / sampleRate);
    const float s = std::sin(w0);
    const float c = std::cos(w0);
    const float alpha = s / (q + q);
    const float sq = (std::sqrt(A) / q) * s;

    const auto raw = rawCoefficients(type, A, c, alpha, sq);
    // Dividing by a0 sets a0 to 1 as processSample expects; a1 and a2 go to slots 3 and 4.
    const float next[5] = { raw.b0 / raw.a0, raw.b1 / raw.a0, raw.b2 / raw.a0, raw.a1 / raw.a0, raw.a2 / raw.a0 };

    for (float value : next)
        if (!std::isfinite(value))
            return;

    for (int k = 0; k < 5; ++k)
        target[k] = next[k];
    // Restarts the glide even if an earlier glide had settled.
    gliding = true;
}

std::vector<SmoothedBiquad> makeIdentityBiquads()
{
    // Default filters, coefficients 1, 0, 0, 0, 0, which pass their input unchanged.
    return std::vector<SmoothedBiquad>(2);
}
