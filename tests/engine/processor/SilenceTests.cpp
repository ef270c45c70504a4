#include "ProcessorFixture.h"
#include "engine/Algorithms.h"

// A processor that has come to rest in silence skips its work on silent blocks; the reference
// renders (tests/host/golden) show that the output stays the same bits. Here: which settings
// come to rest, and that anything that would move the state keeps the work going.
namespace
{
using Access = ProcessorTestAccess;

juce::AudioBuffer<float> silence(const juce::AudioProcessor& processor, int samples)
{
    juce::AudioBuffer<float> buffer(
        std::max(processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()), samples);
    buffer.clear();
    return buffer;
}
} // namespace

class SilenceAtRest : public ProcessorTest
{
protected:
    static constexpr double rate = 48000.0;
    static constexpr int block = 512;

    // Sound, then `silentSeconds` of silence; answers whether the next silent block is skipped.
    bool restsAfter(double silentSeconds)
    {
        prepare(rate, block);
        auto sound = makeSine(block * 20, rate, 440.0, 0.7f);
        processInBlocks(sound, block);
        auto quiet = silence(*processor, (int) (silentSeconds * rate));
        processInBlocks(quiet, block);
        auto next = silence(*processor, block);
        return Access::chainSkipsSilentBlock(*processor, next);
    }
};

// Which algorithms come to rest in silence: all but "Log2", whose envelope alternates between the
// threshold and one release step above it, "Chaos", whose delay lines keep turning, and
// "Black-Scholes", whose detector pre-filter keeps cycling just above the smallest float.
TEST_F(SilenceAtRest, WhichAlgorithmsComeToRest)
{
    struct Case
    {
        int algorithm;
        bool rests;
    };
    const Case cases[] = {
        { Algorithm::classic, true }, { Algorithm::log2, false },         { Algorithm::linear, true },
        { Algorithm::linLog, true },  { Algorithm::logLin, true },        { Algorithm::analog, true },
        { Algorithm::chaos, false },  { Algorithm::blackScholes, false }, { 9, true },
    };
    for (bool oversampling : { false, true })
        for (const auto& c : cases)
        {
            processor = std::make_unique<Processor>();
            useLayout(false);
            setParameter(ParameterNumber::algorithm, (float) c.algorithm);
            setParameter(ParameterNumber::oversampling, oversampling ? 1.0f : 0.0f);
            EXPECT_EQ(restsAfter(10.0), c.rests)
                << algorithmName(c.algorithm) << " " << c.algorithm << (oversampling ? " 4x" : " 1x");
        }
}

TEST_F(SilenceAtRest, MovingStateKeepsTheWorkGoing)
{
    useLayout(true);
    setParameter(ParameterNumber::oversampling, 1.0f);
    ASSERT_TRUE(restsAfter(4.0));

    auto quiet = silence(*processor, block);
    Access::setFadeGain(*processor, 0.5); // a fade under way
    EXPECT_FALSE(Access::chainSkipsSilentBlock(*processor, quiet));
    Access::setFadeGain(*processor, 1.0);
    EXPECT_TRUE(Access::chainSkipsSilentBlock(*processor, quiet));

    setParameter(ParameterNumber::outputGain, -3.0f); // smoothing toward a new target
    EXPECT_FALSE(Access::chainSkipsSilentBlock(*processor, quiet));
    setParameter(ParameterNumber::outputGain, 0.0f);

    setParameter(ParameterNumber::feedbackTilt, 2.0f); // a redesign due
    EXPECT_FALSE(Access::chainSkipsSilentBlock(*processor, quiet));
    setParameter(ParameterNumber::feedbackTilt, 0.0f);

    quiet.setSample(1, 100, -0.0f); // not +0: processed
    EXPECT_FALSE(Access::chainSkipsSilentBlock(*processor, quiet));
    quiet.setSample(1, 100, 0.0f);

    setParameter(ParameterNumber::extSideChain, 1.0f); // a key that is not silent
    quiet.setSample(2, 10, 0.25f);
    EXPECT_FALSE(Access::chainSkipsSilentBlock(*processor, quiet));
}

// A skipped block still publishes its meters: the held peaks keep falling. The output filters
// still run unless they rest as well: after sound, the DC stage holds a residue below the level
// at which it flushes its integrators, which it keeps putting out.
TEST_F(SilenceAtRest, SkippedBlocksPublishTheMetersAndRunTheOutputFilters)
{
    for (bool filterDc : { false, true })
    {
        processor = std::make_unique<Processor>();
        useLayout(false);
        setParameter(ParameterNumber::filterDc, filterDc ? 1.0f : 0.0f);
        ASSERT_TRUE(restsAfter(4.0));
        EXPECT_EQ(Access::outputFiltersRest(*processor), !filterDc);
        auto& meters = processor->editorLink().meters();
        meters.publishPeak(MeterSlot::inputPeakLeft, 0.5f);
        meters.publishValue(MeterSlot::outputPeakRight, 0.25f);

        auto before = silence(*processor, block);
        processInBlocks(before, block);
        auto quiet = silence(*processor, block);
        processInBlocks(quiet, block);

        EXPECT_EQ(meters.peak(MeterSlot::inputPeakLeft),
                  (float) ((double) (float) (0.5 * (double) 0.99f) * (double) 0.99f));
        EXPECT_EQ(meters.value(MeterSlot::outputPeakRight), 0.0f);
        for (int channel = 0; channel < 2; ++channel)
            for (int n = 0; n < block; ++n)
            {
                ASSERT_LT(std::abs(quiet.getSample(channel, n)), 1.0e-7f) << filterDc;
                ASSERT_EQ(quiet.getSample(channel, n) == 0.0f, !filterDc) << filterDc;
            }
    }
}
