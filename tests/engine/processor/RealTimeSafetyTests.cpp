#include "AllocationCounter.h"
#include "ProcessorFixture.h"

// The audio thread must not allocate or free: not on ordinary blocks, not on the first block after a
// reset or an oversampling switch (delay lines resize there), not on over-long host blocks.
namespace
{
constexpr int algorithmNumbers[] = { 1, 2, 3, 4, 5, 6, 7, 15, 9 };
constexpr int algorithmParameter = 5;
constexpr int oversamplingParameter = 20;
} // namespace

class RealTimeSafety : public ProcessorTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(RealTimeSafety, ProcessingAllocatesNothing)
{
    const bool oversampling = GetParam();
    useLayout(true);
    setParameter(oversamplingParameter, oversampling ? 1.0f : 0.0f);
    prepare(48000.0, 256);

    for (int algorithm : algorithmNumbers)
    {
        setParameter(algorithmParameter, (float) algorithm);
        processor->resetRequested = true;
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
    setParameter(algorithmParameter, 7.0f); // the delay lines are resized on a first block
    setParameter(oversamplingParameter, startOn ? 1.0f : 0.0f);
    prepare(44100.0, 128);

    auto warmUp = makeSine(512, 44100.0);
    processInBlocks(warmUp, 128);

    setParameter(oversamplingParameter, startOn ? 0.0f : 1.0f);
    auto afterSwitch = makeSine(1000, 44100.0);

    ScopedAllocationCount counter;
    processInBlocks(afterSwitch, 1000); // longer than the prepared block size
    EXPECT_EQ(counter.allocations(), 0);
    EXPECT_EQ(counter.frees(), 0);
}

INSTANTIATE_TEST_SUITE_P(Oversampling, RealTimeSafety, ::testing::Values(false, true),
                         [](const auto& testInfo) { return testInfo.param ? "On" : "Off"; });
