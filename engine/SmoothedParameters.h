#pragma once

#include "ParameterSnapshot.h"

// The thirteen values that glide toward the snapshot once per processed sample.
struct SmoothedParameters
{
    double inputGainDb = 0.0;
    double outputGainDb = 0.0;
    double mix = 0.0;
    double attack = 0.0;
    double release = 0.0;
    double kappa = 0.0;
    double gamma = 0.0;
    double lambda = 0.0;
    double theta = 0.0;
    double ceiling = 0.0;
    double sideChainGainDb = 0.0;
    double feedback = 0.0;
    double stereoLink = 0.0;

    // Jump to the snapshot's values (no glide).
    void seed(const ParameterSnapshot& snapshot) noexcept;

    // One step: value = (target - value) * 0.001 + value, for each of the thirteen.
    void step(const ParameterSnapshot& snapshot) noexcept;
};
