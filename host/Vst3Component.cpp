/*
 * Reaches a hosted VST3 plug-in's own component through JUCE's extensions visitor, then queries it
 * directly for the processor's current latency.
 */
#include "Vst3Component.h"

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>

Steinberg::Vst::IComponent* vst3ComponentOf(juce::AudioPluginInstance& instance)
{
    struct Visitor : juce::ExtensionsVisitor
    {
        Steinberg::Vst::IComponent* component = nullptr;
        // Called only for VST3 instances, so any other format leaves `component` null.
        void visitVST3Client(const VST3Client& client) override { component = client.getIComponentPtr(); }
    };
    Visitor visitor;
    instance.getExtensions(visitor);
    return visitor.component;
}

std::optional<int> readVst3LatencySamples(juce::AudioPluginInstance& instance)
{
    auto* component = vst3ComponentOf(instance);
    if (component == nullptr)
        return std::nullopt;

    void* queried = nullptr;
    if (component->queryInterface(Steinberg::Vst::IAudioProcessor::iid, &queried) != Steinberg::kResultOk ||
        queried == nullptr)
        return std::nullopt;

    // The successful query added a reference, which is released once the latency is read.
    auto* processor = static_cast<Steinberg::Vst::IAudioProcessor*>(queried);
    const auto latency = static_cast<int>(processor->getLatencySamples());
    processor->release();
    return latency;
}
