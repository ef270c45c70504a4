#pragma once

#include "VectorMath.h"

// The constants of the lane code (ChannelLanes.h) as the SIMD lanes read them: whole, from
// memory. Defined out of line on purpose: a compiler that sees a constant's value rebuilds it
// from a scalar at every use instead of reading it.
struct alignas(16) FloatSplat
{
    float lane[4];
};

namespace lane_constants
{
using vector_math::Splat;

extern const Splat one, minusOne, two;
extern const Splat signBit, largestDouble;

// Levels and the static curve (GainComputerLanes.h, DspMathLanes.h).
extern const Splat thresholdDb, thresholdMagnitudeDb, lowestLevelDb, largestMagnitude, silenceDb, loudestDb;
extern const Splat nepersPerDecibel, decibelsPerNeper;

// hyperbolicTangent (DspMath.h): where the rational form ends, and its coefficients.
extern const Splat tanhRationalLimit, tanhP0, tanhP1, tanhP2, tanhQ0, tanhQ1, tanhQ2;

extern const FloatSplat floatOne, floatSignBit, largestFloat, floatInfinity, rmsFloor;
} // namespace lane_constants
