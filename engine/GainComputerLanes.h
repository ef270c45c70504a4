#pragma once

#include "ChannelState.h"
#include "DspMathLanes.h"
#include "EnvelopeSmootherLanes.h"
#include "Lanes.h"
#include "SmoothedParameters.h"

#include <cmath>

// The envelope gain computers "Classic" to "Analog" on lanes: one channel per lane, every branch
// of the scalar rules computed and selected per lane. A single channel runs them on one lane
// (MonoDoubles), through the same dispatch as both channels in step (GainComputerDispatch.h).

constexpr double thresholdDb = -24.0;

// The fields of ChannelState that the envelope gain computers read and write, one channel a lane.
template <typename D> struct EnvelopeLanes
{
    D analogLevel, heldLevel, envelopeDb, detectorSample, gainReductionDb, gain, attackCoeff, releaseCoeff, ratio;

    static EnvelopeLanes load(const ChannelState* const* channels) noexcept
    {
        EnvelopeLanes lanes = all(D::broadcast(0.0));
        for (std::size_t k = 0; k < D::size; ++k)
            lanes.setLane(k, *channels[k]);
        return lanes;
    }

    void store(ChannelState* const* channels) const noexcept
    {
        for (std::size_t k = 0; k < D::size; ++k)
            storeLane(k, *channels[k]);
    }

    void setLane(std::size_t k, const ChannelState& c) noexcept
    {
        analogLevel = withLane(analogLevel, k, c.analogLevel);
        heldLevel = withLane(heldLevel, k, c.heldLevel);
        envelopeDb = withLane(envelopeDb, k, c.envelopeDb);
        detectorSample = withLane(detectorSample, k, c.detectorSample);
        gainReductionDb = withLane(gainReductionDb, k, c.gainReductionDb);
        gain = withLane(gain, k, c.gain);
        attackCoeff = withLane(attackCoeff, k, c.attackCoeff);
        releaseCoeff = withLane(releaseCoeff, k, c.releaseCoeff);
        ratio = withLane(ratio, k, c.ratio);
    }

    void storeLane(std::size_t k, ChannelState& c) const noexcept
    {
        c.analogLevel = laneOf(analogLevel, k);
        c.heldLevel = laneOf(heldLevel, k);
        c.envelopeDb = laneOf(envelopeDb, k);
        c.detectorSample = laneOf(detectorSample, k);
        c.gainReductionDb = laneOf(gainReductionDb, k);
        c.gain = laneOf(gain, k);
        c.attackCoeff = laneOf(attackCoeff, k);
        c.releaseCoeff = laneOf(releaseCoeff, k);
        c.ratio = laneOf(ratio, k);
    }

private:
    static EnvelopeLanes all(D value) noexcept
    {
        return { value, value, value, value, value, value, value, value, value };
    }
};

namespace gain_lanes
{
constexpr double lowestLevelDb = -300.0;
constexpr double largestMagnitude = 1000.0; // +60 dB
} // namespace gain_lanes

// levelOfMagnitude (GainComputers.h) in each lane.
template <typename D, typename = LanesOnly<D>> SINEWHORL_INLINE D levelOfMagnitude(D magnitude) noexcept
{
    namespace k = lane_constants;
    const D lowest = D::constant(k::lowestLevelDb);
    const auto positive = magnitude > D::broadcast(0.0);
    const D capped = capPassingNan(magnitude, D::constant(k::largestMagnitude));
    // Every lane positive, as nearly always: each capped magnitude is a positive number up to
    // 1000, whose level is finite, so the selects below would pick the floored level anyway.
    if (allOf(positive))
        return floorPassingNan(gainToDecibels(capped), lowest);

    // Lanes at or below zero (and NaN) end at the floor whatever their logarithm; they take the
    // logarithm of 1 meanwhile.
    const D level = gainToDecibels(select(positive, capped, D::constant(k::one)));
    const D floored = floorPassingNan(level, lowest);
    return select(positive & isFinite(floored), floored, lowest);
}

// computeGainReduction (GainComputers.h) in each lane: the static curve above the threshold.
template <typename D> SINEWHORL_INLINE void computeGainReduction(EnvelopeLanes<D>& c) noexcept
{
    namespace k = lane_constants;
    const D e = c.envelopeDb;
    const D one = D::constant(k::one);
    const auto above = !(e <= D::constant(k::thresholdDb));
    if (!anyOf(above))
    {
        c.gainReductionDb = D::broadcast(0.0);
        c.gain = one;
        return;
    }
    const D offset = D::constant(k::thresholdMagnitudeDb);
    const D reduction = e - ((e + offset) / c.ratio - offset);
    if (allOf(above))
    {
        c.gainReductionDb = reduction;
        c.gain = decibelsToGain(-reduction);
        return;
    }
    c.gainReductionDb = select(above, reduction, D::broadcast(0.0));
    c.gain = select(above, decibelsToGain(-c.gainReductionDb), one);
}

namespace gain_lanes
{
constexpr double rmsMsPerKappa = 100.0;
constexpr double linearSlopePerDb = 0.3;
constexpr double exponentialAttackDbPerGamma = 3.0;

// The per-sample fractions of the way the envelope moves, and how far it lies above the
// threshold, as every curve algorithm uses them.
template <typename D> struct EnvelopeTerms
{
    D attack;      // a = 1 - attackCoeff
    D release;     // r = 1 - releaseCoeff
    D toThreshold; // m = -24 - E: 0 or negative once the envelope is at or above it
};

template <typename D> EnvelopeTerms<D> envelopeTerms(const EnvelopeLanes<D>& c) noexcept
{
    const D one = D::constant(lane_constants::one);
    return { one - c.attackCoeff, one - c.releaseCoeff, D::constant(lane_constants::thresholdDb) - c.envelopeDb };
}

// The envelope of algorithms 1 to 5 never rests below the threshold. A NaN envelope (only a
// NaN parameter can make one) restarts there instead of staying NaN for good.
template <typename D> D floorAtThreshold(D envelopeDb) noexcept
{
    // floorCatchingNan: the larger unless equal, where the threshold and the envelope are then
    // the same number (the threshold is not a zero, whose sign could differ).
    return largerOf(envelopeDb, D::constant(lane_constants::thresholdDb));
}

template <typename D> D peakLevel(const EnvelopeLanes<D>& c) noexcept
{
    return levelOfMagnitude(abs(c.detectorSample));
}

// The level of the smaller of the peak and the running RMS, so it never exceeds the peak level.
// The RMS detector hears the detector sample rounded to float, `detectorFloats`.
template <typename D>
SINEWHORL_INLINE D rmsLimitedLevel(const EnvelopeLanes<D>& c, EnvelopeSmootherLanes<typename D::Floats>& rms,
                                   typename D::Floats detectorFloats, double kappa) noexcept
{
    const D peak = abs(c.detectorSample);
    rms.setTime((float) (kappa * rmsMsPerKappa));
    const auto meanSquare = rms.process(abs(detectorFloats));
    const D rmsMagnitude = D::fromFloats(sqrt(meanSquare));
    return levelOfMagnitude(capPassingNan(peak, rmsMagnitude));
}

// Moves the whole difference d by the attack fraction.
template <typename D> D exponentialAttack(D e, D d, const EnvelopeTerms<D>& t) noexcept
{
    return e + t.attack * d;
}

// Falls toward the level by the release fraction, but aims no lower than the threshold.
template <typename D> D exponentialRelease(D e, D d, const EnvelopeTerms<D>& t) noexcept
{
    return e + floorPassingNan(d, t.toThreshold) * t.release;
}

// Exponential for a rise below 3 dB per unit of Gamma; above it a step independent of the
// rise that grows with the envelope's height above the threshold.
template <typename D> D linearAttack(D e, D d, const EnvelopeTerms<D>& t, const SmoothedParameters& p) noexcept
{
    const D small = e + d * t.attack;
    const D large = e + (D::constant(lane_constants::one) -
                         t.toThreshold * D::broadcast(p.kappa) * D::broadcast(linearSlopePerDb)) *
                            t.attack;
    return select(d < D::broadcast(exponentialAttackDbPerGamma * p.gamma), small, large);
}

// A fall independent of the difference; it may pass below the level, and the next samples
// attack back.
template <typename D> D linearRelease(D e, const EnvelopeTerms<D>& t, const SmoothedParameters& p) noexcept
{
    return e - (D::constant(lane_constants::one) -
                t.toThreshold * D::broadcast(p.lambda) * D::broadcast(linearSlopePerDb)) *
                   t.release;
}

template <typename D> SINEWHORL_INLINE void storeEnvelope(EnvelopeLanes<D>& c, D envelopeDb) noexcept
{
    c.envelopeDb = envelopeDb;
    computeGainReduction(c);
}

// One envelope step toward `levelDb`: the attack rule for a rise, the release rule otherwise,
// floored at the threshold, then the static curve. Algorithms 1 and 3 to 5 differ only in the
// level they follow and the two rules.
template <typename D, typename Attack, typename Release>
SINEWHORL_INLINE void followLevel(EnvelopeLanes<D>& c, D levelDb, Attack attack, Release release) noexcept
{
    const auto t = envelopeTerms(c);
    const D e = c.envelopeDb;
    const D d = levelDb - e;
    const D moved = select(d > D::broadcast(0.0), attack(e, d, t), release(e, d, t));
    storeEnvelope(c, floorAtThreshold(moved));
}

// signedPow3 (GainComputers.h) in each lane; the exponent is the same for every lane.
template <typename D> D signedPow3(D a, double b) noexcept
{
    const double exponent = 3.0 * b;
    const auto nonNegative = a >= D::broadcast(0.0);
    // x^0 is 1 and x^1 is x for every x, exactly as pow gives them; Kappa rests at 0 by default.
    if (exponent == 0.0)
        return select(nonNegative, D::constant(lane_constants::one), D::constant(lane_constants::minusOne));
    if (exponent == 1.0)
        return select(nonNegative, a, -(-a));
    D result = a;
    for (std::size_t k = 0; k < D::size; ++k)
    {
        const double x = laneOf(a, k);
        result = withLane(result, k, x >= 0.0 ? std::pow(x, exponent) : -std::pow(-x, exponent));
    }
    return result;
}

// The step scales of "Log2": 1 / (h gamma + 1) for a rise (h > 0), 1 / (1 - h lambda) for a
// fall (h < 0), 1 otherwise.
template <typename D> D log2AttackScale(D h, double gamma) noexcept
{
    const D one = D::constant(lane_constants::one);
    return select(h <= D::broadcast(0.0), one, one / (h * D::broadcast(gamma) + one));
}

template <typename D> D log2ReleaseScale(D h, double lambda) noexcept
{
    const D one = D::constant(lane_constants::one);
    return select(h >= D::broadcast(0.0), one, one / (one - h * D::broadcast(lambda)));
}
} // namespace gain_lanes

template <typename D>
void computeGainClassic(EnvelopeLanes<D>& c, EnvelopeSmootherLanes<typename D::Floats>& rms,
                        typename D::Floats detectorFloats, const SmoothedParameters& p) noexcept
{
    using namespace gain_lanes;
    c.ratio = D::broadcast(p.theta);
    followLevel(c, rmsLimitedLevel(c, rms, detectorFloats, p.kappa), exponentialAttack<D>, exponentialRelease<D>);
}

template <typename D> void computeGainLog2(EnvelopeLanes<D>& c, const SmoothedParameters& p) noexcept
{
    using namespace gain_lanes;
    c.ratio = D::broadcast(p.theta);
    const auto t = envelopeTerms(c);
    const D e = c.envelopeDb;
    const D d = peakLevel(c) - e;
    const D h = signedPow3(d, p.kappa);
    const D o = signedPow3(t.toThreshold, p.kappa);

    const D rise = e + t.attack * h * log2AttackScale(h, p.gamma) * D::broadcast(2.0 * p.kappa + 1.0);
    const D fall = e + floorPassingNan(o, h) * t.release * log2ReleaseScale(h, p.lambda);
    storeEnvelope(c, floorAtThreshold(select(h > D::broadcast(0.0), rise, fall)));
}

template <typename D> void computeGainLinear(EnvelopeLanes<D>& c, const SmoothedParameters& p) noexcept
{
    using namespace gain_lanes;
    c.ratio = D::broadcast(p.theta);
    followLevel(
        c, peakLevel(c), [&p](D e, D d, const EnvelopeTerms<D>& t) { return linearAttack(e, d, t, p); },
        [&p](D e, D, const EnvelopeTerms<D>& t) { return linearRelease(e, t, p); });
}

template <typename D> void computeGainLinLog(EnvelopeLanes<D>& c, const SmoothedParameters& p) noexcept
{
    using namespace gain_lanes;
    c.ratio = D::broadcast(p.theta);
    followLevel(
        c, peakLevel(c), [&p](D e, D d, const EnvelopeTerms<D>& t) { return linearAttack(e, d, t, p); },
        exponentialRelease<D>);
}

template <typename D> void computeGainLogLin(EnvelopeLanes<D>& c, const SmoothedParameters& p) noexcept
{
    using namespace gain_lanes;
    c.ratio = D::broadcast(p.theta);
    followLevel(c, peakLevel(c), exponentialAttack<D>,
                [&p](D e, D, const EnvelopeTerms<D>& t) { return linearRelease(e, t, p); });
}

template <typename D>
void computeGainAnalog(EnvelopeLanes<D>& c, EnvelopeSmootherLanes<typename D::Floats>& rms,
                       typename D::Floats detectorFloats, const SmoothedParameters& p) noexcept
{
    using namespace gain_lanes;
    c.ratio = D::broadcast(p.theta);
    const D level = rmsLimitedLevel(c, rms, detectorFloats, p.kappa);
    const D one = D::constant(lane_constants::one);
    const D release = one - c.releaseCoeff;

    // Instant attack; otherwise the held level decays toward the threshold, not toward the
    // level, until the level exceeds it again.
    D held = c.heldLevel;
    held = select(level > held, level, held + release * (D::constant(lane_constants::thresholdDb) - held));
    D smoothedLevel = c.attackCoeff * c.analogLevel + (one - c.attackCoeff) * held;

    // Neither value is ever cleared, so a non-finite one (only a non-finite parameter can make
    // one) restarts from the level instead of silencing the algorithm for good.
    held = select(isFinite(held), held, level);
    smoothedLevel = select(isFinite(smoothedLevel), smoothedLevel, held);

    c.heldLevel = held;
    c.analogLevel = smoothedLevel;
    storeEnvelope(c, smoothedLevel);
}
