#pragma once

#include "Algorithms.h"
#include "StandaloneGainComputer.h"

#include <cmath>

// A standalone channel as the tests drive it: Theta 4 and short times unless a test sets others.
struct GainComputerHarness : StandaloneGainComputer
{
    explicit GainComputerHarness(double processingRate = 48000.0) : StandaloneGainComputer(processingRate)
    {
        parameters.theta = 4.0;
        setTimes(9.6, 10.24);
    }

    // The coefficient of a one-pole follower whose time constant is `ms`: it covers 1 - 1/e of a
    // step in that time. The processing chain's attack and release coefficients are held to the
    // same time constants by EnvelopeTimesTests.cpp.
    static double timeCoefficient(double ms, double rate) { return std::exp(-1.0 / (ms / 1000.0 * rate)); }

    void setTimes(double attackMs, double releaseMs)
    {
        channel.attackCoeff = timeCoefficient(attackMs, rate);
        channel.releaseCoeff = timeCoefficient(releaseMs, rate);
    }

    using StandaloneGainComputer::run;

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
