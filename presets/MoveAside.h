#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Renames a file that is about to be replaced to "<name>.bak", or ".bak2", ".bak3" ... when earlier
// backups exist, so the user's content survives. Returns the backup, or nothing when the file
// could not be moved; the caller must then leave the file alone.
std::optional<juce::File> moveAside(const juce::File& file);
