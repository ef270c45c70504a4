#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Deepest element nesting accepted in a configuration file. The files we write need three levels;
// the framework's parser recurses once per level, so an absurdly deep file would overflow the stack.
constexpr int maximumXmlNesting = 64;

// Parses the bytes of a file that anyone may have edited, entirely in memory. Returns nothing for
// text that is not UTF-8 (a UTF-8 byte-order mark is allowed), that declares a DOCTYPE (no entity
// may pull in other files or expand out of all proportion), that nests deeper than
// maximumXmlNesting, or that is not well-formed enough to be read unambiguously.
std::unique_ptr<juce::XmlElement> parseUntrustedXml(const juce::MemoryBlock& bytes);

// True when the framework's parser can be given `text` without risk: no DOCTYPE, nesting within
// maximumXmlNesting and nothing ambiguous. Text that is no XML at all may also be refused.
bool isSafeToParseAsXml(const juce::String& text);
