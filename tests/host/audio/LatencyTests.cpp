#include "AudioTestSupport.h"

// The host must see the oversamplers' delay as the plug-in's latency, and the audio must come
// out exactly that late; switching oversampling by automation must update what the host sees.
namespace
{
int peakIndex(const juce::AudioBuffer<float>& buffer)
{
    int index = 0;
    for (int n = 0; n < buffer.getNumSamples(); ++n)
        if (std::abs(buffer.getSample(0, n)) > std::abs(buffer.getSample(0, index)))
            index = n;
    return index;
}

} // namespace

using Latency = HostFixture;

TEST_F(Latency, ReportedLatencyMatchesWhenTheAudioComesOut)
{
    for (bool oversampling : { false, true })
    {
        plugin = loadSinewhorl();
        ASSERT_NE(plugin, nullptr);
        setNeutral(*plugin, oversampling);
        prepare(48000.0, 512);

        const int expected = oversampling ? oversamplerLatency(512) : 0;
        EXPECT_TRUE(waitForLatency(*plugin, expected)) << "host sees " << latency();
        if (oversampling)
        {
            EXPECT_GT(expected, 0);
        }

        auto impulse = signalOf(SignalKind::silence, 48000.0, 0.1, 0.0);
        impulse.setSample(0, 1000, 0.5f);
        impulse.setSample(1, 1000, 0.5f);
        const auto output = process(impulse);
        EXPECT_NEAR(peakIndex(output), 1000 + expected, 1) << (oversampling ? "oversampling" : "no oversampling");
    }
}

TEST_F(Latency, AutomatingOversamplingUpdatesTheHost)
{
    setParameter("Oversampling", 1.0);
    prepare(48000.0, 256);
    const int oversampled = oversamplerLatency(256);
    ASSERT_TRUE(waitForLatency(*plugin, oversampled)) << "host sees " << latency();

    const auto signal = signalOf(SignalKind::sine, 48000.0, 0.05, 0.5);
    setParameter("Oversampling", 0.0);
    process(signal);
    EXPECT_TRUE(waitForLatency(*plugin, 0)) << "host still sees " << plugin->latencySamples();

    setParameter("Oversampling", 1.0);
    process(signal);
    EXPECT_TRUE(waitForLatency(*plugin, oversampled)) << "host still sees " << plugin->latencySamples();

    // And the audio follows: an impulse now comes out as late as reported.
    auto impulse = signalOf(SignalKind::silence, 48000.0, 0.5, 0.0);
    impulse.setSample(0, 20000, 0.5f);
    impulse.setSample(1, 20000, 0.5f);
    setParameter("Filter DC", 0.0);
    setParameter("Filter Ultrasonics", 0.0);
    const auto output = process(impulse);
    EXPECT_NEAR(peakIndex(output), 20000 + oversampled, 1);
}

// A switch the audio thread made before the host prepared again is history: the preparation
// tells the host the latency of the state it prepared, and a report still queued from before
// must not overwrite it later.
TEST_F(Latency, PreparationOutranksAReportQueuedBeforeIt)
{
    setParameter("Oversampling", 1.0);
    prepare(48000.0, 256);
    const int oversampled = oversamplerLatency(256);
    ASSERT_TRUE(waitForLatency(*plugin, oversampled)) << "host sees " << latency();

    // Off for one block: the plug-in queues a report of 0 for its message thread, which does
    // not come round before the host switches back on and prepares again.
    setParameter("Oversampling", 0.0);
    process(signalOf(SignalKind::sine, 48000.0, 256 / 48000.0, 0.5));
    setParameter("Oversampling", 1.0);
    prepare(48000.0, 256);

    runMessageLoop(300);
    EXPECT_EQ(latency(), oversampled);
}
