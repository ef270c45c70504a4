#include "HostedPlugin.h"

namespace
{
// JUCE's VST3 host keeps the component's own state as base64 text in this child of its
// wrapper document.
constexpr const char* vst3WrapperTag = "VST3PluginState";
constexpr const char* vst3ComponentTag = "IComponent";
} // namespace

juce::MemoryBlock HostedPlugin::getState()
{
    juce::MemoryBlock state;
    plugin->getStateInformation(state);
    return state;
}

void HostedPlugin::setState(const juce::MemoryBlock& state)
{
    plugin->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
}

juce::MemoryBlock HostedPlugin::getPluginState()
{
    auto state = getState();
    if (!isVst3())
        return state;

    juce::MemoryBlock component;
    if (const auto wrapper = juce::AudioProcessor::getXmlFromBinary(state.getData(), static_cast<int>(state.getSize())))
        if (const auto* child = wrapper->getChildByName(vst3ComponentTag))
            component.fromBase64Encoding(child->getAllSubText());
    return component;
}

void HostedPlugin::setPluginState(const void* data, size_t size)
{
    if (!isVst3())
    {
        plugin->setStateInformation(data, static_cast<int>(size));
        return;
    }

    // Going through the host's wrapper (rather than the component directly) keeps the edit
    // controller and the host's parameter values in step with the restored component.
    juce::XmlElement wrapper(vst3WrapperTag);
    wrapper.createNewChildElement(vst3ComponentTag)->addTextElement(juce::MemoryBlock(data, size).toBase64Encoding());
    juce::MemoryBlock state;
    juce::AudioProcessor::copyXmlToBinary(wrapper, state);
    setState(state);
}
