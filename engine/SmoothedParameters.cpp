#include "SmoothedParameters.h"

namespace
{
constexpr double smoothingStep = 0.001;

inline void glide(double& value, double target) noexcept
{
    value = (target - value) * smoothingStep + value;
}
} // namespace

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

void SmoothedParameters::step(const ParameterSnapshot& s) noexcept
{
    glide(inputGainDb, s.inputGainDb);
    glide(outputGainDb, s.outputGainDb);
    glide(mix, s.mix);
    glide(attack, s.attack);
    glide(release, s.release);
    glide(kappa, s.kappa);
    glide(gamma, s.gamma);
    glide(lambda, s.lambda);
    glide(theta, s.theta);
    glide(ceiling, s.ceiling);
    glide(sideChainGainDb, s.sideChainGainDb);
    glide(feedback, s.feedback);
    glide(stereoLink, s.stereoLink);
}
