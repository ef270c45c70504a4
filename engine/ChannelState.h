#pragma once

#include "BlackScholesCache.h"

#include <cstring>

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

    // What a reset of the chain does to it: the envelope restarts below the floor, the carried
    // output and reduction and the model's price and conditional variance are cleared; the rest
    // carries on.
    void reset() noexcept
    {
        envelopeDb = -200.0;
        outputSample = 0.0;
        gainReductionDb = 0.0;
        lastPrice = 0.0;
        garchVariance = 0.0;
    }

    // Every field the same bits as `other`'s.
    bool sameState(const ChannelState& other) const noexcept
    {
        static_assert(sizeof(ChannelState) == 24 * sizeof(double), "a field the comparison misses");
        return std::memcmp(this, &other, sizeof other) == 0;
    }
};
