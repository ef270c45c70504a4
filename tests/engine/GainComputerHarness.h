#pragma once

#include "GainComputers.h"

#include <cmath>

// One channel with everything a gain computer reads and writes, set up as the processor does
// after a reset, so each algorithm can be driven sample by sample.
struct GainComputerHarness
{
    enum Algorithm
    {
        classic = 1,
        logTwo = 2,
        linear = 3,
        linLog = 4,
        logLin = 5,
        analog = 6,
        chaos = 7,
        blackScholes = 15
    };

    double rate;
    ChannelState channel;
    EnvelopeSmoother rms;
    ModulatedDelay delayA;
    ModulatedDelay delayB;
    double volatility = 0.2;
    SmoothedParameters parameters;

    explicit GainComputerHarness(double processingRate = 48000.0) : rate(processingRate)
    {
        rms.sampleRate = (float) rate;
        rms.setTime(1.0f);
        delayA.prepare((float) rate);
        delayB.prepare((float) rate);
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

    void run(int algorithm, double detector)
    {
        channel.detectorSample = detector;
        switch (algorithm)
        {
            case classic: computeGainClassic(channel, rms, parameters); break;
            case logTwo: computeGainLog2(channel, parameters); break;
            case linear: computeGainLinear(channel, parameters); break;
            case linLog: computeGainLinLog(channel, parameters); break;
            case logLin: computeGainLogLin(channel, parameters); break;
            case analog: computeGainAnalog(channel, rms, parameters); break;
            case chaos: computeGainChaos(channel, delayA, delayB, parameters); break;
            case blackScholes: computeGainBlackScholes(channel, volatility, parameters, rate); break;
            default: break;
        }
    }

    void run(int algorithm, double detector, int samples)
    {
        for (int n = 0; n < samples; ++n)
            run(algorithm, detector);
    }
};

inline double magnitudeOfLevel(double db)
{
    return std::pow(10.0, db / 20.0);
}
