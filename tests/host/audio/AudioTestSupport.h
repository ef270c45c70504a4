#pragma once

#include "HostFixture.h"

#include <juce_dsp/juce_dsp.h>
#include <juce_events/juce_events.h>

#include <cmath>
#include <vector>

// Small helpers shared by the audio-path tests.
inline double gainOf(double db)
{
    return std::pow(10.0, db / 20.0);
}
inline double decibels(double linear)
{
    return 20.0 * std::log10(linear);
}

// The gain factor the plug-in applied to `input` to give `output`, undoing the soft ceiling
// (ceiling × tanh(x / ceiling)) so the gain computer's own reduction shows.
inline double appliedGainDb(double output, double input, double ceiling = 3.0)
{
    const double beforeCeiling = ceiling * std::atanh(output / ceiling);
    return decibels(beforeCeiling / input);
}

// A constant (DC) stereo signal: the cleanest input for level measurements, since every
// detector sees exactly its level.
inline juce::AudioBuffer<float> constantSignal(double level, double sampleRate, double seconds, int channels = 2)
{
    juce::AudioBuffer<float> buffer(channels, (int) std::lround(sampleRate * seconds));
    for (int c = 0; c < channels; ++c)
        juce::FloatVectorOperations::fill(buffer.getWritePointer(c), (float) level, buffer.getNumSamples());
    return buffer;
}

inline juce::AudioBuffer<float> signalOf(SignalKind kind, double sampleRate, double seconds, double amplitude,
                                         int channels = 2)
{
    auto spec = defaultSignal(kind, sampleRate, seconds, channels);
    spec.amplitude = amplitude;
    return makeSignal(spec);
}

// The plug-in's gain at a chosen moment of a constant signal: output over input sample.
inline double measuredGainDb(const juce::AudioBuffer<float>& output, double inputLevel, int sample, int channel = 0)
{
    return decibels(std::abs(output.getSample(channel, sample)) / inputLevel);
}

// Turns everything off that would colour a level measurement: no output filters (a DC input
// would be removed), no feedback, a wide ceiling, no oversampling unless asked.
inline void setNeutral(HostedPlugin& plugin, bool oversampling = false)
{
    plugin.setParameter("Filter DC", 0.0);
    plugin.setParameter("Filter Ultrasonics", 0.0);
    plugin.setParameter("Allow Feedback", 0.0);
    plugin.setParameter("Feedback", 0.0);
    plugin.setParameter("Ceiling", 3.0);
    plugin.setParameter("Oversampling", oversampling ? 1.0 : 0.0);
}

// The latency of the plug-in's oversampler settings, as the framework computes it.
inline int oversamplerLatency(int blockSize)
{
    using Oversampling = juce::dsp::Oversampling<float>;
    Oversampling reference(2, 2, Oversampling::filterHalfBandFIREquiripple, true, false);
    reference.initProcessing((size_t) blockSize);
    return (int) reference.getLatencyInSamples();
}

// The host learns of a latency change through its message queue (a plug-in reports it
// asynchronously, also right after preparation), so a test waits for it as a host would.
inline bool waitForLatency(HostedPlugin& plugin, int expected)
{
    for (int attempt = 0; attempt < 200 && plugin.latencySamples() != expected; ++attempt)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    return plugin.latencySamples() == expected;
}

// Parameter values by display name, for set-ups that differ from the defaults in a few places.
struct Setting
{
    const char* name;
    double value;
};
using Settings = std::vector<Setting>;

inline void applySettings(HostedPlugin& plugin, const Settings& settings)
{
    for (const auto& setting : settings)
        EXPECT_TRUE(plugin.setParameter(setting.name, setting.value))
            << "no parameter named \"" << setting.name << "\"";
}

// The largest difference between two renders over the samples from `from` on, all channels.
inline double largestDifference(const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int from = 0)
{
    double largest = 0.0;
    for (int c = 0; c < std::min(a.getNumChannels(), b.getNumChannels()); ++c)
        for (int n = from; n < std::min(a.getNumSamples(), b.getNumSamples()); ++n)
            largest = std::max(largest, (double) std::abs(a.getSample(c, n) - b.getSample(c, n)));
    return largest;
}

// Renders with a fresh instance each: the plug-in as a host creates it, at its defaults apart
// from the settings given, set before preparation as a session load does.
class AudioFixture : public HostFixture
{
protected:
    juce::AudioBuffer<float> renderFresh(const Settings& settings, const juce::AudioBuffer<float>& input,
                                         double sampleRate = 48000.0, int blockSize = 512)
    {
        plugin = loadSinewhorl();
        if (plugin == nullptr)
            return {};
        applySettings(*plugin, settings);
        prepare(sampleRate, blockSize);
        return process(input);
    }
};
