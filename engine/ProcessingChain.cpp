/*
 * Runs the audible chain over one block at the processing rate. Filters and delay lines are
 * redesigned only on the first block or when their parameter changes. A gain computer chosen from
 * the algorithm value is then compiled into the loop for one or two channels. The smoothed
 * parameters are seeded once and started again every block, and the detector meters come from each
 * channel's envelope after the run. The silence test runs one +0 sample through a copy of the
 * channel blocks and compares the copy with the real blocks, which it leaves untouched.
 */
#include "ProcessingChain.h"

#include "Algorithms.h"
#include "ChainLoop.h"
#include "PositiveZeros.h"
#include "SideChainEq.h"

namespace
{
constexpr float tiltQ = 0.1f;
} // namespace

ProcessingChain::ProcessingChain() noexcept
{
    for (auto& channel : channels)
    {
        // The sample rate is not known yet; prepare sets it and computes the coefficient again.
        channel.rms.timeMs = 1.0f;
        channel.rms.updateCoefficient();
        // Algorithm values without a gain computer keep the gain they find; unity, not 0, lets a
        // fresh instance on such a value pass its wet signal.
        channel.state.gain = 1.0;
    }
}

void ProcessingChain::prepare(double sampleRate, int hostSampleRate, float largestProcessingRate)
{
    // Both channels are prepared, whatever the layout, because a later run may use one channel or
    // two.
    for (std::size_t k = 0; k < 2; ++k)
    {
        auto& rms = channels[k].rms;
        rms.sampleRate = (float) sampleRate;
        rms.updateCoefficient();
        delays[k].prepare((float) sampleRate, largestProcessingRate);
    }
    output.prepare(hostSampleRate);
}

void ProcessingChain::seed(const ParameterSnapshot& snapshot) noexcept
{
    followed.seed(snapshot);
    // -100 dB lies outside the tilt range of -12 to 12, so settledFor reports a pending design
    // until a block has designed the tilt.
    lastTilt = -100.0f;
}

void ProcessingChain::reset() noexcept
{
    for (std::size_t k = 0; k < 2; ++k)
    {
        channels[k].reset();
        delays[k].reset();
    }
    output.reset();
}

void ProcessingChain::designSideChainEq(const ParameterSnapshot& snapshot, double rate) noexcept
{
    const auto* setting = findSideChainEqSetting(snapshot.sideChainMode);
    for (auto& channel : channels)
    {
        // A mode with no setting keeps the previous designs, but every history is still cleared,
        // so a mode change always starts the detector, pre-filter and wet equalisers from silence.
        if (setting != nullptr)
            for (auto* eq : { &channel.detectorEq, &channel.wetEq })
                eq->design(rate, setting->frequencyHz, setting->q, setting->gainDb, setting->type);
        channel.detectorEq.clearHistory();
        channel.blackScholesPreFilter.clearHistory();
        channel.wetEq.clearHistory();
    }
}

void ProcessingChain::setUpBlockFilters(const ParameterSnapshot& snapshot, double rate, bool firstBlock) noexcept
{
    const auto tiltDb = snapshot.feedbackTilt;
    if (firstBlock || !(tiltDb == (double) lastTilt))
    {
        lastTilt = (float) tiltDb;
        for (auto& channel : channels)
        {
            // The history is cleared before the new design, so the new curve does not start from
            // state left by the old one.
            channel.tilt.clearHistory();
            channel.tilt.design(rate, 0.0f, tiltQ, (float) tiltDb, tilt);
        }
    }

    if (firstBlock || snapshot.sideChainMode != lastSideChainMode)
    {
        lastSideChainMode = snapshot.sideChainMode;
        designSideChainEq(snapshot, rate);
    }

    // The delay lines and the pre-filter depend only on the rate, so they are set up once per
    // prepared run, together with the output filters.
    if (firstBlock)
    {
        for (std::size_t k = 0; k < 2; ++k)
        {
            delays[k].startAt((float) rate);
            designBlackScholesPreFilter(channels[k].blackScholesPreFilter, rate);
        }
        output.setUp();
    }
}

void ProcessingChain::process(const ChainRun& run, const ParameterSnapshot& snapshot, bool firstBlock,
                              BlockMeters& meters) noexcept
{
    setUpBlockFilters(snapshot, run.rate, firstBlock);
    followed.startBlock(snapshot);

    // withGainComputer passes an instance of a type chosen from the algorithm. decltype turns that
    // instance into a template argument, so each algorithm and channel count gets its own compiled
    // loop.
    withGainComputer(snapshot.algorithm,
                     [&](auto computer)
                     {
                         using GainComputer = decltype(computer);
                         if (run.channels == 2)
                             runChain<StereoDoubles, GainComputer>(channels, run, snapshot, meters);
                         else
                             runChain<MonoDoubles, GainComputer>(channels, run, snapshot, meters);
                     });

    // Both detector slots are written whatever run.channels is, each envelope converted from dB to
    // a linear gain.
    for (int channel = 0; channel < 2; ++channel)
        meters[(std::size_t) MeterSlot::detectorLevel(channel)] =
            decibelsToGain(channels[(std::size_t) channel].state.envelopeDb);
}

bool ProcessingChain::settledFor(const ParameterSnapshot& snapshot) const noexcept
{
    // Chaos never settles because its delay lines move with no input. A fade below 1 still has to
    // rise. A tilt or side-chain mode that differs from the last design means the next block will
    // redesign.
    return snapshot.algorithm != Algorithm::chaos && fadeGain == 1.0 && followed.rests(snapshot) &&
           snapshot.feedbackTilt == (double) lastTilt && snapshot.sideChainMode == lastSideChainMode;
}

bool ProcessingChain::restsOnSilence(const ParameterSnapshot& snapshot, double rate, BlockMeters& meters) noexcept
{
    if (!settledFor(snapshot))
        return false;

    // One sample of +0 through the chain's own loop, on a copy of its blocks.
    float silence[2] = { 0.0f, 0.0f };
    const float zero = 0.0f;
    // A stereo run of one sample: main is the silence pair, processed in place, and key feeds the
    // same +0 to both detectors.
    const ChainRun probe { { &silence[0], &silence[1] }, { &zero, &zero }, 2, 1, rate };
    auto tried = channels;
    withGainComputer(snapshot.algorithm, [&](auto computer)
                     { runChain<StereoDoubles, decltype(computer)>(tried, probe, snapshot, meters); });

    // Any change to a block's state, or an output that is not exactly +0 (a -0 counts as sound
    // here), means the block must be processed.
    for (std::size_t k = 0; k < 2; ++k)
        if (!tried[k].sameState(channels[k]) || !isPositiveZero(silence[k]))
            return false;
    // The meters come from the real channels, whose state the probe has just shown to be the same
    // as the copy's.
    for (int channel = 0; channel < 2; ++channel)
        meters[(std::size_t) MeterSlot::detectorLevel(channel)] =
            decibelsToGain(channels[(std::size_t) channel].state.envelopeDb);
    return true;
}
