#include "AllocationCounter.h"
#include "ProcessorFixture.h"
#include "engine/Algorithms.h"

// The audio thread must not allocate or free: not on ordinary blocks, not on the first block after a
// reset or an oversampling switch (delay lines resize there), not on over-long host blocks.
namespace
{
// Every named algorithm and one number without a gain computer.
constexpr int algorithmNumbers[] = { Algorithm::classic, Algorithm::log2,         Algorithm::linear,
                                     Algorithm::linLog,  Algorithm::logLin,       Algorithm::analog,
                                     Algorithm::chaos,   Algorithm::blackScholes, 9 };
} // namespace

class RealTimeSafety : public ProcessorTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(RealTimeSafety, ProcessingAllocatesNothing)
{
    const bool oversampling = GetParam();
    useLayout(true);
    setParameter(ParameterNumber::oversampling, oversampling ? 1.0f : 0.0f);
    prepare(48000.0, 256);

    for (int algorithm : algorithmNumbers)
    {
        setParameter(ParameterNumber::algorithm, (float) algorithm);
        processor->editorLink().requestReset();
        auto buffer = makeSine(1024, 48000.0);

        ScopedAllocationCount counter;
        processInBlocks(buffer, 256);
        EXPECT_EQ(counter.allocations(), 0) << "algorithm " << algorithm;
        EXPECT_EQ(counter.frees(), 0) << "algorithm " << algorithm;
    }
}

TEST_P(RealTimeSafety, SwitchingOversamplingAndLongBlocksAllocateNothing)
{
    const bool startOn = GetParam();
    useLayout(false);
    setParameter(ParameterNumber::algorithm, (float) Algorithm::chaos); // the delay lines are resized on a first block
    setParameter(ParameterNumber::oversampling, startOn ? 1.0f : 0.0f);
    prepare(44100.0, 128);

    auto warmUp = makeSine(512, 44100.0);
    processInBlocks(warmUp, 128);

    setParameter(ParameterNumber::oversampling, startOn ? 0.0f : 1.0f);
    auto afterSwitch = makeSine(1000, 44100.0);

    ScopedAllocationCount counter;
    processInBlocks(afterSwitch, 1000); // longer than the prepared block size
    EXPECT_EQ(counter.allocations(), 0);
    EXPECT_EQ(counter.frees(), 0);
}

// Coming to rest in silence, and resting there, allocates nothing either.
TEST_P(RealTimeSafety, RestingInSilenceAllocatesNothing)
{
    useLayout(true);
    setParameter(ParameterNumber::oversampling, GetParam() ? 1.0f : 0.0f);
    prepare(48000.0, 256);
    auto sound = makeSine(4096, 48000.0);
    processInBlocks(sound, 256);

    juce::AudioBuffer<float> silence(sound.getNumChannels(), 48000);
    silence.clear();
    ScopedAllocationCount counter;
    processInBlocks(silence, 256);
    EXPECT_EQ(counter.allocations(), 0);
    EXPECT_EQ(counter.frees(), 0);
}

INSTANTIATE_TEST_SUITE_P(Oversampling, RealTimeSafety, ::testing::Values(false, true),
                         [](const auto& testInfo) { return testInfo.param ? "On" : "Off"; });
