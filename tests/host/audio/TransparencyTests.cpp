/*
 * Checks that the plug-in leaves audio alone where it must. A fully dry mix returns the input bit
 * for bit, silence stays exactly silent for the listed algorithms with and without oversampling,
 * and a loud burst fed back at high gain dies away. Each case loads a fresh instance, so no state
 * carries over between algorithms.
 */
#include "AudioTestSupport.h"

namespace
{
// The algorithms the silence test walks through, in this order.
constexpr int everyAlgorithm[] = { 1, 2, 3, 4, 5, 6, 7, 15, 9 };
}

using Transparency = HostFixture;

// With the mix fully dry from the start, the output is the input sample for sample, whatever
// the curve does to the (unused) wet signal.
TEST_F(Transparency, DryMixGivesTheInputBack)
{
    for (int algorithm : { 1, 6, 7, 15 })
    {
        plugin = loadSinewhorl();
        ASSERT_NE(plugin, nullptr);
        setNeutral(*plugin);
        setParameter("Mix Wet", 0.0);
        // Input Gain at +24 dB drives the unused wet path hard, so any leak of it into a dry mix
        // would show.
        setParameter("Input Gain", 24.0);
        setParameter("Algorithm", algorithm);
        prepare(48000.0, 256);

        // Sample-for-sample equality is asserted, so the first differing sample stops the run and
        // reports where it is.
        const auto input = signalOf(SignalKind::whiteNoise, 48000.0, 0.5, 0.9);
        const auto output = process(input);
        for (int c = 0; c < 2; ++c)
            for (int n = 0; n < input.getNumSamples(); ++n)
                ASSERT_EQ(output.getSample(c, n), input.getSample(c, n))
                    << "algorithm " << algorithm << ", channel " << c << ", sample " << n;
    }
}

class SilenceForEveryAlgorithm : public HostFixture, public ::testing::WithParamInterface<bool>
{
};

TEST_P(SilenceForEveryAlgorithm, SilenceInGivesSilenceOut)
{
    for (int algorithm : everyAlgorithm)
    {
        plugin = loadSinewhorl();
        ASSERT_NE(plugin, nullptr);
        // Only the algorithm and oversampling are set here, so every other parameter keeps the
        // value a freshly loaded instance starts with.
        setParameter("Algorithm", algorithm);
        setParameter("Oversampling", GetParam() ? 1.0 : 0.0);
        prepare(44100.0, 512);

        const auto output = process(signalOf(SignalKind::silence, 44100.0, 0.5, 0.0));
        // The peak must be exactly zero, not merely small.
        for (const auto& channel : measureChannels(output))
            EXPECT_EQ(channel.peak, 0.0) << "algorithm " << algorithm;
    }
}

INSTANTIATE_TEST_SUITE_P(Oversampling, SilenceForEveryAlgorithm, ::testing::Values(false, true),
                         [](const auto& testInfo) { return testInfo.param ? "On" : "Off"; });

// Fed back at high gain, a loud burst must still die away once the input stops.
TEST_F(Transparency, LoudBurstWithHighFeedbackDecays)
{
    for (int algorithm : { 1, 6, 7, 15 })
    {
        plugin = loadSinewhorl();
        ASSERT_NE(plugin, nullptr);
        setParameter("Algorithm", algorithm);
        setParameter("Feedback", 0.95);
        setParameter("Allow Feedback", 1.0);
        setParameter("Input Gain", 12.0);
        prepare(48000.0, 512);

        auto input = signalOf(SignalKind::whiteNoise, 48000.0, 3.0, 1.0);
        // 9600 samples at 48 kHz is 0.2 s of noise. Of the 3 s (144000 samples), the last 24000
        // (0.5 s) are measured, starting 2.3 s after the input stopped.
        for (int c = 0; c < 2; ++c)
            input.clear(c, 9600, input.getNumSamples() - 9600); // 0.2 s burst, then silence

        const auto output = process(input);
        for (const auto& channel : measureChannels(output, output.getNumSamples() - 24000))
            EXPECT_LT(toDecibels(channel.peak), -120.0) << "algorithm " << algorithm;
    }
}
