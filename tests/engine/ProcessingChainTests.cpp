#include "Algorithms.h"
#include "NoisyDetector.h"
#include "ProcessingChain.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// The chain on its own, without the processor around it.
namespace
{
constexpr double rate = 48000.0;
constexpr std::size_t blockSize = 256;

ParameterSnapshot defaults(int algorithm)
{
    ParameterSnapshot s;
    s.algorithm = algorithm;
    s.mix = 1.0;
    s.attack = 48.0;
    s.release = 64.0;
    s.theta = 4.0;
    s.ceiling = 1.0;
    s.stereoLink = 1.0;
    s.allowFeedback = true;
    s.internalTrim = 1.0;
    s.kappa = 0.3;
    s.gamma = 0.2;
    s.lambda = 0.4;
    return s;
}

struct Render
{
    std::vector<float> left, right;
    std::vector<double> meters; // the left channel's largest reduction and its envelope, each block
};

// `blocks` blocks of the chain over a noisy signal, both channels the same or, with `channels`
// 1, the left one alone.
Render render(int algorithm, std::size_t channels, int blocks)
{
    const auto snapshot = defaults(algorithm);
    ProcessingChain chain;
    chain.prepare(rate, (int) rate, (float) rate);
    chain.seed(snapshot);
    chain.reset();

    NoisyDetector signal { 7u, 1500, 997 };
    Render out;
    for (int b = 0; b < blocks; ++b)
    {
        std::vector<float> left(blockSize), right(blockSize);
        for (std::size_t n = 0; n < blockSize; ++n)
            left[n] = right[n] = (float) (0.5 * signal.next());
        const ChainRun run { { left.data(), right.data() }, { left.data(), right.data() }, channels, blockSize, rate };
        BlockMeters meters {};
        chain.process(run, snapshot, b == 0, meters);
        out.meters.push_back(meters[MeterSlot::gainReductionLeft]);
        out.meters.push_back(meters[MeterSlot::detectorLevelLeft]);
        out.left.insert(out.left.end(), left.begin(), left.end());
        out.right.insert(out.right.end(), right.begin(), right.end());
    }
    return out;
}
} // namespace

// One channel alone gives the bits each channel of a stereo pair gives with the same input: the
// lanes never mix (the link of equal gains is the gain itself), and one channel computes exp and
// log as two do, which the meters' doubles show where a float output would hardly ever show a
// last bit.
TEST(ProcessingChain, OneChannelAloneSoundsAsEitherChannelOfAPair)
{
    for (const auto& algorithm : namedAlgorithms)
    {
        const auto stereo = render(algorithm.number, 2, 40);
        const auto mono = render(algorithm.number, 1, 40);
        ASSERT_EQ(std::memcmp(stereo.left.data(), stereo.right.data(), stereo.left.size() * sizeof(float)), 0)
            << algorithm.name;
        ASSERT_EQ(std::memcmp(stereo.left.data(), mono.left.data(), mono.left.size() * sizeof(float)), 0)
            << algorithm.name;
        ASSERT_EQ(std::memcmp(stereo.meters.data(), mono.meters.data(), mono.meters.size() * sizeof(double)), 0)
            << algorithm.name;
    }
}
