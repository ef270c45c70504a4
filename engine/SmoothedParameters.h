#pragma once

#include "ParameterSnapshot.h"

#include <array>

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
    void step(const ParameterSnapshot& snapshot) noexcept { advance(snapshot); }

    // The same step; answers whether any value moved. Once a step moves nothing, further steps
    // toward the same targets cannot either, so the caller may skip them.
    bool advance(const ParameterSnapshot& snapshot) noexcept;

    // True when the snapshot's targets for the thirteen values equal `other`'s.
    static bool sameTargets(const ParameterSnapshot& a, const ParameterSnapshot& b) noexcept;
};

// A smoothed value and the snapshot field it follows.
struct SmoothedField
{
    double SmoothedParameters::*value;
    double ParameterSnapshot::*target;
};

// The thirteen, in the order they glide: the one list that seeding, stepping and comparing read.
inline constexpr std::array<SmoothedField, 13> smoothedFields { {
    { &SmoothedParameters::inputGainDb, &ParameterSnapshot::inputGainDb },
    { &SmoothedParameters::outputGainDb, &ParameterSnapshot::outputGainDb },
    { &SmoothedParameters::mix, &ParameterSnapshot::mix },
    { &SmoothedParameters::attack, &ParameterSnapshot::attack },
    { &SmoothedParameters::release, &ParameterSnapshot::release },
    { &SmoothedParameters::kappa, &ParameterSnapshot::kappa },
    { &SmoothedParameters::gamma, &ParameterSnapshot::gamma },
    { &SmoothedParameters::lambda, &ParameterSnapshot::lambda },
    { &SmoothedParameters::theta, &ParameterSnapshot::theta },
    { &SmoothedParameters::ceiling, &ParameterSnapshot::ceiling },
    { &SmoothedParameters::sideChainGainDb, &ParameterSnapshot::sideChainGainDb },
    { &SmoothedParameters::feedback, &ParameterSnapshot::feedback },
    { &SmoothedParameters::stereoLink, &ParameterSnapshot::stereoLink },
} };

inline bool SmoothedParameters::advance(const ParameterSnapshot& snapshot) noexcept
{
    // Stepped once per processed sample while anything moves: the loop over a constant table
    // unrolls into the thirteen multiply-adds.
    bool moved = false;
    for (const auto& field : smoothedFields)
    {
        double& value = this->*field.value;
        const double next = (snapshot.*field.target - value) * 0.001 + value;
        moved = moved || !(next == value);
        value = next;
    }
    return moved;
}
