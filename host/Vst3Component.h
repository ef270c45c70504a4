#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace Steinberg::Vst
{
class IComponent;
}

// Direct questions to a hosted VST3 plug-in's component, for answers JUCE's hosting keeps
// stale or does not pass on.

// The component of a VST3 instance, or null for any other format.
Steinberg::Vst::IComponent* vst3ComponentOf(juce::AudioPluginInstance& instance);

// The latency the plug-in reports now. JUCE's host reads it once while preparing and otherwise
// waits for the plug-in's change notice, which the plug-in may deliver later on its own thread.
std::optional<int> readVst3LatencySamples(juce::AudioPluginInstance& instance);
