#include "ProcessorFixture.h"
#include "engine/Algorithms.h"

#include <algorithm>

namespace
{
using Access = ProcessorTestAccess;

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
        setParameter(ParameterNumber::oversampling, oversampling);
        setParameter(ParameterNumber::inputGain, 12.0f);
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
    setParameter(ParameterNumber::algorithm, 9.0f);
    setParameter(ParameterNumber::oversampling, 0.0f);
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
    setParameter(ParameterNumber::oversampling, 0.0f);
    prepare(48000.0, 256);
    Access::setFadeGain(*processor, 0.6);
    auto first = makeSine(256, 48000.0);
    processInBlocks(first, 256);
    const double afterFirstBlock = Access::fadeGain(*processor);
    ASSERT_GT(afterFirstBlock, 0.6);

    processor->editorLink().requestReset(); // an editor request arriving while the fade runs
    auto second = makeSine(256, 48000.0);
    processInBlocks(second, 256);

    EXPECT_FALSE(processor->editorLink().resetIsRequested());
    EXPECT_LT(Access::fadeGain(*processor), 0.2);
}

TEST_F(ProcessorTest, FadeReturnsToExactlyOneWithinAboutATenthOfASecond)
{
    useLayout(false);
    setParameter(ParameterNumber::oversampling, 0.0f);
    prepare(48000.0, 480);
    processor->editorLink().requestReset(); // served by the first block, which lowers the fade to 0.1

    auto buffer = makeSine(48000 / 10 * 2, 48000.0); // 200 ms
    int blocksUntilDone = 0;
    juce::MidiBuffer midi;
    for (int start = 0; start < buffer.getNumSamples(); start += 480)
    {
        juce::AudioBuffer<float> view(buffer.getArrayOfWritePointers(), 2, start, 480);
        processor->processBlock(view, midi);
        ++blocksUntilDone;
        if (Access::fadeGain(*processor) == 1.0)
            break;
    }
    EXPECT_EQ(Access::fadeGain(*processor), 1.0);
    // Stereo: two factor steps per sample, about 115 ms from 0.1 to 1.
    EXPECT_NEAR(blocksUntilDone * 10.0, 115.0, 15.0);
}

TEST_F(ProcessorTest, MetersCapAndPeaksDecayByTheFloatFactor)
{
    using namespace MeterSlot;
    std::array<double, MeterSlot::count> loud { 250.0, 1.0, 0.5, 0.5, 3.0, 3.0, 0.2, 0.2 };
    Access::updateMeters(*processor, loud);
    EXPECT_EQ(processor->editorLink().meters().value(inputPeakLeft), 100.0f);
    EXPECT_EQ(processor->editorLink().meters().peak(inputPeakRight), 1.0f);

    std::array<double, MeterSlot::count> silent {};
    Access::updateMeters(*processor, silent);
    EXPECT_EQ(processor->editorLink().meters().peak(inputPeakRight), (float) (1.0 * (double) 0.99f));
    Access::updateMeters(*processor, silent);
    EXPECT_EQ(processor->editorLink().meters().peak(inputPeakRight),
              (float) ((double) (float) (1.0 * (double) 0.99f) * (double) 0.99f));
    EXPECT_EQ(processor->editorLink().meters().peak(detectorLevelLeft), 0.0f);
    EXPECT_EQ(processor->editorLink().meters().peak(detectorLevelRight), 0.0f);
}

TEST_F(ProcessorTest, SnapshotConvertsIntegersAndToggles)
{
    setParameter(ParameterNumber::algorithm, (float) Algorithm::chaos);
    setParameter(ParameterNumber::oversampling, 1.0f);
    setParameter(ParameterNumber::filterDc, 0.0f);
    setParameter(ParameterNumber::stereoLink, 0.25f); // host ID "Preset"
    const auto snapshot = Access::makeParameterSnapshot(*processor);
    EXPECT_EQ(snapshot.algorithm, Algorithm::chaos);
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

// Each logical number reads its own parameter, of either type, as the value the host set (after
// the round trip through the normalised range). The
// table row that carries number n (not row n) gives that parameter its range.
TEST_F(ProcessorTest, EveryParameterNumberReadsItsOwnParameter)
{
    const auto& table = getParameterTable();
    const auto highest = [](const ParameterInfo& row) { return row.isInteger ? (float) row.intMaximum : row.maximum; };
    const auto initial = [](const ParameterInfo& row)
    { return row.isInteger ? (float) row.intDefault : row.defaultValue; };

    for (size_t r = 0; r < table.size(); ++r)
    {
        setParameter(table[r].number, highest(table[r]));
        for (size_t o = 0; o < table.size(); ++o)
            ASSERT_NEAR(Access::parameterValue(*processor, table[o].number),
                        o <= r ? highest(table[o]) : initial(table[o]), 1e-5f)
                << table[o].name << " after setting " << table[r].name;
    }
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
        EXPECT_EQ(Access::hostSampleRate(*processor), c.hostRate);
        EXPECT_EQ(Access::oversampledRate(*processor), c.oversampled);
        for (const auto* delay : Access::modulatedDelays(*processor))
            EXPECT_EQ(delay->length, c.delayLength);
    }
}

// A reset empties every delay line and keeps its length; the next block starts the lines from
// there (at the processing rate it runs at) without emptying them again.
TEST_F(ProcessorTest, AResetEmptiesTheDelayLinesAndKeepsTheirLength)
{
    useLayout(false);
    setParameter(ParameterNumber::oversampling, 0.0f);
    setParameter(ParameterNumber::algorithm, (float) Algorithm::chaos);
    prepare(48000.0, 256);
    auto sound = makeSine(4096, 48000.0);
    processInBlocks(sound, 256);
    const auto delays = Access::modulatedDelays(*processor);
    ASSERT_TRUE(
        std::any_of(delays.begin(), delays.end(),
                    [](const ModulatedDelay* d)
                    { return std::any_of(d->buffer.begin(), d->buffer.end(), [](float s) { return s != 0.0f; }); }));

    Access::resetDspState(*processor);
    for (const auto* delay : delays)
    {
        EXPECT_EQ(delay->length, 4800);
        EXPECT_EQ(delay->buffer.size(), 4800u);
        EXPECT_TRUE(std::all_of(delay->buffer.begin(), delay->buffer.end(), [](float s) { return s == 0.0f; }));
        EXPECT_EQ(delay->writeIndex, 0);
        EXPECT_EQ(delay->phase, 0.0f);
        EXPECT_EQ(delay->lastOutput, 0.0f);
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
        EXPECT_EQ(Access::hostSampleRate(*processor), c.hostRate) << c.rate;
        EXPECT_EQ(Access::oversampledRate(*processor), 4u * (std::uint64_t) c.hostRate) << c.rate;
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

// A block of one channel runs the chain on channel 0 alone: its output is what either channel of
// a stereo block with the same signal on both gives (up to rounding), the meters of channel 1
// stay 0 and the fade advances once per sample rather than once per channel and sample.
TEST_F(ProcessorTest, OneChannelBlocksRunChannelZeroAlone)
{
    constexpr double rate = 48000.0;
    constexpr int samples = 2048;
    const auto run = [&](int channels)
    {
        processor = std::make_unique<Processor>();
        useLayout(false);
        setParameter(ParameterNumber::oversampling, 0.0f);
        setParameter(ParameterNumber::inputGain, 12.0f);
        prepare(rate, samples);
        auto buffer = makeSine(samples, rate, 220.0, 0.8f);
        buffer.copyFrom(1, 0, buffer, 0, 0, samples);
        Access::setFadeGain(*processor, 0.1);
        juce::dsp::AudioBlock<float> block(buffer.getArrayOfWritePointers(), (size_t) channels, (size_t) samples);
        Access::processDsp(*processor, block, block, rate, true);
        return buffer;
    };

    const auto stereo = run(2);
    const double stereoFade = Access::fadeGain(*processor);
    const auto mono = run(1);
    const double monoFade = Access::fadeGain(*processor);

    for (int n = 0; n < samples; ++n)
    {
        ASSERT_NEAR(mono.getSample(0, n), stereo.getSample(0, n), 1e-6f) << n;
        ASSERT_EQ(stereo.getSample(1, n), stereo.getSample(0, n)) << n;
    }
    EXPECT_GT(processor->editorLink().meters().value(MeterSlot::inputPeakLeft), 0.0f);
    for (int slot : { MeterSlot::inputPeakRight, MeterSlot::outputPeakRight, MeterSlot::gainReductionRight })
        EXPECT_EQ(processor->editorLink().meters().value(slot), 0.0f) << slot;
    const double g = 1.0 + (1.0 - std::exp(-1.0 / (0.1 * rate)));
    EXPECT_NEAR(monoFade, 0.1 * std::pow(g, samples), 1e-9);
    EXPECT_NEAR(stereoFade, 0.1 * std::pow(g, 2 * samples), 1e-9);
}
