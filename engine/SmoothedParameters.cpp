#include "SmoothedParameters.h"

void SmoothedParameters::seed(const ParameterSnapshot& s) noexcept
{
    inputGainDb = s.inputGainDb;
    outputGainDb = s.outputGainDb;
    mix = s.mix;
    attack = s.attack;
    release = s.release;
    kappa = s.kappa;
    gamma = s.gamma;
    lambda = s.lambda;
    theta = s.theta;
    ceiling = s.ceiling;
    sideChainGainDb = s.sideChainGainDb;
    feedback = s.feedback;
    stereoLink = s.stereoLink;
}

bool SmoothedParameters::sameTargets(const ParameterSnapshot& a, const ParameterSnapshot& b) noexcept
{
    // Written with == so that a NaN target never counts as the same.
    return a.inputGainDb == b.inputGainDb && a.outputGainDb == b.outputGainDb && a.mix == b.mix &&
           a.attack == b.attack && a.release == b.release && a.kappa == b.kappa && a.gamma == b.gamma &&
           a.lambda == b.lambda && a.theta == b.theta && a.ceiling == b.ceiling &&
           a.sideChainGainDb == b.sideChainGainDb && a.feedback == b.feedback && a.stereoLink == b.stereoLink;
}
