#pragma once

#include "Algorithms.h"
#include "GainComputerDispatch.h"

#include <cmath>

// One channel with everything a gain computer reads and writes, set up as the processor does
// after a reset, so each algorithm can be driven sample by sample through the same dispatch the
// processing chain uses.
struct GainComputerHarness
{
    double rate;
    ChannelState channel;
    EnvelopeSmoother rms;
    ModulatedDelay delayA;
    ModulatedDelay delayB;
    double volatility = 0.2;
    SmoothedBiquad blackScholesPreFilter;
    SmoothedParameters parameters;

    explicit GainComputerHarness(double processingRate = 48000.0) : rate(processingRate)
    {
        rms.sampleRate = (float) rate;
        rms.setTime(1.0f);
        delayA.prepare((float) rate);
        delayB.prepare((float) rate);
        designBlackScholesPreFilter(blackScholesPreFilter, rate);
        channel.envelopeDb = -200.0;
        parameters.theta = 4.0;
        setTimes(9.6, 10.24);
    }

    // The per-sample coefficient of a time in milliseconds, as the processing chain forms it.
    static double timeCoefficient(double ms, double rate) { return std::exp(-1.0 / (ms / 1000.0 * rate)); }

    void setTimes(double attackMs, double releaseMs)
    {
        channel.attackCoeff = timeCoefficient(attackMs, rate);
        channel.releaseCoeff = timeCoefficient(releaseMs, rate);
    }

    // The records as the dispatch takes them.
    GainComputerChannel records() { return { channel, rms, delayA, delayB, volatility, blackScholesPreFilter }; }

    // One sample of `algorithm` (Algorithms.h) with `detector` as the equalised detector sample.
    void run(int algorithm, double detector)
    {
        channel.detectorSample = detector;
        auto channelRecords = records();
        runGainComputer(algorithm, channelRecords, parameters, rate);
    }

    void run(int algorithm, double detector, int samples)
    {
        for (int n = 0; n < samples; ++n)
            run(algorithm, detector);
    }

    // The "Black-Scholes" model alone, with `detector` as its price input: no pre-filter.
    void runBlackScholesModel(double detector)
    {
        channel.detectorSample = detector;
        computeGainBlackScholes(channel, volatility, parameters, rate);
    }
};

inline double magnitudeOfLevel(double db)
{
    return std::pow(10.0, db / 20.0);
}
