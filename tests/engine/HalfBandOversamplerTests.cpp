#include "engine/HalfBandOversampler.h"
#include "processor/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>

// The project's oversampler stands in for the framework's at the processor's settings (two
// channels, two stages, half-band equiripple FIR, maximum quality, no integer latency): every
// sample it hands out, up-sampled and down-sampled, must be the framework's to the bit, for
// any signal and any sequence of block sizes and resets, on the SIMD path and the scalar one,
// with and without denormals flushed.
namespace
{
using Reference = juce::dsp::Oversampling<float>;

constexpr std::size_t channels = 2;
constexpr std::size_t stageCount = 2;
constexpr int maximumBlock = 512;
constexpr int signalLength = 3000;

Reference makeReference()
{
    return Reference(channels, stageCount, Reference::filterHalfBandFIREquiripple, true, false);
}

using Signal = std::vector<std::vector<float>>; // [channel][sample]

Signal makeSignal(const std::function<float(int channel, int sample)>& value)
{
    Signal signal(channels, std::vector<float>(signalLength));
    for (std::size_t c = 0; c < channels; ++c)
        for (int n = 0; n < signalLength; ++n)
            signal[c][(std::size_t) n] = value((int) c, n);
    return signal;
}

Signal noise(float amplitude)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> uniform(-amplitude, amplitude);
    return makeSignal([&](int, int) { return uniform(random); });
}

constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float smallestSubnormal = std::numeric_limits<float>::denorm_min();
constexpr float largest = std::numeric_limits<float>::max();

struct SignalCase
{
    const char* name;
    std::function<Signal()> make;
};

const std::vector<SignalCase>& signalCases()
{
    static const std::vector<SignalCase> cases {
        { "noise", [] { return noise(1.0f); } },
        { "silence", [] { return makeSignal([](int, int) { return 0.0f; }); } },
        { "negative zero", [] { return makeSignal([](int, int) { return -0.0f; }); } },
        { "impulses", [] { return makeSignal([](int c, int n) { return n % 701 == 3 + c ? 1.0f : 0.0f; }); } },
        { "full-scale square",
          [] { return makeSignal([](int c, int n) { return (n / (3 + c)) % 2 ? 1.0f : -1.0f; }); } },
        { "near the float limit",
          [] { return makeSignal([](int, int n) { return n % 5 == 0 ? largest : -largest / 3.0f; }); } },
        { "subnormals",
          [] { return makeSignal([](int c, int n) { return (float) ((n * 7 + c) % 13 - 6) * smallestSubnormal; }); } },
        { "tiny noise", [] { return noise(1.0e-36f); } },
        { "infinities",
          [] { return makeSignal([](int, int n) { return n == 100   ? infinity
                                                         : n == 900 ? -infinity
                                                                    : 0.0f; }); } },
        { "NaN bursts", [] { return makeSignal([](int c, int n) { return n % 997 == 7 * c ? nan : 0.25f; }); } },
    };
    return cases;
}

struct PlanCase
{
    const char* name;
    std::vector<int> blocks; // used in turn until the signal ends
    int resetBeforeBlock = -1;
    int prepared = maximumBlock; // the largest block announced at preparation
};

const std::vector<PlanCase>& planCases()
{
    static const std::vector<PlanCase> cases {
        { "blocks of 1", { 1 } },
        { "blocks of 7", { 7 } },
        { "blocks of 13", { 13 } },
        { "largest blocks", { maximumBlock } },
        { "odd prepared size, full blocks", { 37 }, -1, 37 },
        { "varying blocks", { 1, 3, maximumBlock, 100, 8, 9, 16, 17, 2, 255 } },
        { "reset mid-stream", { 64, 33 }, 20 },
    };
    return cases;
}

std::uint32_t bitsOf(float x)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// Identical bits: NaN payloads and the sign of zero included.
bool sameSample(float a, float b)
{
    return bitsOf(a) == bitsOf(b);
}

std::string compareBlocks(const juce::dsp::AudioBlock<float>& ours, const juce::dsp::AudioBlock<float>& theirs,
                          const char* what, int block)
{
    if (ours.getNumChannels() != theirs.getNumChannels() || ours.getNumSamples() != theirs.getNumSamples())
        return std::string(what) + " block shape differs at block " + std::to_string(block);
    for (std::size_t c = 0; c < ours.getNumChannels(); ++c)
        for (std::size_t n = 0; n < ours.getNumSamples(); ++n)
            if (!sameSample(ours.getSample((int) c, (int) n), theirs.getSample((int) c, (int) n)))
                return std::string(what) + " differs at block " + std::to_string(block) + ", channel " +
                       std::to_string(c) + ", sample " + std::to_string(n) + ": " +
                       std::to_string(bitsOf(ours.getSample((int) c, (int) n))) + " vs " +
                       std::to_string(bitsOf(theirs.getSample((int) c, (int) n))) + " (bits)";
    return {};
}

// Between up- and down-sampling the processor works on the up-sampled block in place; a small
// non-linear change stands in for it, so down-sampling reads what the caller left there.
void processInPlace(juce::dsp::AudioBlock<float> block)
{
    for (std::size_t c = 0; c < block.getNumChannels(); ++c)
    {
        auto* samples = block.getChannelPointer(c);
        for (std::size_t n = 0; n < block.getNumSamples(); ++n)
            samples[n] = samples[n] * 0.75f - samples[n] * samples[n] * 0.125f;
    }
}

// Runs the signal through both oversamplers with the given plan and input channel count;
// empty when every block matched.
template <typename Lanes> std::string compareRuns(const Signal& signal, const PlanCase& plan, std::size_t inputChannels)
{
    auto reference = makeReference();
    BasicHalfBandOversampler<Lanes> ours(channels, stageCount);
    reference.initProcessing((std::size_t) plan.prepared);
    ours.initProcessing((std::size_t) plan.prepared);

    Signal ourSignal = signal, theirSignal = signal;
    int block = 0;
    for (int start = 0; start < signalLength; ++block)
    {
        const int size = std::min(plan.blocks[(std::size_t) block % plan.blocks.size()], signalLength - start);
        if (block == plan.resetBeforeBlock)
        {
            reference.reset();
            ours.reset();
        }
        float* ourPointers[channels] = { ourSignal[0].data() + start, ourSignal[1].data() + start };
        float* theirPointers[channels] = { theirSignal[0].data() + start, theirSignal[1].data() + start };
        juce::dsp::AudioBlock<float> ourBlock(ourPointers, inputChannels, (std::size_t) size);
        juce::dsp::AudioBlock<float> theirBlock(theirPointers, inputChannels, (std::size_t) size);

        auto ourUp = ours.processSamplesUp(ourBlock);
        auto theirUp = reference.processSamplesUp(theirBlock);
        if (auto difference = compareBlocks(ourUp, theirUp, "up-sampled", block); !difference.empty())
            return difference;

        processInPlace(ourUp);
        processInPlace(theirUp);
        ours.processSamplesDown(ourBlock);
        reference.processSamplesDown(theirBlock);
        if (auto difference = compareBlocks(ourBlock, theirBlock, "down-sampled", block); !difference.empty())
            return difference;
        start += size;
    }
    return {};
}

// The FTZ/DAZ state of the audio thread (the processor sets it per block) or IEEE default.
template <typename Lanes> std::string compareEverywhere(const Signal& signal, const PlanCase& plan, std::size_t inputs)
{
    auto gradual = compareRuns<Lanes>(signal, plan, inputs);
    if (!gradual.empty())
        return "with denormals: " + gradual;
    juce::ScopedNoDenormals flushed;
    auto flushing = compareRuns<Lanes>(signal, plan, inputs);
    return flushing.empty() ? flushing : "denormals flushed: " + flushing;
}

template <typename Lanes> void expectIdenticalForEveryCase(std::size_t inputChannels)
{
    for (const auto& signal : signalCases())
    {
        const auto samples = signal.make();
        for (const auto& plan : planCases())
        {
            const auto difference = compareEverywhere<Lanes>(samples, plan, inputChannels);
            EXPECT_TRUE(difference.empty()) << signal.name << ", " << plan.name << ": " << difference;
        }
    }
}
} // namespace

TEST(HalfBandOversampler, NativeLanesMatchTheFrameworkBitForBit)
{
    expectIdenticalForEveryCase<FilterFloats>(channels);
}

TEST(HalfBandOversampler, ScalarLanesMatchTheFrameworkBitForBit)
{
    expectIdenticalForEveryCase<PlainLanes<float, 4>>(channels);
}

// A mono main bus: the framework up-samples one channel in its first stage but hands back and
// down-samples both channels of its later stages; the processor sees all of that.
TEST(HalfBandOversampler, MonoInputMatchesTheFrameworkIncludingTheUnusedChannel)
{
    const auto samples = noise(0.5f);
    for (const auto& plan : planCases())
        EXPECT_EQ(compareEverywhere<FilterFloats>(samples, plan, 1), "") << plan.name;
}

TEST(HalfBandOversampler, LatencyAndFactorMatchTheFramework)
{
    auto reference = makeReference();
    HalfBandOversampler ours(channels, stageCount);
    reference.initProcessing(64);
    ours.initProcessing(64);
    EXPECT_EQ(ours.getLatencyInSamples(), reference.getLatencyInSamples());
    EXPECT_EQ((int) ours.getLatencyInSamples(), 59);
    EXPECT_EQ(ours.getOversamplingFactor(), reference.getOversamplingFactor());
}

TEST(HalfBandOversampler, NothingIsProcessedBeforePreparation)
{
    HalfBandOversampler ours(channels, stageCount);
    float samples[4] = { 1.0f, 2.0f, 3.0f, 4.0f };
    float* pointers[channels] = { samples, samples };
    juce::dsp::AudioBlock<float> block(pointers, channels, 4);
    ours.reset();
    EXPECT_EQ(ours.processSamplesUp(block).getNumSamples(), 0u);
    ours.processSamplesDown(block);
    EXPECT_EQ(samples[3], 4.0f);
}

// The audio thread calls up, down and reset; only preparation may allocate.
TEST(HalfBandOversampler, ProcessingAndResetAllocateNothing)
{
    HalfBandOversampler ours(channels, stageCount);
    ours.initProcessing((std::size_t) maximumBlock);
    auto signal = noise(0.5f);
    float* pointers[channels] = { signal[0].data(), signal[1].data() };

    ScopedAllocationCount allocations;
    for (int size : { 1, 7, maximumBlock })
    {
        juce::dsp::AudioBlock<float> block(pointers, channels, (std::size_t) size);
        processInPlace(ours.processSamplesUp(block));
        ours.processSamplesDown(block);
        ours.reset();
    }
    EXPECT_EQ(allocations.allocations(), 0);
}
