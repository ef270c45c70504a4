#include "ChannelBlocks.h"
#include "OutputFilters.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// Each block of the chain answers for itself whether one +0 sample would leave it as it is and
// put out +0 (the silence test skips whole blocks on that answer), and clears itself on a reset.
namespace
{
struct RestCase
{
    const char* what;
    std::function<bool()> atRest;
    bool expected;
};

SmoothedBiquad settledHighShelf()
{
    SmoothedBiquad filter;
    filter.design(48000.0, 1000.0f, 0.6f, 4.0f, highShelf);
    for (int n = 0; n < 2000; ++n)
        filter.processSample(0.0f);
    return filter;
}

DcBlockerState dcAfter(double input, int samples)
{
    DcBlockerState stage;
    stage.setUp(48000);
    for (int n = 0; n < samples; ++n)
        stage.process(input);
    return stage;
}
} // namespace

TEST(BlockRest, EachBlockAnswersForItself)
{
    const auto settled = settledHighShelf();
    auto gliding = settled;
    gliding.design(48000.0, 3000.0f, 0.6f, 8.0f, highShelf);
    auto ringing = settled;
    ringing.processSample(0.5f);
    auto negativeZero = settled;
    negativeZero.x1 = -0.0f;

    const RestCase cases[] = {
        // A design glides until a step finds nothing left to move, which the next sample does.
        { "fresh filter, its glide not yet over", [] { return SmoothedBiquad {}.atRest(); }, false },
        { "fresh filter after a silent sample",
          []
          {
              SmoothedBiquad filter;
              filter.processSample(0.0f);
              return filter.atRest();
          },
          true },
        { "settled design, silent history", [=] { return settled.atRest(); }, true },
        { "coefficients still gliding", [=] { return gliding.atRest(); }, false },
        { "history of sound", [=] { return ringing.atRest(); }, false },
        { "a -0 in the history moves on", [=] { return negativeZero.atRest(); }, false },
        { "fresh DC stage", [] { return dcAfter(0.0, 0).atRest(); }, true },
        { "DC stage after silence", [] { return dcAfter(0.0, 1000).atRest(); }, true },
        { "DC stage holding an offset's residue", [] { return dcAfter(0.5, 48000).atRest(); }, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.atRest(), c.expected) << c.what;
}

// The output filters rest when every stage that is switched on rests; a stage switched off, or
// the low-pass at rates where it does not run, does not count.
TEST(BlockRest, OutputFiltersAskOnlyTheStagesThatRun)
{
    // Set up, the low-pass glides to its design; a second of silence settles it.
    std::vector<float> left(48000, 0.0f), right(48000, 0.0f);
    float* channels[2] = { left.data(), right.data() };
    OutputFilters filters;
    filters.prepare(48000);
    filters.setUp();
    EXPECT_FALSE(filters.atRest(false, true));
    filters.apply(channels, 2, left.size(), true, true);
    EXPECT_TRUE(filters.atRest(true, true));

    left[0] = 0.5f;
    right[0] = -0.25f;
    filters.apply(channels, 2, 1, true, false); // only the DC stage hears the sound
    EXPECT_FALSE(filters.atRest(true, false));
    EXPECT_TRUE(filters.atRest(false, true));
    EXPECT_FALSE(filters.atRest(true, true));

    OutputFilters slow;
    slow.prepare(40000); // no low-pass below 44 kHz
    slow.setUp();
    float quiet[1] = { 0.25f };
    float* mono[1] = { quiet };
    slow.apply(mono, 1, 1, false, true);
    EXPECT_TRUE(slow.atRest(false, true));
}

// A reset goes through every block: what it clears is cleared, what it keeps is kept, and the
// comparison of states sees a change in any block.
TEST(BlockRest, ChannelBlocksResetAndCompareEveryBlock)
{
    ChannelBlocks blocks;
    blocks.state.envelopeDb = 12.0;
    blocks.state.gain = 0.5;
    blocks.state.outputSample = 0.25;
    blocks.tilt.x1 = 0.5f;
    blocks.detectorEq.y2 = 0.5f;
    blocks.wetEq.x2 = 0.5f;
    blocks.blackScholesPreFilter.y1 = 0.5f;
    blocks.rms.state = 0.5f;
    blocks.volatility.value = 3.0;

    auto reset = blocks;
    reset.reset();
    EXPECT_EQ(reset.state.envelopeDb, -200.0);
    EXPECT_EQ(reset.state.outputSample, 0.0);
    EXPECT_EQ(reset.state.gain, 0.5); // a reset keeps the gain
    for (const auto* filter : { &reset.tilt, &reset.detectorEq, &reset.wetEq, &reset.blackScholesPreFilter })
        EXPECT_TRUE(filter->x1 == 0.0f && filter->x2 == 0.0f && filter->y1 == 0.0f && filter->y2 == 0.0f);
    EXPECT_EQ(reset.rms.state, 0.0f);
    EXPECT_EQ(reset.volatility.value, 3.0); // kept for the processor's life

    const std::vector<std::function<void(ChannelBlocks&)>> changes = {
        [](ChannelBlocks& b) { b.state.previousWet = 1.0; },
        [](ChannelBlocks& b) { b.tilt.y2 = 1.0f; },
        [](ChannelBlocks& b) { b.detectorEq.gliding = !b.detectorEq.gliding; },
        [](ChannelBlocks& b) { b.wetEq.current[3] = 0.5f; },
        [](ChannelBlocks& b) { b.blackScholesPreFilter.x2 = -0.0f; },
        [](ChannelBlocks& b) { b.rms.coefficient = 0.5f; },
        [](ChannelBlocks& b) { b.volatility.value = 0.3; },
        [](ChannelBlocks& b) { b.state.blackScholesCache.alpha = 1.0; },
    };
    EXPECT_TRUE(blocks.sameState(blocks));
    for (std::size_t i = 0; i < changes.size(); ++i)
    {
        auto changed = blocks;
        changes[i](changed);
        EXPECT_FALSE(changed.sameState(blocks)) << "change " << i;
    }
}
