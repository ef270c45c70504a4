#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <memory>

// Reading and writing the block the plug-in keeps its state in: the magic "VC2!", the XML
// text's length, the text, a NUL. Tests build malformed blocks by hand with these.

// The XML document of a stored block, or null when the block is not one.
std::unique_ptr<juce::XmlElement> parseStoredState(const juce::MemoryBlock& block);

// Each PARAM child's "value" attribute as text, keyed by its "id".
std::map<juce::String, juce::String> storedValues(const juce::XmlElement& root);

// A block with the given magic number and length field in front of the given bytes.
juce::MemoryBlock makeStateBlock(juce::uint32 magic, juce::uint32 lengthField, const juce::MemoryBlock& payload);

// A well-formed block around `xmlText`, followed by the NUL the writer adds.
juce::MemoryBlock makeStateBlock(const juce::String& xmlText);

constexpr juce::uint32 stateMagic = 0x21324356; // "VC2!" read as a little-endian number

// A one-line document with the XML declaration, as the plug-in writes it.
juce::String stateDocument(const juce::String& rootTag, const juce::String& params);
