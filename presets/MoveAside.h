#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Renames a file that is about to be replaced to "<name>.bak", or the first free name of ".bak2" to
// ".bak100" when earlier backups exist, so the user's content survives. A read-only file is not
// moved: the user wants it kept as it is. Returns the backup, or nothing when the file was not
// moved; the caller must then leave the file alone. Give it the linked file, not a link to it, or
// the link itself is what moves.
std::optional<juce::File> moveAside(const juce::File& file);
