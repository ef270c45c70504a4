#include "ProcessorFixture.h"

namespace
{
constexpr int algorithmParameter = 5;
constexpr int inputGainParameter = 0;
constexpr int oversamplingParameter = 20;

float largestDifference(const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int channels)
{
    float largest = 0.0f;
    for (int c = 0; c < channels; ++c)
        for (int n = 0; n < a.getNumSamples(); ++n)
            largest = std::max(largest, std::abs(a.getSample(c, n) - b.getSample(c, n)));
    return largest;
}
} // namespace

// A host block longer than announced runs in slices; the audio must come out as if the host
// had sent the announced size.
TEST_F(ProcessorTest, OverlongBlocksSoundLikeAnnouncedBlocks)
{
    // A fresh instance prepared for 64-sample blocks renders the same sine in host blocks of
    // `hostBlock` samples.
    const auto render = [this](float oversampling, int hostBlock)
    {
        processor = std::make_unique<Processor>();
        useLayout(false);
        setParameter(oversamplingParameter, oversampling);
        setParameter(inputGainParameter, 12.0f);
        prepare(48000.0, 64);
        auto buffer = makeSine(4000, 48000.0, 440.0);
        processInBlocks(buffer, hostBlock);
        return buffer;
    };

    for (float oversampling : { 0.0f, 1.0f })
        EXPECT_EQ(largestDifference(render(oversampling, 4000), render(oversampling, 64), 2), 0.0f)
            << "oversampling " << oversampling;
}

// Algorithm values without a gain computer leave the gain where it was; a fresh instance must
// still pass its wet signal rather than mute it.
TEST_F(ProcessorTest, AlgorithmWithoutGainComputerPassesWetSignalOnFreshInstance)
{
    useLayout(false);
    setParameter(algorithmParameter, 9.0f);
    setParameter(oversamplingParameter, 0.0f);
    prepare(48000.0, 512);
    auto buffer = makeSine(9600, 48000.0, 1000.0, 0.25f);
    processInBlocks(buffer, 512);

    float peak = 0.0f;
    for (int n = 4800; n < 9600; ++n)
        peak = std::max(peak, std::abs(buffer.getSample(0, n)));
    EXPECT_NEAR(peak, std::tanh(0.25f), 0.01f);
}

// A reset request served while a fade-in is running must still restart the fade from 0.1,
// even though the block that serves it stores its fade value at the end.
TEST_F(ProcessorTest, ResetRequestRestartsRunningFade)
{
    useLayout(false);
    setParameter(oversamplingParameter, 0.0f);
    prepare(48000.0, 256);
    processor->fadeGain = 0.6;
    auto first = makeSine(256, 48000.0);
    processInBlocks(first, 256);
    const double afterFirstBlock = processor->fadeGain.load();
    ASSERT_GT(afterFirstBlock, 0.6);

    processor->resetRequested = true; // an editor request arriving while the fade runs
    auto second = makeSine(256, 48000.0);
    processInBlocks(second, 256);

    EXPECT_FALSE(processor->resetRequested.load());
    EXPECT_LT(processor->fadeGain.load(), 0.2);
}

TEST_F(ProcessorTest, FadeReturnsToExactlyOneWithinAboutATenthOfASecond)
{
    useLayout(false);
    setParameter(oversamplingParameter, 0.0f);
    prepare(48000.0, 480);
    processor->fadeGain = 0.1;

    auto buffer = makeSine(48000 / 10 * 2, 48000.0); // 200 ms
    int blocksUntilDone = 0;
    juce::MidiBuffer midi;
    for (int start = 0; start < buffer.getNumSamples(); start += 480)
    {
        juce::AudioBuffer<float> view(buffer.getArrayOfWritePointers(), 2, start, 480);
        processor->processBlock(view, midi);
        ++blocksUntilDone;
        if (processor->fadeGain.load() == 1.0)
            break;
    }
    EXPECT_EQ(processor->fadeGain.load(), 1.0);
    // Stereo: two factor steps per sample, about 115 ms from 0.1 to 1.
    EXPECT_NEAR(blocksUntilDone * 10.0, 115.0, 15.0);
}

TEST_F(ProcessorTest, MetersCapAndPeaksDecayByTheFloatFactor)
{
    std::array<double, 8> loud { 250.0, 1.0, 0.5, 0.5, 3.0, 3.0, 0.2, 0.2 };
    processor->updateMeters(loud);
    EXPECT_EQ(processor->meterValues[0].load(), 100.0f);
    EXPECT_EQ(processor->meterPeaks[1].load(), 1.0f);

    std::array<double, 8> silent {};
    processor->updateMeters(silent);
    EXPECT_EQ(processor->meterPeaks[1].load(), (float) (1.0 * (double) 0.99f));
    processor->updateMeters(silent);
    EXPECT_EQ(processor->meterPeaks[1].load(), (float) ((double) (float) (1.0 * (double) 0.99f) * (double) 0.99f));
    EXPECT_EQ(processor->meterPeaks[6].load(), 0.0f);
    EXPECT_EQ(processor->meterPeaks[7].load(), 0.0f);
}

TEST_F(ProcessorTest, SnapshotConvertsIntegersAndToggles)
{
    setParameter(algorithmParameter, 7.0f);
    setParameter(oversamplingParameter, 1.0f);
    setParameter(22, 0.0f);  // Filter DC
    setParameter(16, 0.25f); // Stereo Link (host ID "Preset")
    const auto snapshot = processor->makeParameterSnapshot();
    EXPECT_EQ(snapshot.algorithm, 7);
    EXPECT_TRUE(snapshot.oversampling);
    EXPECT_FALSE(snapshot.filterDc);
    EXPECT_EQ(snapshot.stereoLink, (double) 0.25f);
    EXPECT_EQ(snapshot.theta, 20.0);

    EXPECT_EQ(snapshotInteger(std::nanf("")), 0);
    EXPECT_EQ(snapshotInteger(1e20f), 0);
    EXPECT_EQ(snapshotInteger(-3.7f), -3);
    EXPECT_FALSE(snapshotToggle(std::nanf("")));
    EXPECT_FALSE(snapshotToggle(0.5f));
    EXPECT_TRUE(snapshotToggle(0.51f));
}

TEST_F(ProcessorTest, PreparationSizesDelayLinesAndRates)
{
    struct Case
    {
        double rate;
        int hostRate;
        std::uint64_t oversampled;
        int delayLength;
    };
    for (const auto& c : { Case { 44100.0, 44100, 176400, 4410 }, Case { 48000.0, 48000, 192000, 4800 } })
    {
        prepare(c.rate, 512);
        EXPECT_EQ(processor->hostSampleRate, c.hostRate);
        EXPECT_EQ(processor->oversampledRate, c.oversampled);
        for (const auto& delay : processor->modulatedDelays)
            EXPECT_EQ(delay.length, c.delayLength);
    }
}

TEST_F(ProcessorTest, RatesBelowOneHundredHertzOrMeaninglessLeaveBlocksUntouched)
{
    useLayout(false);
    struct Case
    {
        double rate;
        int hostRate;
    };
    for (const auto& c : { Case { 99.9, 99 }, Case { std::nan(""), 0 }, Case { -48000.0, 0 }, Case { 1e300, 0 } })
    {
        prepare(c.rate, 64);
        EXPECT_EQ(processor->hostSampleRate, c.hostRate) << c.rate;
        EXPECT_EQ(processor->oversampledRate, 4u * (std::uint64_t) c.hostRate) << c.rate;
        auto buffer = makeSine(64, 48000.0, 10.0);
        const auto original = buffer;
        processInBlocks(buffer, 64);
        EXPECT_EQ(largestDifference(buffer, original, 2), 0.0f) << c.rate;
    }
}

// A host that proposes no side-chain bus at all (not merely a disabled one) is answered like
// one with the side chain off. A VST3 host always proposes the declared buses, so only an
// in-process check reaches this case.
TEST_F(ProcessorTest, LayoutWithoutASecondInputBusIsAccepted)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(juce::AudioChannelSet::stereo());
    layout.outputBuses.add(juce::AudioChannelSet::stereo());
    EXPECT_TRUE(processor->isBusesLayoutSupported(layout));

    layout.inputBuses.getReference(0) = juce::AudioChannelSet::mono();
    EXPECT_FALSE(processor->isBusesLayoutSupported(layout));
}
