#pragma once

#include "FactoryPreset.h"

#include <memory>

// The preset file's document, apart from any file: presets grouped under "Algorithm" elements in
// ascending algorithm number, each group in the order the presets were given.
std::unique_ptr<juce::XmlElement> makePresetDocument(const std::vector<FactoryPreset>& presets);

// True when `root` is a preset document's root element (the tag's letter case is not significant).
bool isPresetDocument(const juce::XmlElement& root);

// Reads every "Preset" of every "Algorithm" under `root`, in document order. Missing values take
// their defaults and every value is brought into its range, so no preset is ever rejected.
std::vector<FactoryPreset> readPresetDocument(const juce::XmlElement& root);
