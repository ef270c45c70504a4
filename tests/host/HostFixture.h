#pragma once

#include "BusLayouts.h"
#include "HostedPlugin.h"
#include "SignalStats.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <memory>

// The built bundle, named by the environment variable SINEWHORL_BUNDLE.
juce::File sinewhorlBundle();

// A fresh instance of the built bundle, loaded as a host loads it; null (with a test failure)
// when the bundle cannot be loaded.
std::unique_ptr<HostedPlugin> loadSinewhorl();

// Stereo main buses with the side chain as given (stereo by default, as the plug-in starts).
juce::AudioProcessor::BusesLayout
stereoLayout(const juce::AudioChannelSet& sideChain = juce::AudioChannelSet::stereo());

// Each test gets a fresh instance of the built plug-in, driven through JUCE's VST3 hosting
// as a DAW drives it. JUCE is initialised once per test process, on the test thread, which is
// therefore the message thread as well as the audio thread.
class HostFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Applies the bus layout (before preparing, as hosts must) and prepares for processing.
    void prepare(double sampleRate, int blockSize, const juce::AudioProcessor::BusesLayout& layout = stereoLayout());

    // Runs a whole signal through the plug-in in blocks of the prepared size (or as planned)
    // and returns the main output, as long as the input.
    juce::AudioBuffer<float> process(const juce::AudioBuffer<float>& input,
                                     const juce::AudioBuffer<float>* sideChain = nullptr);
    juce::AudioBuffer<float> process(const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>* sideChain,
                                     const BlockPlan& plan);

    // Parameters by display name, in their own units; an unknown name fails the test.
    void setParameter(const juce::String& displayName, double value);
    double parameter(const juce::String& displayName) const;

    // The latency the plug-in reports now. A change the plug-in makes from a timer (after the
    // audio thread switched oversampling, say) shows only after runMessageLoop.
    int latency() const;
    void runMessageLoop(int milliseconds) { HostedPlugin::runMessageLoop(milliseconds); }

    std::unique_ptr<HostedPlugin> plugin;
};
