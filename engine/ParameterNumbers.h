#pragma once

// Logical parameter numbers: the `number` column of the parameter table, the index of the
// processor's parameter pointers and the key of the editor's sliders. Nine of them differ from
// their row's position in the table, so a row index is never a parameter number.
namespace ParameterNumber
{
enum : int
{
    inputGain = 0,
    outputGain = 1,
    mixWet = 2,
    attackTime = 3,
    releaseTime = 4,
    algorithm = 5,
    kappa = 6,
    theta = 7,
    gamma = 8,
    lambda = 9,
    theme = 10,
    ceiling = 11,
    sideChainMode = 12,
    sideChainGain = 13,
    extSideChain = 14,
    scEqToMain = 15,
    stereoLink = 16,
    preset = 17,
    feedback = 18,
    feedbackTilt = 19,
    oversampling = 20,
    allowFeedback = 21,
    filterDc = 22,
    filterUltrasonics = 23,
    internalTrim = 24,
};

constexpr int count = 25;
} // namespace ParameterNumber
