#include "Processor.h"

#include <cmath>

namespace
{
// A stored value that is not a finite number would reach the audio path as NaN or infinity
// through the parameter; dropping it lets that parameter take its default instead.
void dropNonFiniteValues(juce::XmlElement& root)
{
    for (auto* child : root.getChildIterator())
        if (child->hasAttribute("value") && !std::isfinite(child->getDoubleAttribute("value")))
            child->removeAttribute("value");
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
    const auto xml = getXmlFromBinary(data, sizeInBytes);
    if (xml == nullptr || !xml->hasTagName(parameters.state.getType()))
        return;

    dropNonFiniteValues(*xml);
    parameters.replaceState(juce::ValueTree::fromXml(*xml));
}
