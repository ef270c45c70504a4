#pragma once

#include "BlackScholesCache.h"

// Per-channel working values of the detector, envelope, gain and the Black-Scholes model.
struct ChannelState
{
    double analogLevel = 0.0;
    double heldLevel = 0.0;
    double envelopeDb = 0.0;
    double outputSample = 0.0;
    double detectorSample = 0.0;
    double gainReductionDb = 0.0;
    double gain = 0.0;
    double attackCoeff = 0.0;
    double releaseCoeff = 0.0;
    double ratio = 0.0;
    double previousWet = 0.0;
    double lastPrice = 0.0;
    double garchVariance = 0.0;
    double returnVariance = 0.0;
    double returnCount = 0.0;

    // Derived from parameters only; not part of the channel's signal state.
    BlackScholesCache blackScholesCache;
};
