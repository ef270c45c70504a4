#pragma once

#include "GainComputerDispatch.h"
#include "SmoothedParameters.h"

// One channel with everything a gain computer reads and writes, set up as the processor leaves a
// channel after a reset, driven sample by sample through the same dispatch as the processing
// chain: for what studies one algorithm apart from the processor (its tests, the pictures that
// trace each algorithm's curves).
struct StandaloneGainComputer
{
    double rate;
    ChannelState channel;
    EnvelopeSmoother rms;
    ModulatedDelay delayA;
    ModulatedDelay delayB;
    double volatility = 0.2;
    SmoothedBiquad blackScholesPreFilter;
    SmoothedParameters parameters;

    explicit StandaloneGainComputer(double processingRate) : rate(processingRate)
    {
        rms.sampleRate = (float) rate;
        rms.setTime(1.0f);
        delayA.prepare((float) rate);
        delayB.prepare((float) rate);
        designBlackScholesPreFilter(blackScholesPreFilter, rate);
        channel.envelopeDb = -200.0;
    }

    // The records as the dispatch takes them.
    GainComputerChannel records() { return { channel, rms, delayA, delayB, volatility, blackScholesPreFilter }; }

    // One sample of `algorithm` (Algorithms.h) with `detector` as the equalised detector sample;
    // returns the gain reduction in decibels.
    double run(int algorithm, double detector)
    {
        channel.detectorSample = detector;
        auto channelRecords = records();
        runGainComputer(algorithm, channelRecords, parameters, rate);
        return channel.gainReductionDb;
    }
};
