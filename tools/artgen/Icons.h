#pragma once

#include <juce_graphics/juce_graphics.h>

// Line drawings for stroking, each designed in its own small box and fitted into `area`
// (window units) keeping its proportions.
namespace Icons
{
juce::Path risingCurve(juce::Rectangle<float> area);
juce::Path flask(juce::Rectangle<float> area);
juce::Path chainLink(juce::Rectangle<float> area);
juce::Path brokenChain(juce::Rectangle<float> area);
juce::Path gear(juce::Rectangle<float> area); // filled, with a hole (even-odd)
juce::Path infinity(juce::Rectangle<float> area);
juce::Path cross(juce::Rectangle<float> area);
juce::Path whorl(juce::Rectangle<float> area);
juce::Path falcon(juce::Rectangle<float> area);
juce::Path snail(juce::Rectangle<float> area);
juce::Path jet(juce::Rectangle<float> area);
juce::Path dog(juce::Rectangle<float> area);
juce::Path arrow(juce::Point<float> from, juce::Point<float> to, float headLength);
} // namespace Icons
