#pragma once

#include "DcBlockerState.h"
#include "SmoothedBiquad.h"

#include <array>
#include <cstddef>

// The two clean-up stages at the end of the chain, at the host rate: "Filter DC" (a 10 Hz
// state-variable high-pass in double precision) and "Filter Ultrasonics" (a 20 kHz low-pass),
// one of each per channel.
class OutputFilters
{
public:
    // The host rate the stages are tuned for at their next set-up.
    void prepare(int hostSampleRate) noexcept { hostRate = hostSampleRate; }

    // Tunes both stages for the host rate and clears them: the first block after a reset.
    void setUp() noexcept;

    // What a reset of the chain does to them: the histories are cleared, the tuning stays.
    void reset() noexcept;

    // Both stages over the channels (one or two) in place: per sample the DC stage first, its
    // output rounded to float as the block holds it, then the low-pass.
    void apply(float* const* channels, std::size_t numChannels, std::size_t numSamples, bool filterDc,
               bool filterUltrasonics) noexcept;

    // True when a +0 sample through the stages that are on would leave them as they are and put
    // out +0: a block of +0 in then needs no filtering.
    bool atRest(bool filterDc, bool filterUltrasonics) const noexcept;

private:
    bool lowPassRuns(bool filterUltrasonics) const noexcept;

    int hostRate = 0;
    std::array<DcBlockerState, 2> dc {};
    std::array<SmoothedBiquad, 2> lowPass {};
};
