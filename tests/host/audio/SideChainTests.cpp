#include "AudioTestSupport.h"

// Which signal the detector hears: the external key when "Ext Side Chain" is on and a key is
// connected, the main input otherwise.
namespace
{
constexpr double theta = 4.0;
constexpr double quietDb = -30.0; // below the threshold: no reduction of its own
constexpr double loudDb = -6.0;   // (-6 + 24)(1 - 1/4) = 13.5 dB of reduction

double reductionOf(double levelDb)
{
    return levelDb <= -24.0 ? 0.0 : (levelDb + 24.0) * (1.0 - 1.0 / theta);
}
} // namespace

class SideChain : public HostFixture, public ::testing::WithParamInterface<bool>
{
protected:
    // The settled reduction of the main channels, main at `mainDb`, the key (if any) at `keyDb`.
    std::array<double, 2> settledReduction(const juce::AudioChannelSet& keyLayout, double mainDb, double keyDb,
                                           bool external, double sideChainGainDb = 0.0)
    {
        setNeutral(*plugin, GetParam());
        setParameter("Theta", theta);
        setParameter("Ext Side Chain", external ? 1.0 : 0.0);
        setParameter("Side Chain Gain", sideChainGainDb);
        prepare(48000.0, 512, stereoLayout(keyLayout));

        const double main = gainOf(mainDb);
        const auto key = constantSignal(gainOf(keyDb), 48000.0, 0.5, std::max(1, keyLayout.size()));
        const auto output = process(constantSignal(main, 48000.0, 0.5), &key);
        const int last = output.getNumSamples() - 1;
        return { -appliedGainDb(output.getSample(0, last), main), -appliedGainDb(output.getSample(1, last), main) };
    }
};

TEST_P(SideChain, StereoKeyDrivesTheReduction)
{
    for (double reduction : settledReduction(juce::AudioChannelSet::stereo(), quietDb, loudDb, true))
        EXPECT_NEAR(reduction, reductionOf(loudDb), 0.05);
}

TEST_P(SideChain, KeyIsIgnoredWhileExternalSideChainIsOff)
{
    for (double reduction : settledReduction(juce::AudioChannelSet::stereo(), quietDb, loudDb, false))
        EXPECT_NEAR(reduction, 0.0, 0.05);
}

TEST_P(SideChain, SideChainGainShiftsTheThreshold)
{
    // A key at -30 dB raised by 24 dB is heard at -6 dB.
    for (double reduction : settledReduction(juce::AudioChannelSet::stereo(), quietDb, quietDb, true, 24.0))
        EXPECT_NEAR(reduction, reductionOf(quietDb + 24.0), 0.05);
}

TEST_P(SideChain, WithoutAKeyTheMainInputDrivesIt)
{
    for (double reduction : settledReduction(juce::AudioChannelSet::disabled(), loudDb, quietDb, true))
        EXPECT_NEAR(reduction, reductionOf(loudDb), 0.05);
}

// A mono key is accepted as a layout, so it is used: it drives both channels.
TEST_P(SideChain, MonoKeyDrivesBothChannels)
{
    for (double reduction : settledReduction(juce::AudioChannelSet::mono(), quietDb, loudDb, true))
        EXPECT_NEAR(reduction, reductionOf(loudDb), 0.05);
}

// Turning the external key on while audio runs (oversampled, the key's own oversampler has sat
// idle until then) hands the detector over to the key within a few milliseconds.
TEST_P(SideChain, SwitchingToTheKeyWhileRunning)
{
    setNeutral(*plugin, GetParam());
    setParameter("Theta", theta);
    prepare(48000.0, 512, stereoLayout(juce::AudioChannelSet::stereo()));

    const double main = gainOf(quietDb);
    const auto input = constantSignal(main, 48000.0, 0.3);
    const auto key = constantSignal(gainOf(loudDb), 48000.0, 0.3);
    auto before = process(input, &key);
    EXPECT_NEAR(-appliedGainDb(before.getSample(0, before.getNumSamples() - 1), main), 0.0, 0.05);

    setParameter("Ext Side Chain", 1.0);
    const auto after = process(input, &key);
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_NEAR(-appliedGainDb(after.getSample(channel, after.getNumSamples() - 1), main), reductionOf(loudDb),
                    0.05);
}

INSTANTIATE_TEST_SUITE_P(Oversampling, SideChain, ::testing::Values(false, true),
                         [](const auto& testInfo) { return testInfo.param ? "On" : "Off"; });
