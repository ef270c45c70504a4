#include "AudioTestSupport.h"

// Where the detector listens and how the channels share their gains, checked by the settled
// reduction they lead to with steady inputs.
namespace
{
constexpr double theta = 4.0;

double staticReduction(double levelDb)
{
    return levelDb <= -24.0 ? 0.0 : (levelDb + 24.0) * (1.0 - 1.0 / theta);
}

struct Settled
{
    double left;
    double right;
};
} // namespace

class Topology : public HostFixture
{
protected:
    // The settled reduction of each channel for steady levels on the left and right inputs.
    Settled settle(double leftDb, double rightDb)
    {
        prepare(48000.0, 512, stereoLayout(juce::AudioChannelSet::disabled()));
        juce::AudioBuffer<float> input(2, 48000);
        juce::FloatVectorOperations::fill(input.getWritePointer(0), (float) gainOf(leftDb), input.getNumSamples());
        juce::FloatVectorOperations::fill(input.getWritePointer(1), (float) gainOf(rightDb), input.getNumSamples());
        const auto output = process(input);
        const int last = output.getNumSamples() - 1;
        return { -appliedGainDb(output.getSample(0, last), gainOf(leftDb)),
                 -appliedGainDb(output.getSample(1, last), gainOf(rightDb)) };
    }
};

// Fully linked, both channels take the larger gain: the quieter channel, which is not reduced,
// holds the louder one back from reduction too. Unlinked, each keeps its own.
TEST_F(Topology, StereoLinkSharesTheLargerGain)
{
    setNeutral(*plugin);
    setParameter("Theta", theta);
    setParameter("Stereo Link", 1.0);
    const auto linked = settle(-6.0, -30.0);
    EXPECT_NEAR(linked.left, 0.0, 0.05);
    EXPECT_NEAR(linked.right, 0.0, 0.05);

    plugin = loadSinewhorl();
    ASSERT_NE(plugin, nullptr);
    setNeutral(*plugin);
    setParameter("Theta", theta);
    setParameter("Stereo Link", 0.0);
    const auto unlinked = settle(-6.0, -30.0);
    EXPECT_NEAR(unlinked.left, staticReduction(-6.0), 0.05);
    EXPECT_NEAR(unlinked.right, 0.0, 0.05);
}

// With the feedback switch on, the detector hears the processed signal of the sample before,
// raised by the side-chain gain G: at a steady level L the reduction R satisfies
// R = (L - R + G + 24)(1 - 1/theta).
TEST_F(Topology, FeedbackDetectorHearsTheReducedSignal)
{
    for (double sideChainGainDb : { 0.0, 12.0 })
    {
        plugin = loadSinewhorl();
        ASSERT_NE(plugin, nullptr);
        setNeutral(*plugin);
        setParameter("Theta", theta);
        setParameter("Allow Feedback", 1.0);
        setParameter("Side Chain Gain", sideChainGainDb);
        const auto settled = settle(-6.0, -6.0);

        const double slope = 1.0 - 1.0 / theta;
        const double expected = (-6.0 + sideChainGainDb + 24.0) * slope / (1.0 + slope);
        EXPECT_NEAR(settled.left, expected, 0.05) << "side-chain gain " << sideChainGainDb;
        EXPECT_NEAR(settled.right, expected, 0.05) << "side-chain gain " << sideChainGainDb;
    }
}

// Output Gain and Internal Trim act after the detector: they scale the result, not the reduction.
TEST_F(Topology, OutputGainAndTrimScaleTheProcessedSignal)
{
    setNeutral(*plugin);
    setParameter("Theta", theta);
    setParameter("Output Gain", -6.0);
    setParameter("Internal Trim", 0.5);
    const auto settled = settle(-12.0, -12.0);
    const double scaling = -6.0 + decibels(0.5);
    EXPECT_NEAR(settled.left, staticReduction(-12.0) - scaling, 0.05);
}
