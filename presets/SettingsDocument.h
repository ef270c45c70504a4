#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

// The settings file's document, apart from any file. It is the framework's properties format, so
// files written by either stay readable by both: a root "PROPERTIES" holding one "VALUE" per key,
// with the key in "name" and the text in "val", or, for a text that is itself markup, the markup as
// the element's child. Keys are case-sensitive.

// The keys and texts of a settings document, in document order. Nothing for bytes that are no
// settings document, or that hold a value the framework could not safely parse again when it saves.
std::optional<juce::StringPairArray> readSettingsDocument(const juce::MemoryBlock& bytes);

std::unique_ptr<juce::XmlElement> makeSettingsDocument(const juce::StringPairArray& values);
