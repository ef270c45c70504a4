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
    void step(const ParameterSnapshot& snapshot) noexcept { advance(snapshot); }

    // The same step; answers whether any value moved. Once a step moves nothing, further steps
    // toward the same targets cannot either, so the caller may skip them.
    bool advance(const ParameterSnapshot& snapshot) noexcept
    {
        bool moved = false;
        glide(inputGainDb, snapshot.inputGainDb, moved);
        glide(outputGainDb, snapshot.outputGainDb, moved);
        glide(mix, snapshot.mix, moved);
        glide(attack, snapshot.attack, moved);
        glide(release, snapshot.release, moved);
        glide(kappa, snapshot.kappa, moved);
        glide(gamma, snapshot.gamma, moved);
        glide(lambda, snapshot.lambda, moved);
        glide(theta, snapshot.theta, moved);
        glide(ceiling, snapshot.ceiling, moved);
        glide(sideChainGainDb, snapshot.sideChainGainDb, moved);
        glide(feedback, snapshot.feedback, moved);
        glide(stereoLink, snapshot.stereoLink, moved);
        return moved;
    }

    // True when the snapshot's targets for the thirteen values equal `other`'s.
    static bool sameTargets(const ParameterSnapshot& a, const ParameterSnapshot& b) noexcept;

private:
    static void glide(double& value, double target, bool& moved) noexcept
    {
        const double next = (target - value) * 0.001 + value;
        moved = moved || !(next == value);
        value = next;
    }
};
