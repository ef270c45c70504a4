#pragma once

#include <cstddef>

// Constants as the SIMD lanes (Lanes.h) read them: whole, from memory, one copy for every lane.
// Defined out of line on purpose: a compiler that sees a constant's value rebuilds it from a
// scalar at every use instead of reading it.
struct alignas(16) Splat
{
    double lane[2];
};

struct alignas(16) FloatSplat
{
    float lane[4];
};

constexpr Splat splat(double x) noexcept
{
    return { { x, x } };
}

constexpr FloatSplat floatSplat(float x) noexcept
{
    return { { x, x, x, x } };
}

template <std::size_t N> struct SplatTable
{
    Splat entry[N];
};

namespace lane_constants
{
extern const Splat one, minusOne, two, half;
extern const Splat signBit, largestDouble;

// Levels and the static curve (GainComputerLanes.h, DspMathLanes.h).
extern const Splat thresholdDb, thresholdMagnitudeDb, lowestLevelDb, largestMagnitude, silenceDb, loudestDb;
extern const Splat nepersPerDecibel, decibelsPerNeper;

// hyperbolicTangent (DspMath.h): where the rational form ends, and its coefficients.
extern const Splat tanhRationalLimit, tanhP0, tanhP1, tanhP2, tanhQ0, tanhQ1, tanhQ2;

extern const FloatSplat floatOne, floatSignBit, largestFloat, floatInfinity, rmsFloor;
} // namespace lane_constants
