#pragma once

#include "CachedValue.h"
#include "DspMath.h"
#include "EnvelopeTimes.h"
#include "ParameterSnapshot.h"
#include "SmoothedParameters.h"

// The per-sample factors and envelope coefficients that follow the smoothed parameters.
struct SampleGains
{
    double input = 1.0;
    double sideChain = 1.0;
    double output = 1.0;
    double attackCoeff = 0.0;
    double releaseCoeff = 0.0;
};

// The smoothed parameters and what the chain works out from them. Smoothing stops once a step
// moves nothing and resumes when a target changes; the gains and coefficients are worked out
// again only when their inputs move. The values are the same bits as stepping and working out
// everything every sample.
class FollowedParameters
{
public:
    // Jumps to the snapshot's values: processing starts without a glide.
    void seed(const ParameterSnapshot& snapshot) noexcept
    {
        values.seed(snapshot);
        settled = false;
    }

    // At the start of a block: a smoothing that had stopped resumes when a target changed.
    void startBlock(const ParameterSnapshot& snapshot) noexcept
    {
        settled = settled && SmoothedParameters::sameTargets(snapshot, target);
        target = snapshot;
    }

    // One smoothing step toward the block's snapshot; true when a value moved.
    bool step(const ParameterSnapshot& snapshot) noexcept
    {
        if (settled)
            return false;
        const bool moved = values.advance(snapshot);
        settled = !moved;
        return moved;
    }

    // True when a block of this snapshot would move no smoothed value.
    bool rests(const ParameterSnapshot& snapshot) const noexcept
    {
        return settled && SmoothedParameters::sameTargets(snapshot, target);
    }

    SampleGains gains(double rate) noexcept
    {
        SampleGains g;
        g.input = inputGain(values.inputGainDb);
        g.sideChain = sideChainGain(values.sideChainGainDb);
        g.output = outputGain(values.outputGainDb);
        g.attackCoeff = attack(values.attack, rate);
        g.releaseCoeff = release(values.release, rate);
        return g;
    }

    const SmoothedParameters& smoothed() const noexcept { return values; }

private:
    SmoothedParameters values {};
    bool settled = false;
    ParameterSnapshot target {};
    CachedValue<&decibelsToGain> inputGain;
    CachedValue<&decibelsToGain> sideChainGain;
    CachedValue<&decibelsToGain> outputGain;
    CachedEnvelopeCoefficient attack { 240.0 };
    CachedEnvelopeCoefficient release { 400.0 };
};
