// The host library's own pieces that benchmarks and audio tests trust blindly: generated
// signals, WAV files, level statistics, and loading another maker's plug-in for comparison.

#include "HostFixture.h"
#include "WavFiles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct SignalCase
{
    SignalKind kind;
    double peak; // at the default amplitude of 0.5
    double rms;
};

// One second at 48 kHz: long enough for the sweep and the square wave to average out.
const SignalCase signalCases[] {
    { SignalKind::silence, 0.0, 0.0 },
    { SignalKind::impulse, 0.5, 0.5 / std::sqrt(48000.0) },
    { SignalKind::dc, 0.5, 0.5 },
    { SignalKind::sine, 0.5, 0.5 / 1.4142135623730951 },
    { SignalKind::sweep, 0.5, 0.5 / 1.4142135623730951 },
    { SignalKind::square, 0.5, 0.5 },
    { SignalKind::whiteNoise, 0.5, 0.5 / std::sqrt(3.0) },
};

constexpr const char* lspCompressorUri = "http://lsp-plug.in/plugins/lv2/compressor_stereo";
} // namespace

TEST(TestSignals, HaveTheirNominalPeakAndRmsOnEveryChannel)
{
    for (const auto& signalCase : signalCases)
    {
        const auto buffer = makeSignal(defaultSignal(signalCase.kind, 48000.0, 1.0, 2));
        ASSERT_EQ(buffer.getNumSamples(), 48000);
        const auto stats = measureChannels(buffer);
        ASSERT_EQ(stats.size(), 2u);
        for (const auto& channel : stats)
        {
            EXPECT_NEAR(channel.peak, signalCase.peak, 0.01) << static_cast<int>(signalCase.kind);
            EXPECT_NEAR(channel.rms, signalCase.rms, 0.01) << static_cast<int>(signalCase.kind);
        }
    }
}

// An impulse response is read from sample 0 on: the impulse is that one sample at full value.
TEST(TestSignals, AnImpulseIsOneSampleAtItsFullValueAtTheStart)
{
    const auto buffer = makeSignal(defaultSignal(SignalKind::impulse, 48000.0, 0.01, 2));
    ASSERT_EQ(buffer.getNumSamples(), 480);
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        EXPECT_EQ(buffer.getSample(channel, 0), 0.5f) << "channel " << channel;
        for (int index = 1; index < buffer.getNumSamples(); ++index)
            ASSERT_EQ(buffer.getSample(channel, index), 0.0f) << "channel " << channel << ", sample " << index;
    }
}

TEST(TestSignals, NoiseRepeatsForASeedAndDiffersAcrossSeeds)
{
    auto spec = defaultSignal(SignalKind::whiteNoise, 48000.0, 0.1, 1);
    const auto first = makeSignal(spec);
    const auto again = makeSignal(spec);
    spec.seed = 2;
    const auto other = makeSignal(spec);

    int differing = 0;
    for (int index = 0; index < first.getNumSamples(); ++index)
    {
        ASSERT_EQ(first.getSample(0, index), again.getSample(0, index));
        differing += first.getSample(0, index) != other.getSample(0, index) ? 1 : 0;
    }
    EXPECT_GT(differing, first.getNumSamples() / 2);
}

TEST(SignalStats, FlagsNonFiniteSamplesAndMeasuresTheRest)
{
    juce::AudioBuffer<float> buffer(1, 4);
    buffer.setSample(0, 0, 0.5f);
    buffer.setSample(0, 1, -1.0f);
    buffer.setSample(0, 2, std::numeric_limits<float>::quiet_NaN());
    buffer.setSample(0, 3, std::numeric_limits<float>::infinity());

    const auto stats = measureChannels(buffer);
    EXPECT_FALSE(stats[0].allFinite);
    EXPECT_EQ(stats[0].peak, 1.0);
}

TEST(WavFiles, KeepFloatSamplesAboveFullScale)
{
    const auto file = juce::File::createTempFile(".wav");
    auto buffer = makeSignal(defaultSignal(SignalKind::whiteNoise, 44100.0, 0.05, 2));
    buffer.applyGain(4.0f); // peaks near +6 dBFS, which an integer format would clip

    juce::String error;
    ASSERT_TRUE(writeWav(file, buffer, 44100.0, error)) << error;
    const auto read = readWav(file, error);
    file.deleteFile();
    ASSERT_TRUE(read.has_value()) << error;

    EXPECT_EQ(read->sampleRate, 44100.0);
    ASSERT_EQ(read->samples.getNumChannels(), 2);
    ASSERT_EQ(read->samples.getNumSamples(), buffer.getNumSamples());
    for (int channel = 0; channel < 2; ++channel)
        for (int index = 0; index < buffer.getNumSamples(); ++index)
            ASSERT_EQ(read->samples.getSample(channel, index), buffer.getSample(channel, index));
}

TEST(WavFiles, ReportAFileThatIsNotWav)
{
    const auto file = juce::File::createTempFile(".wav");
    file.replaceWithText("not audio");
    juce::String error;
    EXPECT_FALSE(readWav(file, error).has_value());
    EXPECT_TRUE(error.isNotEmpty());
    file.deleteFile();
}

// The comparison compressor of the benchmark. JUCE's LV2 host forgets values set before
// preparation, so this drives it in the order the benchmark must use.
TEST(Lv2Hosting, LoadsTheComparisonCompressorAndKeepsValuesSetAfterPreparing)
{
    juce::String error;
    auto plugin = HostedPlugin::loadLv2(lspCompressorUri, error);
    if (plugin == nullptr)
        GTEST_SKIP() << "lsp-plugins-lv2 is not installed: " << error;

    EXPECT_EQ(plugin->identity().formatName, "LV2");
    plugin->prepare(48000.0, 256);
    ASSERT_TRUE(plugin->setParameter("Ratio", 8.0));
    EXPECT_NEAR(plugin->getParameter("Ratio").value_or(0.0), 8.0, 0.01);

    const auto input = makeSignal(defaultSignal(SignalKind::sine, 48000.0, 0.5, 2));
    const auto output = plugin->process(input, nullptr, BlockPlan::fixed(256));
    ASSERT_EQ(output.getNumSamples(), input.getNumSamples());
    for (const auto& channel : measureChannels(output))
        EXPECT_TRUE(channel.allFinite);
}

TEST(HostedPluginLoading, ReportsAMissingBundle)
{
    juce::String error;
    EXPECT_EQ(HostedPlugin::loadVst3(juce::File("/nonexistent/Nothing.vst3"), error), nullptr);
    EXPECT_TRUE(error.isNotEmpty());
}
