#pragma once

#include "ChannelState.h"
#include "EnvelopeSmoother.h"
#include "GainComputerDispatch.h"
#include "ModulatedDelay.h"
#include "SmoothedBiquad.h"

#include <cstring>
#include <tuple>

// The smoothed volatility of "Black-Scholes": it carries on across resets, preparations and
// changes of algorithm for the processor's life.
struct BlackScholesVolatility
{
    double value = 0.2;

    void reset() noexcept {}
    bool sameState(const BlackScholesVolatility& other) const noexcept
    {
        return std::memcmp(&value, &other.value, sizeof value) == 0;
    }
};

// One channel's blocks of the processing chain that carry state from sample to sample. A plain
// value: one sample can be tried on a copy (the silence test does, ProcessingChain.h). "Chaos"
// keeps its delay lines apart (ChaosDelays), since copying those would allocate.
struct ChannelBlocks
{
    ChannelState state;                   // detector, envelope and gain, and the carried samples
    SmoothedBiquad tilt;                  // the feedback tilt equaliser
    SmoothedBiquad detectorEq;            // the side-chain equaliser on the detector signal
    SmoothedBiquad wetEq;                 // the same equaliser on the wet signal
    SmoothedBiquad blackScholesPreFilter; // the detector pre-filter of "Black-Scholes"
    EnvelopeSmoother rms;                 // the RMS detector of "Classic" and "Analog"
    BlackScholesVolatility volatility;

    // Every block, once: the one list that a reset and the comparison of states read.
    static constexpr auto blocks =
        std::make_tuple(&ChannelBlocks::state, &ChannelBlocks::tilt, &ChannelBlocks::detectorEq, &ChannelBlocks::wetEq,
                        &ChannelBlocks::blackScholesPreFilter, &ChannelBlocks::rms, &ChannelBlocks::volatility);

    template <typename Visit> void forEachBlock(Visit&& visit)
    {
        std::apply([&](auto... block) { (visit(this->*block), ...); }, blocks);
    }

    void reset() noexcept
    {
        forEachBlock([](auto& block) { block.reset(); });
    }

    // Every block in the same state as `other`'s, bit for bit.
    bool sameState(const ChannelBlocks& other) const noexcept
    {
        return std::apply([&](auto... block) { return ((this->*block).sameState(other.*block) && ...); }, blocks);
    }
};

// The two delay lines of "Chaos" of one channel.
struct ChaosDelays
{
    ModulatedDelay a, b;

    // Sized for 100 ms at the host rate, with room for the largest processing rate, so the
    // first block at that rate does not allocate. Allocates.
    void prepare(float hostRate, float largestProcessingRate)
    {
        for (auto* line : { &a, &b })
        {
            line->reserveFor(largestProcessingRate);
            line->prepare(hostRate);
        }
    }

    // Sized for the rate the chain runs at: the first block. The reset that makes every first
    // block has emptied the lines already.
    void startAt(float rate)
    {
        a.prepare(rate);
        b.prepare(rate);
    }

    void reset() noexcept
    {
        a.reset();
        b.reset();
    }
};

// Everything of one channel a gain computer reads and writes.
inline GainComputerChannel gainComputerRecords(ChannelBlocks& blocks, ChaosDelays& delays) noexcept
{
    return { blocks.state, blocks.rms, delays.a, delays.b, blocks.volatility.value, blocks.blackScholesPreFilter };
}
