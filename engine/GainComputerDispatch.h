#pragma once

#include "Algorithms.h"
#include "GainComputers.h"
#include "SmoothedBiquad.h"

// Everything of one channel that some gain computer reads or writes.
struct GainComputerChannel
{
    ChannelState& state;
    EnvelopeSmoother& rms;
    ModulatedDelay& delayA;
    ModulatedDelay& delayB;
    double& blackScholesVolatility;
    SmoothedBiquad& blackScholesPreFilter;
};

// The detector pre-filter of "Black-Scholes" for a processing rate: a -6 dB high shelf at 1 kHz.
void designBlackScholesPreFilter(SmoothedBiquad& filter, double rate) noexcept;

// One sample of the gain computer of `algorithm` on one channel, as the processing chain runs
// it: "Black-Scholes" hears the detector through its pre-filter. Numbers without an algorithm
// run nothing, so the channel keeps the gain the last one left.
inline void runGainComputer(int algorithm, GainComputerChannel& channel, const SmoothedParameters& p,
                            double rate) noexcept
{
    auto& state = channel.state;
    switch (algorithm)
    {
        case Algorithm::classic: computeGainClassic(state, channel.rms, p); break;
        case Algorithm::log2: computeGainLog2(state, p); break;
        case Algorithm::linear: computeGainLinear(state, p); break;
        case Algorithm::linLog: computeGainLinLog(state, p); break;
        case Algorithm::logLin: computeGainLogLin(state, p); break;
        case Algorithm::analog: computeGainAnalog(state, channel.rms, p); break;
        case Algorithm::chaos: computeGainChaos(state, channel.delayA, channel.delayB, p); break;
        case Algorithm::blackScholes:
            state.detectorSample = (double) channel.blackScholesPreFilter.processSample((float) state.detectorSample);
            computeGainBlackScholes(state, channel.blackScholesVolatility, p, rate);
            break;
        default: break;
    }
}
