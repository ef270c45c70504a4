/*
 * Reads every parameter into a ParameterSnapshot, turning choice values into integers and switches
 * into booleans. It also publishes a block's meter values, with falling peaks for the held slots.
 * A block takes its snapshot once, so all its slices see the same settings.
 */
#include "Processor.h"

#include "DspMath.h"
#include "ParameterNumbers.h"

#include <cmath>

// The cast truncates toward zero, so 3.7f gives 3 and -0.5f gives 0, while 2147483648.0f, infinity
// and NaN give 0.
int snapshotInteger(float value) noexcept
{
    // A float outside int's range (or NaN) would make the cast undefined.
    if (!(value > -2147483648.0f && value < 2147483648.0f))
        return 0;
    return (int) value;
}

bool snapshotToggle(float value) noexcept
{
    // A switch is on only strictly above halfway: 0.5f and NaN both read as off.
    return value > 0.5f;
}

ParameterSnapshot Processor::makeParameterSnapshot() const noexcept
{
    namespace P = ParameterNumber;
    ParameterSnapshot s;
    s.algorithm = snapshotInteger(getParameterValue(P::algorithm));
    s.inputGainDb = getParameterValue(P::inputGain);
    s.outputGainDb = getParameterValue(P::outputGain);
    s.mix = getParameterValue(P::mixWet);
    s.attack = getParameterValue(P::attackTime);
    s.release = getParameterValue(P::releaseTime);
    s.kappa = getParameterValue(P::kappa);
    s.gamma = getParameterValue(P::gamma);
    s.lambda = getParameterValue(P::lambda);
    s.theta = getParameterValue(P::theta);
    s.ceiling = getParameterValue(P::ceiling);
    s.sideChainMode = snapshotInteger(getParameterValue(P::sideChainMode));
    s.filterDc = snapshotToggle(getParameterValue(P::filterDc));
    s.filterUltrasonics = snapshotToggle(getParameterValue(P::filterUltrasonics));
    s.extSideChain = snapshotToggle(getParameterValue(P::extSideChain));
    s.scEqToMain = snapshotToggle(getParameterValue(P::scEqToMain));
    s.sideChainGainDb = getParameterValue(P::sideChainGain);
    s.oversampling = snapshotToggle(getParameterValue(P::oversampling));
    s.feedback = getParameterValue(P::feedback);
    s.feedbackTilt = getParameterValue(P::feedbackTilt);
    s.stereoLink = getParameterValue(P::stereoLink);
    s.allowFeedback = snapshotToggle(getParameterValue(P::allowFeedback));
    s.internalTrim = getParameterValue(P::internalTrim);
    return s;
}

void Processor::updateMeters(const std::array<double, MeterSlot::count>& blockValues) noexcept
{
    // 0.99f widened, not 0.99: the peak fall per block is part of how the meters look.
    constexpr double peakDecay = (double) 0.99f;
    constexpr double largestMeterValue = 100.0;
    auto& meters = link.meters();

    for (size_t k = 0; k < blockValues.size(); ++k)
    {
        // Values above 100 are clamped before publishing; a NaN fails the comparison and passes
        // through unchanged.
        const double v = blockValues[k] > largestMeterValue ? largestMeterValue : blockValues[k];
        const int slot = (int) k;
        meters.publishValue(slot, (float) v);

        // Only the first heldCount slots keep a peak. A larger value replaces it at once;
        // otherwise it falls by the decay each block, so a peak of 1.0 followed by values of 0
        // reads about 0.99, then 0.98.
        if (slot < MeterSlot::heldCount)
        {
            const double peak = meters.peak(slot);
            meters.publishPeak(slot, (float) (v > peak ? v : peak * peakDecay));
        }
    }
}
