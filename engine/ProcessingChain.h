#pragma once

#include "ChannelBlocks.h"
#include "FollowedParameters.h"
#include "MeterSlots.h"
#include "OutputFilters.h"
#include "ParameterSnapshot.h"

#include <array>
#include <cstddef>

// The samples of one run of the chain: one or two channels at the processing rate.
struct ChainRun
{
    float* main[2] {};      // processed in place
    const float* key[2] {}; // the detector's input, read only
    std::size_t channels = 2;
    std::size_t numSamples = 0;
    double rate = 0.0;
};

// The values the meters show for one block, by slot (MeterSlots.h).
using BlockMeters = std::array<double, MeterSlot::count>;

// The processing chain: everything audible between the input and the output filters, with all
// the state it carries from sample to sample and block to block, as blocks that each reset
// themselves (ChannelBlocks.h). Preparation, a reset and the silence test go through the blocks;
// nothing outside names their fields.
class ProcessingChain
{
public:
    ProcessingChain() noexcept;

    // For a host rate (as the host gave it, and truncated to whole hertz): the RMS detectors'
    // rate, the delay lines sized for every processing rate up to `largestProcessingRate`, the
    // output filters' rate. Allocates.
    void prepare(double sampleRate, int hostSampleRate, float largestProcessingRate);

    // Smoothing starts at the snapshot's values, and the next block designs the tilt equaliser.
    void seed(const ParameterSnapshot& snapshot) noexcept;

    // Every block's reset: histories, envelopes and delay lines cleared, designs and the smoothed
    // values kept.
    void reset() noexcept;

    // The chain over a run of samples with the block's snapshot; `firstBlock` sets the filters
    // and delay lines up for the run's rate. Fills `meters`.
    void process(const ChainRun& run, const ParameterSnapshot& snapshot, bool firstBlock, BlockMeters& meters) noexcept;

    // True when a stereo block of +0 in would leave every block of the chain exactly as it is and
    // put out +0, so the block needs no processing: nothing due (no glide, no fade, no redesign,
    // not "Chaos", whose delay lines keep turning) and one +0 sample, tried on a copy of the
    // blocks, changing none of them. Fills `meters` with what the block would show.
    bool restsOnSilence(const ParameterSnapshot& snapshot, double rate, BlockMeters& meters) noexcept;

    OutputFilters& outputFilters() noexcept { return output; }

    // The wet fade: lowered to a tenth when the chain starts afresh, raised by the processing
    // block by block until it is exactly 1.
    void lowerFade() noexcept { fadeGain = resetFadeGain; }
    double fade() const noexcept { return fadeGain; }
    void setFade(double gain) noexcept { fadeGain = gain; }

    const ChaosDelays& chaosDelays(std::size_t channel) const noexcept { return delays[channel]; }

private:
    static constexpr double resetFadeGain = 0.1;

    // True when nothing is due that moves the chain without an input: no glide, no fade, no
    // redesign, no delay line turning.
    bool settledFor(const ParameterSnapshot& snapshot) const noexcept;
    void setUpBlockFilters(const ParameterSnapshot& snapshot, double rate, bool firstBlock) noexcept;
    void designSideChainEq(const ParameterSnapshot& snapshot, double rate) noexcept;

    // The chain over one run for `D::size` channels, with the gain computer compiled in
    // (ChainLoop.h), on `blocks`: the chain's own, or a copy for the silence test.
    template <typename D, typename GainComputer>
    void runChain(std::array<ChannelBlocks, 2>& blocks, const ChainRun& run, const ParameterSnapshot& snapshot,
                  BlockMeters& meters) noexcept;

    std::array<ChannelBlocks, 2> channels {};
    std::array<ChaosDelays, 2> delays {};
    OutputFilters output;
    FollowedParameters followed;
    float lastTilt = -100.0f;
    int lastSideChainMode = 0;
    double fadeGain = 1.0;
};
