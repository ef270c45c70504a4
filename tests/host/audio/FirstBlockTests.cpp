#include "AudioTestSupport.h"

// Many hosts send every parameter value with the first block after preparing (on every
// session load). A value that differs from the prepared one must not cost the start of the
// audio: the first block follows it like an instance prepared with it, and the host learns the
// latency that goes with it.
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// The level of the first 50 ms, where a fade-in would show.
double startRms(const juce::AudioBuffer<float>& output)
{
    const int length = (int) (0.05 * sampleRate);
    double sum = 0.0;
    for (int n = 0; n < length; ++n)
        sum += (double) output.getSample(0, n) * (double) output.getSample(0, n);
    return std::sqrt(sum / length);
}
} // namespace

using FirstBlock = HostFixture;

TEST_F(FirstBlock, OversamplingSentWithTheFirstBlockSoundsLikeItWasPreparedWithIt)
{
    // 200 ms: longer than the fade-in that a switch during playback starts.
    const auto input = signalOf(SignalKind::sine, sampleRate, 0.2, 0.5);
    const auto render = [&](bool oversamplingWhenPrepared, bool oversamplingWhenPlayed)
    {
        plugin = loadSinewhorl();
        setParameter("Oversampling", oversamplingWhenPrepared ? 1.0 : 0.0);
        prepare(sampleRate, blockSize);
        setParameter("Oversampling", oversamplingWhenPlayed ? 1.0 : 0.0);
        return process(input);
    };

    for (bool played : { false, true })
    {
        const auto reference = render(played, played);
        const auto switched = render(!played, played);
        EXPECT_TRUE(waitForLatency(*plugin, played ? oversamplerLatency(blockSize) : 0))
            << "oversampling " << played << ": host sees " << latency();
        EXPECT_NEAR(decibels(startRms(switched) / startRms(reference)), 0.0, 0.01) << "oversampling " << played;
        EXPECT_LT(largestDifference(switched, reference), 1.0e-6) << "oversampling " << played;
    }
}
