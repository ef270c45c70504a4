/*
 * Defines the shared lane constants that LaneConstants.h declares, each built once by splat or
 * floatSplat from the scalar constants of DspMath.h and GainComputerLanes.h, so every lane reads
 * the same value the scalar code uses.
 */
#include "LaneConstants.h"

#include "DspMath.h"
#include "GainComputerLanes.h"

#include <cfloat>
#include <limits>

namespace lane_constants
{
const Splat one = splat(1.0), minusOne = splat(-1.0), two = splat(2.0), half = splat(0.5);
// -0.0 has only the sign bit set, so signBit works as a sign mask for each double lane.
const Splat signBit = splat(-0.0), largestDouble = splat(DBL_MAX);

// thresholdMagnitudeDb holds the threshold negated.
const Splat thresholdDb = splat(::thresholdDb), thresholdMagnitudeDb = splat(-::thresholdDb);
const Splat lowestLevelDb = splat(gain_lanes::lowestLevelDb), largestMagnitude = splat(gain_lanes::largestMagnitude);
const Splat silenceDb = splat(decibelsSilence), loudestDb = splat(decibelsLoudest);
const Splat nepersPerDecibel = splat(::nepersPerDecibel), decibelsPerNeper = splat(::decibelsPerNeper);

const Splat tanhRationalLimit = splat(tanh_rational::limit);
const Splat tanhP0 = splat(tanh_rational::p0), tanhP1 = splat(tanh_rational::p1), tanhP2 = splat(tanh_rational::p2);
const Splat tanhQ0 = splat(tanh_rational::q0), tanhQ1 = splat(tanh_rational::q1), tanhQ2 = splat(tanh_rational::q2);

const FloatSplat floatOne = floatSplat(1.0f), floatSignBit = floatSplat(-0.0f), largestFloat = floatSplat(FLT_MAX);
const FloatSplat floatInfinity = floatSplat(std::numeric_limits<float>::infinity());
const FloatSplat rmsFloor = floatSplat(EnvelopeSmoother::stateFloor);
} // namespace lane_constants
