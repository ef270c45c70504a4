#include "DspMath.h"
#include "GainComputers.h"

#include <cmath>

namespace
{
constexpr double delayAMsPerKappa = 100.0;
constexpr double delayBMsPerKappa = 60.0;
constexpr double delayBlendPerGamma = 0.8;

// The "Classic" envelope step on the peak level, floored at the threshold.
double peakEnvelope(const ChannelState& channel) noexcept
{
    const double e = channel.envelopeDb;
    const double d = levelOfMagnitude(std::abs(channel.detectorSample)) - e;
    double moved;
    if (d > 0.0)
        moved = e + (1.0 - channel.attackCoeff) * d;
    else
        moved = e + floorPassingNan(d, thresholdDb - e) * (1.0 - channel.releaseCoeff);
    // A NaN envelope restarts at the threshold instead of staying NaN for good.
    return floorCatchingNan(moved, thresholdDb);
}

// Both lines feed back Gamma's share of their output; a NaN Gamma feeds nothing back.
float delayFeedback(double gamma) noexcept
{
    const float g = (float) gamma;
    return g >= 0.0f ? capPassingNan(g, 1.0f) : 0.0f;
}

// The lines carry the reduction as a deficit below unity gain: 0 while nothing is reduced.
void runDelayLines(ModulatedDelay& delayA, ModulatedDelay& delayB, double curveGain,
                   const SmoothedParameters& p) noexcept
{
    delayA.setDelayMs((float) (p.kappa * delayAMsPerKappa));
    delayB.setDelayMs((float) (p.kappa * delayBMsPerKappa));
    const float feedback = delayFeedback(p.gamma);
    delayA.feedback = feedback;
    delayB.feedback = feedback;
    delayA.processSample((float) (curveGain - 1.0));
    delayB.processSample(delayA.lastOutput);
}
} // namespace

void computeGainChaos(ChannelState& channel, ModulatedDelay& delayA, ModulatedDelay& delayB,
                      const SmoothedParameters& p) noexcept
{
    channel.ratio = p.theta;
    const double e = peakEnvelope(channel);
    channel.envelopeDb = e;

    // The static curve without its threshold test: the envelope is never below it here.
    channel.gainReductionDb = e - ((e + 24.0) / channel.ratio - 24.0);
    const double curveGain = decibelsToGain(-channel.gainReductionDb);

    runDelayLines(delayA, delayB, curveGain, p);
    const double a = delayA.lastOutput;
    const double b = delayB.lastOutput;

    const double blended = (1.0 - (std::abs(b) + a)) * curveGain * p.lambda * (1.0 - delayBlendPerGamma * p.gamma) +
                           (1.0 - p.lambda) * curveGain;
    channel.gain = 2.0 * hyperbolicTangent(0.5 * blended);
}
