#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// "Velkor Audio" inside the per-user configuration folder: home of the preset file, the settings
// file and the user theme images. Nothing when there is no per-user folder, in which case nothing
// may be read or written at all.
std::optional<juce::File> findVendorFolder();
