#include "AllocationCounter.h"
#include "HostFixture.h"
#include "Vst3Component.h"

#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/vst/ivstcomponent.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

// While a host runs blocks, nothing on the audio thread may allocate or free memory: not the
// plug-in's processing and not the framework's VST3 wrapper around it. The blocks run through
// the built bundle with both input buses active, in every algorithm, with oversampling and the
// external side chain on and off, parameter changes arriving with the blocks as a host sends them.
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
constexpr int warmUpBlocks = 4;
constexpr int blocksPerSetting = 8;
constexpr int algorithms[] = { 1, 2, 3, 4, 5, 6, 7, 15 };

// A state stream that writes into memory reserved beforehand: whatever is allocated while the
// component writes its state into it is the component's own doing.
class PreallocatedStream : public Steinberg::IBStream
{
public:
    explicit PreallocatedStream(size_t capacity) : bytes(capacity) {}

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID, void** object) override
    {
        *object = nullptr;
        return Steinberg::kNoInterface;
    }
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

    Steinberg::tresult PLUGIN_API read(void*, Steinberg::int32, Steinberg::int32* numBytesRead) override
    {
        if (numBytesRead != nullptr)
            *numBytesRead = 0;
        return Steinberg::kResultFalse;
    }
    Steinberg::tresult PLUGIN_API write(void* buffer, Steinberg::int32 numBytes,
                                        Steinberg::int32* numBytesWritten) override
    {
        if (numBytes < 0 || (size_t) numBytes > bytes.size() - used)
            return Steinberg::kResultFalse;
        std::memcpy(bytes.data() + used, buffer, (size_t) numBytes);
        used += (size_t) numBytes;
        if (numBytesWritten != nullptr)
            *numBytesWritten = numBytes;
        return Steinberg::kResultOk;
    }
    Steinberg::tresult PLUGIN_API seek(Steinberg::int64, Steinberg::int32, Steinberg::int64*) override
    {
        return Steinberg::kResultFalse;
    }
    Steinberg::tresult PLUGIN_API tell(Steinberg::int64* position) override
    {
        *position = (Steinberg::int64) used;
        return Steinberg::kResultOk;
    }

    size_t size() const { return used; }

private:
    std::vector<char> bytes;
    size_t used = 0;
};

struct Counts
{
    long allocations = 0;
    long frees = 0;
};
} // namespace

class BundleAllocations : public HostFixture
{
protected:
    // Prepares with a stereo side chain and fills one block of input: different sines on the
    // main pair and on the side chain, so every detector path has something to work on.
    void prepareWithSideChain()
    {
        prepare(sampleRate, blockSize, stereoLayout());
        auto& instance = plugin->instance();
        ASSERT_EQ(instance.getTotalNumInputChannels(), 4) << "the side chain is not active";

        input.setSize(std::max(instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels()), blockSize);
        input.clear();
        for (int channel = 0; channel < 4; ++channel)
        {
            const double hz = channel < 2 ? 997.0 : 131.0;
            for (int n = 0; n < blockSize; ++n)
                input.setSample(channel, n,
                                0.5f * (float) std::sin(2.0 * juce::MathConstants<double>::pi * hz * n / sampleRate));
        }
        block.makeCopyOf(input);
        processBlocks(warmUpBlocks);
    }

    // Runs blocks the way a host's audio callback does, with every buffer in place beforehand,
    // and counts what the calls allocate and free on this thread.
    Counts processBlocks(int count)
    {
        auto& instance = plugin->instance();
        ScopedAllocationCount counter;
        for (int index = 0; index < count; ++index)
        {
            for (int channel = 0; channel < input.getNumChannels(); ++channel)
                block.copyFrom(channel, 0, input, channel, 0, blockSize);
            instance.processBlock(block, midi);
        }
        return { counter.allocations(), counter.frees() };
    }

    juce::AudioBuffer<float> input;
    juce::AudioBuffer<float> block;
    juce::MidiBuffer midi;
};

TEST_F(BundleAllocations, BlocksAllocateAndFreeNothingWithBothBusesInEverySetting)
{
    prepareWithSideChain();

    for (bool oversampling : { false, true })
        for (bool externalSideChain : { false, true })
            for (int algorithm : algorithms)
            {
                // Set like automation from the host: the values reach the plug-in with the next block.
                setParameter("Oversampling", oversampling ? 1.0 : 0.0);
                setParameter("Ext Side Chain", externalSideChain ? 1.0 : 0.0);
                setParameter("Algorithm", algorithm);

                const auto counts = processBlocks(blocksPerSetting);
                const auto setting = testing::Message()
                                     << "algorithm " << algorithm << ", oversampling " << oversampling
                                     << ", external side chain " << externalSideChain;
                EXPECT_EQ(counts.allocations, 0) << setting;
                EXPECT_EQ(counts.frees, 0) << setting;
            }
}

// Without this a count of zero could only mean that the bundle's calls never reach the counter.
TEST_F(BundleAllocations, TheCounterSeesTheBundlesOwnAllocations)
{
    auto* component = vst3ComponentOf(plugin->instance());
    ASSERT_NE(component, nullptr);

    PreallocatedStream stream(1 << 20);
    Counts counts;
    {
        ScopedAllocationCount counter;
        ASSERT_EQ(component->getState(&stream), Steinberg::kResultOk);
        counts = { counter.allocations(), counter.frees() };
    }
    EXPECT_GT(stream.size(), 0u);
    EXPECT_GT(counts.allocations, 0);
    EXPECT_GT(counts.frees, 0);
}
