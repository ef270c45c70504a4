/*
 * Builds and reads the state blocks the tests pass to and take from the plug-in: a four-byte
 * magic, a four-byte length, then the XML text, ending in a zero byte when built from text.
 * parseStoredState leaves the header checks to JUCE's getXmlFromBinary. storedValues maps each
 * PARAM child's id to its value text.
 */
#include "StoredState.h"

#include <juce_audio_processors/juce_audio_processors.h>

std::unique_ptr<juce::XmlElement> parseStoredState(const juce::MemoryBlock& block)
{
    return juce::AudioProcessor::getXmlFromBinary(block.getData(), static_cast<int>(block.getSize()));
}

std::map<juce::String, juce::String> storedValues(const juce::XmlElement& root)
{
    std::map<juce::String, juce::String> values;
    for (const auto* child : root.getChildWithTagNameIterator("PARAM"))
        values[child->getStringAttribute("id")] = child->getStringAttribute("value");
    return values;
}

juce::MemoryBlock makeStateBlock(juce::uint32 magic, juce::uint32 lengthField, const juce::MemoryBlock& payload)
{
    juce::MemoryOutputStream out;
    out.writeInt(static_cast<int>(magic));
    out.writeInt(static_cast<int>(lengthField));
    out.write(payload.getData(), payload.getSize());
    return out.getMemoryBlock();
}

juce::MemoryBlock makeStateBlock(const juce::String& xmlText)
{
    juce::MemoryBlock payload(xmlText.toRawUTF8(), xmlText.getNumBytesAsUTF8() + 1);
    return makeStateBlock(stateMagic, static_cast<juce::uint32>(xmlText.getNumBytesAsUTF8()), payload);
}

juce::String stateDocument(const juce::String& rootTag, const juce::String& params)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <" + rootTag + ">" + params + "</" + rootTag + ">";
}
