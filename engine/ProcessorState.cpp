#include "Processor.h"

#include "StateBlock.h"

#include "untrusted/NumberText.h"
#include "untrusted/UntrustedXml.h"

#include <cmath>

namespace
{
const juce::Identifier valueAttribute("value");

// The framework decodes an attribute named "base64:..." into a block whose size the text itself
// declares (gigabytes, or a negative number read as one), and a text element has no place in a
// value tree: neither belongs to a state of ours, so both go before the tree is built.
void removeForeignContent(juce::XmlElement& element)
{
    element.deleteAllTextElements();

    for (int i = element.getNumAttributes(); --i >= 0;)
        if (element.getAttributeName(i).startsWith("base64:"))
            element.removeAttribute(element.getAttributeName(i));

    for (auto* child : element.getChildIterator())
        removeForeignContent(*child);
}

// The parameters read each stored value with the framework's number reader, which overflows on
// long exponents; they get a value read here instead, in the framework's own spelling. A value that
// is not a finite number would reach the audio path as NaN or infinity: dropping it lets that
// parameter take its default.
void replaceValuesWithCheckedNumbers(juce::XmlElement& root)
{
    for (auto* child : root.getChildIterator())
    {
        if (!child->hasAttribute(valueAttribute))
            continue;

        const auto value = readDecimalNumber(child->getStringAttribute(valueAttribute));

        if (std::isfinite(value))
            child->setAttribute(valueAttribute, value);
        else
            child->removeAttribute(valueAttribute);
    }
}

// The state's document, read without the framework's parser, which hangs, overflows its stack or
// reads past its text on blocks a hostile project can hold.
std::unique_ptr<juce::XmlElement> readStateDocument(const void* data, int sizeInBytes)
{
    const auto text = extractStateText(data, sizeInBytes);
    return text ? parseUntrustedXml(*text) : nullptr;
}
} // namespace

void Processor::getStateInformation(juce::MemoryBlock& destData)
{
    // copyState() first flushes every parameter's current value into the tree, so a value the
    // host set just before saving is in the state even when no message loop has run since.
    if (auto xml = parameters.copyState().createXml())
        copyXmlToBinary(*xml, destData);
}

void Processor::setStateInformation(const void* data, int sizeInBytes)
{
    const auto xml = readStateDocument(data, sizeInBytes);

    if (xml == nullptr || !xml->hasTagName(parameters.state.getType()))
        return;

    removeForeignContent(*xml);
    replaceValuesWithCheckedNumbers(*xml);
    parameters.replaceState(juce::ValueTree::fromXml(*xml));
}
