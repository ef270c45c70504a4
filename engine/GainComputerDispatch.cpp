/*
 * Designs the "Black-Scholes" detector pre-filter, and runs one sample of a chosen gain computer
 * on one channel: the channel is loaded as a single lane, stepped through the shared dispatch,
 * then stored back.
 */
#include "GainComputerDispatch.h"

namespace
{
constexpr float blackScholesPreFilterHz = 1000.0f;
constexpr float blackScholesPreFilterQ = 0.1f;
constexpr float blackScholesPreFilterGainDb = -6.0f;
} // namespace

void designBlackScholesPreFilter(SmoothedBiquad& filter, double rate) noexcept
{
    filter.design(rate, blackScholesPreFilterHz, blackScholesPreFilterQ, blackScholesPreFilterGainDb, highShelf);
}

void runGainComputer(int algorithm, GainComputerChannel& channel, const SmoothedParameters& p, double rate) noexcept
{
    GainComputerChannel* channels[] = { &channel };
    auto lanes = GainComputerLanes<MonoDoubles>::load(channels);
    // The channel's stored detector sample is fed back in, so the RMS detectors hear it rounded to
    // float.
    lanes.setDetector(lanes.envelope.detectorSample);
    withGainComputer(algorithm, [&](auto computer) { computer.step(lanes, p, rate); });
    lanes.store();
}
