#include "Processor.h"

#include "DspMath.h"

#include <cmath>

int snapshotInteger(float value) noexcept
{
    // A float outside int's range (or NaN) would make the cast undefined.
    if (!(value > -2147483648.0f && value < 2147483648.0f))
        return 0;
    return (int) value;
}

bool snapshotToggle(float value) noexcept
{
    return value > 0.5f;
}

ParameterSnapshot Processor::makeParameterSnapshot() const noexcept
{
    ParameterSnapshot s;
    s.algorithm = snapshotInteger(getParameterValue(5));
    s.inputGainDb = getParameterValue(0);
    s.outputGainDb = getParameterValue(1);
    s.mix = getParameterValue(2);
    s.attack = getParameterValue(3);
    s.release = getParameterValue(4);
    s.kappa = getParameterValue(6);
    s.gamma = getParameterValue(8);
    s.lambda = getParameterValue(9);
    s.theta = getParameterValue(7);
    s.ceiling = getParameterValue(11);
    s.sideChainMode = snapshotInteger(getParameterValue(12));
    s.filterDc = snapshotToggle(getParameterValue(22));
    s.filterUltrasonics = snapshotToggle(getParameterValue(23));
    s.extSideChain = snapshotToggle(getParameterValue(14));
    s.scEqToMain = snapshotToggle(getParameterValue(15));
    s.sideChainGainDb = getParameterValue(13);
    s.oversampling = snapshotToggle(getParameterValue(20));
    s.feedback = getParameterValue(18);
    s.feedbackTilt = getParameterValue(19);
    s.stereoLink = getParameterValue(16);
    s.allowFeedback = snapshotToggle(getParameterValue(21));
    s.internalTrim = getParameterValue(24);
    return s;
}

void Processor::smoothParameters(const ParameterSnapshot& snapshot) noexcept
{
    smoothed.step(snapshot);
}

void Processor::updateMeters(const std::array<double, 8>& blockValues) noexcept
{
    // 0.99f widened, not 0.99: the peak fall per block is part of how the meters look.
    constexpr double peakDecay = (double) 0.99f;

    for (size_t k = 0; k < blockValues.size(); ++k)
    {
        const double v = blockValues[k] > 100.0 ? 100.0 : blockValues[k];
        meterValues[k].store((float) v, std::memory_order_relaxed);

        if (k < 6)
        {
            const double peak = meterPeaks[k].load(std::memory_order_relaxed);
            meterPeaks[k].store((float) (v > peak ? v : peak * peakDecay), std::memory_order_relaxed);
        }
    }
}
