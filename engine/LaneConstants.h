#pragma once

#include <cstddef>

// Declared as data of this module: the per-sample loops then read each constant straight from
// its address, where data that might live in another module is reached through a table of
// addresses, an extra instruction and a register at every use. (Windows modules reach their own
// data directly already.)
#if defined(__GNUC__) && !defined(_WIN32)
#define SINEWHORL_MODULE_DATA __attribute__((visibility("hidden")))
#else
#define SINEWHORL_MODULE_DATA
#endif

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
extern SINEWHORL_MODULE_DATA const Splat one, minusOne, two, half;
extern SINEWHORL_MODULE_DATA const Splat signBit, largestDouble;

// Levels and the static curve (GainComputerLanes.h, DspMathLanes.h).
extern SINEWHORL_MODULE_DATA const Splat thresholdDb, thresholdMagnitudeDb, lowestLevelDb, largestMagnitude, silenceDb,
    loudestDb;
extern SINEWHORL_MODULE_DATA const Splat nepersPerDecibel, decibelsPerNeper;

// hyperbolicTangent (DspMath.h): where the rational form ends, and its coefficients.
extern SINEWHORL_MODULE_DATA const Splat tanhRationalLimit, tanhP0, tanhP1, tanhP2, tanhQ0, tanhQ1, tanhQ2;

// The bit-level steps of the exponential and logarithm (lane_bits, PlainLanes.h).
extern SINEWHORL_MODULE_DATA const Splat roundingShifter, twoTo52PlusBias;

extern SINEWHORL_MODULE_DATA const FloatSplat floatOne, floatSignBit, largestFloat, floatInfinity, rmsFloor;
} // namespace lane_constants
