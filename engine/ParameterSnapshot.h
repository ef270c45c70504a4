#pragma once

// The per-block copy of every parameter value the signal path uses. A plain value: later
// parameter changes do not reach a snapshot already taken.
struct ParameterSnapshot
{
    int algorithm = 1;
    double inputGainDb = 0.0;
    double outputGainDb = 0.0;
    double mix = 1.0;
    double attack = 48.0;
    double release = 64.0;
    double kappa = 0.0;
    double gamma = 0.0;
    double lambda = 0.0;
    double theta = 20.0;
    double ceiling = 1.0;
    int sideChainMode = 0;
    bool filterDc = true;
    bool filterUltrasonics = true;
    bool extSideChain = false;
    bool scEqToMain = false;
    double sideChainGainDb = 0.0;
    bool oversampling = true;
    double feedback = 0.0;
    double feedbackTilt = 0.0;
    double stereoLink = 1.0;
    bool allowFeedback = true;
    double internalTrim = 1.0;
};

// Conversions from a parameter's float value to the snapshot's field types.
int snapshotInteger(float value) noexcept; // truncated toward zero; non-finite gives 0
bool snapshotToggle(float value) noexcept; // on above 0.5; NaN is off
